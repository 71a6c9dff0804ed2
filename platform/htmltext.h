#pragma once

#include <QByteArray>
#include <QString>

// Decodes an HTML document by the character set it declares: a byte-order
// mark, <meta charset> or the http-equiv form; UTF-8 when it declares none
// or one that is not known.
QString DecodeHtmlText(const QByteArray& bytes);
