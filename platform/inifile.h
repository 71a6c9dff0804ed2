#pragma once

#include <QByteArray>
#include <QVariantMap>

#include <optional>

// The settings file's text: "[group]" lines and "key=value" lines, UTF-8,
// as QSettings writes its INI files, so that files of earlier versions read
// the same. Keys are "group/key"; keys without a group sit under [General].
// A value with an unquoted comma is a list, which no setting takes.

// Nothing when any line is neither of those, a comment nor blank.
std::optional<QVariantMap> ParseIni(const QByteArray& bytes);
QByteArray FormatIni(const QVariantMap& values);
