#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// The manual is about 13 KB; anything far larger is not a help file the
// viewer should try to lay out.
constexpr qint64 MaxHelpFileBytes = 1024 * 1024;

// Elements nested deeper than this take the text layout far too long (a few
// thousand nested blocks already hold the window for seconds).
constexpr int MaxHelpNesting = 64;

// Tables cost the layout far more than text: a table inside a table inside a
// table multiplies the work, and tens of thousands of cells take seconds.
// The manual has 109 cells and no table inside another.
constexpr int MaxHelpTableNesting = 2;
constexpr int MaxHelpTableCells = 1000;

// A word longer than this (no place to break the line) takes the text
// layout a time that grows with its square: a 1 MB word holds the window
// for minutes. The manual's longest is a few dozen characters.
constexpr int MaxHelpWordLength = 128;

// What a help file loads besides itself (pictures, style sheets, linked
// pages): each at most this large, and pictures at most this many pixels.
constexpr qint64 MaxHelpResourceBytes = 1024 * 1024;
constexpr qint64 MaxHelpImagePixels = 4096 * 4096;

// Reads a help file for the viewer and decodes it by the character set it
// declares (a byte-order mark, <meta charset> or the http-equiv form; UTF-8
// when it declares none). Empty when the file cannot be read, is empty, is
// larger than MaxHelpFileBytes or is shaped beyond what the viewer lays out
// quickly (HelpLayoutIsBounded). Only regular files are opened, without
// ever waiting on one (a FIFO).
std::optional<QString> ReadHelpFile(const QString& fileName);

// Whether an HTML text stays within MaxHelpNesting, MaxHelpTableNesting and
// MaxHelpTableCells. Only elements that must be closed count towards nesting.
bool HelpLayoutIsBounded(const QString& html);

// Whether no run of the text between two places where a line may break is
// longer than MaxHelpWordLength. Tags, comments, scripts and styles are
// not text.
bool HelpWordsAreBounded(const QString& html);

// The bytes of something a help file in `folder` refers to: a regular file
// inside that folder (a relative name, or a file: address), or data: inline.
// Empty for anything else, and for anything over MaxHelpResourceBytes.
std::optional<QByteArray> ReadHelpResource(const QString& folder, const QUrl& url);

// The local file a help file's link names, when it is a regular file inside
// the folder; empty otherwise.
QString HelpFileInFolder(const QString& folder, const QUrl& url);
