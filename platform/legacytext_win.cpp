#include "platform/legacytext.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// The bytes in the code page; empty when it cannot convert them (with
// MB_ERR_INVALID_CHARS: when any byte is not valid there).
QString Convert(unsigned page, DWORD flags, const char* bytes, int size)
{
    const int length = MultiByteToWideChar(page, flags, bytes, size, nullptr, 0);
    if (length <= 0)
        return {};
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(page, flags, bytes, size, reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}

bool IsDoubleBytePage(unsigned page) { return page == 932 || page == 936 || page == 949 || page == 950; }

// A double-byte text with bytes the page does not take, a character at a
// time: each such byte becomes U+FFFD and the next starts afresh, as iconv
// reads it elsewhere. The system's own replacement would take a character
// cut off before markup together with the "<" that follows it.
QString FromDamagedDoubleByteText(unsigned page, const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const int width = IsDBCSLeadByteEx(page, static_cast<BYTE>(data[at])) && at + 1 < size ? 2 : 1;
        if (const QString character = Convert(page, MB_ERR_INVALID_CHARS, data + at, width); !character.isEmpty()) {
            text += character;
            at += width;
        } else {
            text += QChar(QChar::ReplacementCharacter);
            ++at;
        }
    }
    return text;
}

} // namespace

std::optional<QString> FromLegacyCharset(const LegacyCharset& charset, const QByteArray& bytes)
{
    const unsigned page = charset.CodePage;
    const int size = static_cast<int>(bytes.size());
    QString text;
    if (!IsDoubleBytePage(page)) {
        text = Convert(page, 0, bytes.constData(), size);
    } else {
        text = Convert(page, MB_ERR_INVALID_CHARS, bytes.constData(), size);
        if (text.isEmpty())
            text = FromDamagedDoubleByteText(page, bytes);
    }
    if (text.isEmpty() && !bytes.isEmpty())
        return std::nullopt;
    return text;
}
