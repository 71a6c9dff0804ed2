/*
 * Reads a help file and what it refers to, and turns away what would take too long to lay out.
 * ReadHelpFile limits the bytes, decodes them and scans the text twice: once for nesting and table
 * cells, once for the length of unbreakable runs. Both scans walk from tag to tag with TagEnd and
 * are no full HTML parser. ReadHelpResource handles data: and qrc: addresses itself and leaves the
 * rest to HelpFileInFolder. A refusal comes back as an empty value, without a message.
 */
#include "platform/helpfile.h"

#include "platform/htmltext.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Elements that never take a closing tag, or whose closing tag is optional
// and usually left out: they do not deepen the nesting.
bool OpensNoBlock(const QString& name)
{
    // The comparison is exact, so the caller must pass the name in lower case.
    static const QStringList names = {
        QStringLiteral("area"),  QStringLiteral("base"),     QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),       QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),     QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),      QStringLiteral("p"),     QStringLiteral("li"),
        QStringLiteral("dt"),    QStringLiteral("dd"),       QStringLiteral("tr"),    QStringLiteral("td"),
        QStringLiteral("th"),    QStringLiteral("thead"),    QStringLiteral("tbody"), QStringLiteral("tfoot"),
        QStringLiteral("option"), QStringLiteral("colgroup"), QStringLiteral("html"), QStringLiteral("head"),
        QStringLiteral("body")};
    return names.contains(name);
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// The end of the tag that starts at `from` ('<'), past its '>' and any
// quoted attribute values.
qsizetype TagEnd(const QString& html, qsizetype from)
{
    // Null while outside a quoted value. Inside one, '>' is plain text, so a title of "x>y" does
    // not end the tag; only the same kind of quote closes the value.
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i + 1;
        }
    }
    // A tag that is never closed takes up the rest of the text, which ends the caller's scan too.
    return html.size();
}

} // namespace

bool HelpLayoutIsBounded(const QString& html)
{
    // The elements now open, outermost first. `tables` counts the tables among them and falls when
    // they close; `cells` counts over the whole text and never falls.
    QStringList open;
    int tables = 0, cells = 0;
    qsizetype i = 0;
    while ((i = html.indexOf(u'<', i)) >= 0 && i + 1 < html.size()) {
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            // Tags inside a comment must not count. A comment without an end swallows the rest of
            // the text.
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            i = close < 0 ? html.size() : close + 3;
            continue;
        }
        const bool closing = html.at(i + 1) == u'/';
        qsizetype n = i + (closing ? 2 : 1);
        const qsizetype nameStart = n;
        while (n < html.size() && IsNameChar(html.at(n)))
            ++n;
        const QString name = html.mid(nameStart, n - nameStart).toLower();
        if (name.isEmpty()) {
            // No name follows the '<'. A declaration, a processing instruction or an empty closing
            // tag is skipped as a whole; otherwise, as in "a < b", the sign is plain text and the
            // scan moves on by one character.
            i = closing || html.at(i + 1) == u'!' || html.at(i + 1) == u'?' ? TagEnd(html, i) : i + 1;
            continue;
        }
        const qsizetype end = TagEnd(html, i);
        if (closing) {
            // Closes the innermost open element of that name and all inside it.
            const qsizetype at = open.lastIndexOf(name);
            // A closing tag that matches nothing open is ignored. With div, table and b open,
            // closing div takes off all three and lowers `tables` from 1 to 0.
            if (at >= 0) {
                tables -= static_cast<int>(std::count(open.begin() + at, open.end(), QStringLiteral("table")));
                open.erase(open.begin() + at, open.end());
            }
        } else if (name == u"script" || name == u"style") {
            // What a script or style holds is not markup, so the scan goes on at its closing tag.
            // That tag then matches nothing, since these two names are never put in `open`.
            const qsizetype close = html.indexOf(QLatin1String("</") + name, end, Qt::CaseInsensitive);
            i = close < 0 ? html.size() : close;
            continue;
        } else {
            // Cells are counted apart from nesting, as td and th do not deepen it: the 1000th cell
            // passes, the 1001st is refused.
            if ((name == u"td" || name == u"th") && ++cells > MaxHelpTableCells)
                return false;
            // `end` is past the '>', so this looks at the character before it: an element written
            // with "/>" counts as closed at once.
            if (!OpensNoBlock(name) && html.at(end - 2) != u'/') {
                open.append(name);
                if (name == u"table" && ++tables > MaxHelpTableNesting)
                    return false;
                if (open.size() > MaxHelpNesting)
                    return false;
            }
        }
        i = end;
    }
    return true;
}

std::optional<QString> ReadHelpFile(const QString& fileName)
{
    const std::optional<QByteArray> read = ReadRegularFile(fileName, MaxHelpFileBytes);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
    if (bytes.isEmpty() || bytes.size() > MaxHelpFileBytes)
        return std::nullopt;
    const QString html = DecodeHtmlText(bytes);
    if (!HelpLayoutIsBounded(html) || !HelpWordsAreBounded(html))
        return std::nullopt;
    return html;
}

bool HelpWordsAreBounded(const QString& html)
{
    // The text as laid out, near enough: tags give no place to break.
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype open = html.indexOf(u'<', i);
        // Pieces on both sides of a tag are joined without a space: 100 letters, a bold tag and
        // 100 more make one run of 200, over the limit of 128. Entities stay as written and count
        // with all their characters.
        text += QStringView(html).mid(i, (open < 0 ? html.size() : open) - i);
        if (open < 0)
            break;
        if (html.mid(open, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), open + 4);
            i = close < 0 ? html.size() : close + 3;
            continue;
        }
        i = TagEnd(html, open);
        // The body of a script or style is stepped over up to its closing tag, so that long lines
        // of code are not taken for words.
        for (const QLatin1String raw : {QLatin1String("script"), QLatin1String("style")}) {
            if (html.mid(open + 1, raw.size()).compare(raw, Qt::CaseInsensitive) == 0) {
                const qsizetype close = html.indexOf(QStringLiteral("</") + raw, i, Qt::CaseInsensitive);
                i = close < 0 ? html.size() : close;
            }
        }
    }
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    for (qsizetype at = lines.toNextBoundary(); at >= 0; at = lines.toNextBoundary()) {
        qsizetype end = at;
        // A break comes after the spaces that lead up to it, so these are left out of the length:
        // "word" and three spaces count 4.
        while (end > previous && text.at(end - 1).isSpace())
            --end;
        if (end - previous > MaxHelpWordLength)
            return false;
        previous = at;
    }
    return true;
}

QString HelpFileInFolder(const QString& folder, const QUrl& url)
{
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = url.path();
    else
        return {};
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(folder).filePath(path);
    if (ExaminePath(path) != FileKind::Regular)
        return {};
    // Links included: what counts is where the file really is.
    const QString root = QFileInfo(folder).canonicalFilePath();
    // Both paths are resolved before they are compared. The added '/' keeps out a neighbour whose
    // name only begins the same: with root /a/help, /a/help2/x is refused. A path that does not
    // exist resolves to an empty string.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || !real.startsWith(root + u'/'))
        return {};
    return real;
}

std::optional<QByteArray> ReadHelpResource(const QString& folder, const QUrl& url)
{
    if (url.scheme() == QLatin1String("data")) {
        const QByteArray encoded = url.toEncoded(QUrl::RemoveScheme);
        const qsizetype comma = encoded.indexOf(',');
        if (comma < 0)
            return std::nullopt;
        const QByteArray head = encoded.left(comma);
        // Percent escapes come off before base64 is decoded, because characters such as '+' and
        // '=' may themselves be escaped. The size limit is applied to the decoded data.
        const QByteArray body = QByteArray::fromPercentEncoding(encoded.mid(comma + 1));
        const QByteArray data = head.endsWith(";base64") ? QByteArray::fromBase64(body) : body;
        if (data.size() > MaxHelpResourceBytes)
            return std::nullopt;
        return data;
    }
    // The game's own pictures, so that a manual shows the cards as they look.
    if (url.scheme() == QLatin1String("qrc")) {
        // Cleaned before the prefix is tested: /pictures/../x becomes /x and is refused. The
        // prefix test also comes before open in the condition, so other resources are not opened.
        const QString picture = QDir::cleanPath(url.path());
        QFile file(u':' + picture);
        if (!picture.startsWith(QLatin1String("/pictures/")) || !file.open(QIODevice::ReadOnly)
            || file.size() > MaxHelpResourceBytes)
            return std::nullopt;
        return file.readAll();
    }
    const QString path = HelpFileInFolder(folder, url);
    if (path.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> bytes = ReadRegularFile(path, MaxHelpResourceBytes);
    if (!bytes || bytes->size() > MaxHelpResourceBytes)
        return std::nullopt;
    return bytes;
}
