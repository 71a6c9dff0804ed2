#pragma once

#include <QString>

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

// Reads a help file for the viewer and decodes it by the character set it
// declares (a byte-order mark, <meta charset> or the http-equiv form; UTF-8
// when it declares none). Empty when the file cannot be read, is empty, is
// larger than MaxHelpFileBytes or is shaped beyond what the viewer lays out
// quickly (HelpLayoutIsBounded).
std::optional<QString> ReadHelpFile(const QString& fileName);

// Whether an HTML text stays within MaxHelpNesting, MaxHelpTableNesting and
// MaxHelpTableCells. Only elements that must be closed count towards nesting.
bool HelpLayoutIsBounded(const QString& html);
