/*
 * Finds the character set that an HTML file names for itself and maps the name to a code page
 * number and an iconv name. The search works on raw bytes, since the text cannot be decoded before
 * its set is known. DeclaredCharset gives the label in lower case, which FindLegacyCharset needs
 * for its exact comparisons.
 */
#include "platform/htmlcharset.h"

QByteArray DeclaredCharset(const QByteArray& bytes)
{
    // A declaration beyond the first 1024 bytes, or one cut off there before its closing
    // character, counts as none.
    const QByteArray header = bytes.left(1024).toLower();
    qsizetype pos = header.indexOf("meta ");
    if (pos < 0)
        return {};
    pos = header.indexOf("charset=", pos);
    if (pos < 0)
        return {};
    // Past the 8 characters of "charset=" and an opening quote, if there is one, so the quoted and
    // the bare form give the same name.
    pos += 8;
    if (pos < header.size() && (header.at(pos) == '"' || header.at(pos) == '\''))
        ++pos;
    for (qsizetype end = pos; end < header.size(); ++end) {
        const char ch = header.at(end);
        if (ch == '"' || ch == '\'' || ch == '>' || ch == '/') {
            QByteArray name = header.mid(pos, end - pos);
            // A name is cut at a colon that follows it: "utf-8:x" gives "utf-8".
            if (const qsizetype colon = name.indexOf(':'); colon > 0)
                name.truncate(colon);
            return name.simplified();
        }
    }
    return {};
}

std::optional<LegacyCharset> FindLegacyCharset(const QByteArray& label)
{
    static const struct {
        const char* Label;
        unsigned Page;
        const char* Iconv;
    } Known[] = {
        {"shift_jis", 932, "CP932"},    {"shift-jis", 932, "CP932"},        {"sjis", 932, "CP932"},
        {"x-sjis", 932, "CP932"},       {"ms_kanji", 932, "CP932"},         {"csshiftjis", 932, "CP932"},
        {"windows-31j", 932, "CP932"},  {"cp932", 932, "CP932"},            {"euc-jp", 20932, "EUC-JP"},
        {"iso-2022-jp", 50220, "ISO-2022-JP"}, {"gbk", 936, "CP936"},       {"gb2312", 936, "CP936"},
        {"cp936", 936, "CP936"},        {"big5", 950, "CP950"},             {"euc-kr", 949, "CP949"},
        {"ks_c_5601-1987", 949, "CP949"}, {"koi8-r", 20866, "KOI8-R"},      {"koi8-u", 21866, "KOI8-U"},
        {"us-ascii", 20127, "US-ASCII"},
    };
    for (const auto& known : Known) {
        if (label == known.Label)
            return LegacyCharset{known.Page, known.Iconv};
    }
    bool ok = false;
    // Twelve characters leave one digit after "windows-125", so 1250 to 1258 pass and 1259 is
    // refused below.
    if (label.startsWith("windows-125") && label.size() == 12) {
        const unsigned page = label.mid(8).toUInt(&ok);
        if (ok && page <= 1258)
            return LegacyCharset{page, "CP" + QByteArray::number(page)};
    }
    if (label.startsWith("iso-8859-")) {
        const unsigned part = label.mid(9).toUInt(&ok);
        // The page number follows the part: iso-8859-2 gives 28592. Part 12 does not exist in the
        // standard.
        if (ok && part >= 1 && part <= 15 && part != 12)
            return LegacyCharset{28590 + part, "ISO-8859-" + QByteArray::number(part)};
    }
    return std::nullopt;
}
