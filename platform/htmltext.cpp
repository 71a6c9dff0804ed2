#include "platform/htmltext.h"
#include "platform/htmlcharset.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

// Converts with the C library's iconv; bytes that are not valid in the set
// become U+FFFD and reading goes on after them.
std::optional<QString> FromLegacyCharset(const char* name, const QByteArray& bytes)
{
    const iconv_t converter = iconv_open("UTF-8", name);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2 + 16);
    char chunk[4096];
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = std::size_t(bytes.size());
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        const int error = done == std::size_t(-1) ? errno : 0;
        utf8.append(chunk, out - chunk);
        if (error == 0 || error == E2BIG)
            continue;
        // An invalid byte, or a character cut off at the end.
        utf8.append("\xEF\xBF\xBD");
        if (error != EILSEQ)
            break;
        ++in;
        --inLeft;
    }
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    utf8.append(chunk, out - chunk);
    iconv_close(converter);
    return QString::fromUtf8(utf8);
}

} // namespace

QString DecodeHtmlText(const QByteArray& bytes)
{
    // Byte-order marks and the Unicode sets Qt decodes itself.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (decoder.isValid())
        return decoder.decode(bytes);
    if (const auto charset = FindLegacyCharset(DeclaredCharset(bytes))) {
        if (auto text = FromLegacyCharset(charset->IconvName.constData(), bytes))
            return *std::move(text);
    }
    return QString::fromUtf8(bytes);
}
