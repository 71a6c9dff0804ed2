#pragma once

#include "platform/htmlcharset.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A text in a legacy character set, by the system's own converter (iconv,
// or Windows' code pages). A byte that is not valid in the set costs one
// character and reading goes on after it. Nothing when the system cannot
// convert from the set.
std::optional<QString> FromLegacyCharset(const LegacyCharset& charset, const QByteArray& bytes);
