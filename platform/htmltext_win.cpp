/*
 * Decodes HTML bytes with Qt where it can, else through the Windows code page of the declared
 * legacy set, else as UTF-8.
 */
#include "platform/htmltext.h"
#include "platform/htmlcharset.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QStringDecoder>

namespace {

QString FromCodePage(unsigned page, const QByteArray& bytes)
{
    const int size = static_cast<int>(bytes.size());
    // With no buffer this call only counts the UTF-16 units needed; the explicit size means no
    // terminating NUL is added. A size of 0 counts as failure.
    const int length = MultiByteToWideChar(page, 0, bytes.constData(), size, nullptr, 0);
    if (length <= 0)
        return {};
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(page, 0, bytes.constData(), size, reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

} // namespace

QString DecodeHtmlText(const QByteArray& bytes)
{
    // Byte-order marks and the Unicode sets Qt decodes itself.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid())
        return decoder.decode(bytes);
    if (const auto charset = FindLegacyCharset(DeclaredCharset(bytes)); charset && !bytes.isEmpty()) {
        if (const QString text = FromCodePage(charset->CodePage, bytes); !text.isEmpty())
            return text;
    }
    return QString::fromUtf8(bytes);
}
