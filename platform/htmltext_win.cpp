#include "platform/htmltext.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QStringDecoder>

namespace {

// The character set named by a <meta> tag near the start of the document.
QByteArray DeclaredCharset(const QByteArray& bytes)
{
    const QByteArray header = bytes.left(1024).toLower();
    qsizetype pos = header.indexOf("meta ");
    if (pos < 0)
        return {};
    pos = header.indexOf("charset=", pos);
    if (pos < 0)
        return {};
    pos += 8;
    if (pos < header.size() && (header.at(pos) == '"' || header.at(pos) == '\''))
        ++pos;
    for (qsizetype end = pos; end < header.size(); ++end) {
        const char ch = header.at(end);
        if (ch == '"' || ch == '\'' || ch == '>' || ch == '/') {
            QByteArray name = header.mid(pos, end - pos);
            if (const qsizetype colon = name.indexOf(':'); colon > 0)
                name.truncate(colon);
            return name.simplified();
        }
    }
    return {};
}

// Legacy character sets by their Windows code page; 0 when unknown.
unsigned CodePage(const QByteArray& charset)
{
    static const struct {
        const char* Name;
        unsigned Page;
    } Known[] = {
        {"shift_jis", 932},   {"shift-jis", 932},    {"sjis", 932},         {"x-sjis", 932},
        {"ms_kanji", 932},    {"csshiftjis", 932},   {"windows-31j", 932},  {"cp932", 932},
        {"euc-jp", 20932},    {"iso-2022-jp", 50220}, {"gbk", 936},         {"gb2312", 936},
        {"cp936", 936},       {"big5", 950},         {"euc-kr", 949},       {"ks_c_5601-1987", 949},
        {"koi8-r", 20866},    {"koi8-u", 21866},     {"us-ascii", 20127},
    };
    for (const auto& known : Known) {
        if (charset == known.Name)
            return known.Page;
    }
    bool ok = false;
    if (charset.startsWith("windows-125")) {
        const unsigned page = charset.mid(8).toUInt(&ok);
        return ok ? page : 0;
    }
    if (charset.startsWith("iso-8859-")) {
        const unsigned part = charset.mid(9).toUInt(&ok);
        return ok && part >= 1 && part <= 15 ? 28590 + part : 0;
    }
    return 0;
}

QString FromCodePage(unsigned page, const QByteArray& bytes)
{
    const int size = static_cast<int>(bytes.size());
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
    if (const unsigned page = CodePage(DeclaredCharset(bytes)); page != 0 && !bytes.isEmpty()) {
        if (const QString text = FromCodePage(page, bytes); !text.isEmpty())
            return text;
    }
    return QString::fromUtf8(bytes);
}
