#pragma once

#include <QByteArray>
#include <optional>

// The character set named by a <meta> tag near the start of an HTML
// document, lower-cased; empty when there is none.
QByteArray DeclaredCharset(const QByteArray& bytes);

// A legacy character set by its Windows code page and its iconv name.
struct LegacyCharset {
    unsigned CodePage;
    QByteArray IconvName;
};

// The legacy sets help files may be written in, by their lower-case label.
// Only these are ever handed to a converter; Shift_JIS is read as Windows
// writes it (code page 932), as browsers do.
std::optional<LegacyCharset> FindLegacyCharset(const QByteArray& label);
