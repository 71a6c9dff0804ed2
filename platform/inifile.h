#pragma once

#include <QByteArray>
#include <QVariantMap>

// The settings file's text: "[group]" lines and "key=value" lines, UTF-8,
// as QSettings writes its INI files, so that files of earlier versions read
// the same. Keys are "group/key"; keys without a group sit under [General].
// A value with an unquoted comma is a list, which no setting takes.

struct TIniContents {
    QVariantMap Values;     // every line that could be read
    int UnreadableLines = 0; // lines that could not, and keys met twice
};

// Reads line by line, trusting each line alone. A line that is no UTF-8,
// holds a NUL, or is neither a group, a key with its value, a comment nor
// blank cannot be read; the lines under a group name that cannot be read
// belong to no known group and cannot be read either. Of a key met twice,
// which the game never writes, the first is kept. A leading byte order mark
// and CR LF line ends are read as the game's own.
TIniContents ParseIni(const QByteArray& bytes);
QByteArray FormatIni(const QVariantMap& values);
