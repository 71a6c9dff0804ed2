/*
 * Decodes HTML bytes in three tries, each made only when the one before gives nothing: Qt's own
 * decoder, a listed legacy set, then UTF-8.
 */
#include "platform/htmltext.h"
#include "platform/htmlcharset.h"
#include "platform/legacytext.h"

#include <QStringDecoder>

QString DecodeHtmlText(const QByteArray& bytes)
{
    // Byte-order marks and the Unicode sets Qt decodes itself.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid())
        return decoder.decode(bytes);
    if (const auto charset = FindLegacyCharset(DeclaredCharset(bytes))) {
        if (auto text = FromLegacyCharset(*charset, bytes))
            return *std::move(text);
    }
    return QString::fromUtf8(bytes);
}
