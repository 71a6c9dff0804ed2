/*
 * Converts the bytes to UTF-8 through iconv, one stack chunk at a time, and decodes the result
 * into a QString at the end.
 */
#include "platform/legacytext.h"

#include <cerrno>
#include <iconv.h>

std::optional<QString> FromLegacyCharset(const LegacyCharset& charset, const QByteArray& bytes)
{
    const iconv_t converter = iconv_open("UTF-8", charset.IconvName.constData());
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
        // errno is taken before append, whose allocation could overwrite it. E2BIG only means the
        // chunk is full: in and inLeft have advanced, so the next round resumes there.
        const int error = done == std::size_t(-1) ? errno : 0;
        utf8.append(chunk, out - chunk);
        if (error == 0 || error == E2BIG)
            continue;
        // An invalid byte, or a character cut off at the end.
        utf8.append("\xEF\xBF\xBD");
        // After a character cut off at the end (EINVAL) nothing is left to resume with.
        if (error != EILSEQ)
            break;
        ++in;
        --inLeft;
    }
    char* out = chunk;
    std::size_t outLeft = sizeof chunk;
    // Null input makes iconv write out anything it still holds back.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    utf8.append(chunk, out - chunk);
    iconv_close(converter);
    return QString::fromUtf8(utf8);
}
