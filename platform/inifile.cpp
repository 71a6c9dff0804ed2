/*
 * Turns INI text into a flat map of settings and back. Reading carries the current group from line
 * to line and joins it to each key, counting the lines it refuses instead of stopping at them.
 * Writing splits each key at its first slash and gathers the lines of each group. Both sides share
 * the rules for [General], slashes in keys and quotes, so a change to one needs its match in the
 * other.
 */
#include "platform/inifile.h"

#include <QByteArrayView>
#include <QMap>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QString TopGroup = QStringLiteral("General");

bool IsPlain(QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u'+'; }

QString Unquote(const QString& text)
{
    QString out;
    // Walks between the outer quotes and drops the backslash before each escaped character: "a\"b"
    // gives a"b. The bound keeps a backslash right before the closing quote as itself.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 2 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

QString Quote(const QString& text)
{
    // Empty text is quoted too, and so is text with a comma, which would read back as a list if
    // bare.
    bool plain = !text.isEmpty();
    for (const QChar c : text)
        plain = plain && IsPlain(c);
    if (plain)
        return text;
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

// "%General" is QSettings' escape for a group really named "General".
QString GroupName(const QString& text) { return text.startsWith(u'%') ? text.mid(1) : text; }

} // namespace

TIniContents ParseIni(const QByteArray& bytes)
{
    TIniContents contents;
    QString group;
    bool topLevel = false;
    bool groupKnown = true;
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView raw = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Stateless makes a character cut off at the line's end an error, rather than something
        // held over.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = decoder(raw);
        const bool readable = !decoder.hasError() && !raw.contains('\0');
        line = line.trimmed();
        if (readable && (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')))
            continue;
        // Tested on the raw bytes, so that a group line with broken UTF-8 still ends the group
        // before it; the keys below would otherwise land there.
        if (raw.trimmed().startsWith('[')) {
            groupKnown = readable && line.endsWith(u']') && line.size() >= 3;
            if (!groupKnown) {
                ++contents.UnreadableLines;
                continue;
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            topLevel = name == TopGroup;
            group = GroupName(name);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!readable || !groupKnown || equals <= 0) {
            ++contents.UnreadableLines;
            continue;
        }
        // Under [a], the line b\c=1 gets the key a/b/c; FormatIni turns the inner slash back.
        const QString key = line.left(equals).trimmed().replace(u'\\', u'/');
        const QString fullKey = topLevel || group.isEmpty() ? key : group + u'/' + key;
        if (contents.Values.contains(fullKey)) {
            ++contents.UnreadableLines;
            continue;
        }
        const QString value = line.mid(equals + 1).trimmed();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            contents.Values.insert(fullKey, Unquote(value));
        else if (value.contains(u','))
            contents.Values.insert(fullKey, value.split(u','));
        else
            contents.Values.insert(fullKey, value);
    }
    return contents;
}

QByteArray FormatIni(const QVariantMap& values)
{
    // Keys without a group sort among the others, as in a, b/x, c, so lines are gathered by
    // section first to give each section one heading.
    QMap<QString, QStringList> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString group = slash < 0 ? TopGroup : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        // A group really named "General" is written as QSettings does.
        const QString section = slash >= 0 && group == TopGroup ? u'%' + group : group;
        const QVariant& value = it.value();
        QString text;
        if (value.typeId() == QMetaType::Bool)
            text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        else if (value.typeId() == QMetaType::QStringList)
            text = value.toStringList().join(QStringLiteral(", "));
        else
            text = Quote(value.toString());
        groups[section] << QString(key).replace(u'/', u'\\') + u'=' + text;
    }
    QByteArray out;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + it.key().toUtf8() + "]\n";
        for (const QString& line : it.value())
            out += line.toUtf8() + '\n';
    }
    return out;
}
