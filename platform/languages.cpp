/*
 * Reads the table of languages from a JSON resource once, answers lookups by code, and works out
 * file names for translations and fonts. Each row is read leniently, with missing or mistyped
 * values left empty or 0, then checked as a whole and dropped if it cannot be used; the rows after
 * it are still read. The table is never empty, as a built-in Japanese row stands in, so callers
 * may take its first row.
 */
#include "platform/languages.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QStringList Strings(const QJsonValue& value)
{
    QStringList strings;
    // An item that is no string becomes an empty one, so the list keeps its length.
    for (const QJsonValue& item : value.toArray())
        strings << item.toString();
    return strings;
}

TLanguageFonts ReadFonts(const QJsonObject& fonts)
{
    TLanguageFonts read;
    read.Serif = Strings(fonts.value(QLatin1String("serif")));
    read.ProportionalSerif = Strings(fonts.value(QLatin1String("proportionalSerif")));
    read.Gothic = Strings(fonts.value(QLatin1String("gothic")));
    const QJsonObject list = fonts.value(QLatin1String("listMono")).toObject();
    read.ListMono = Strings(list.value(QLatin1String("faces")));
    read.ListSize = list.value(QLatin1String("size")).toInt();
    const QJsonObject sizes = fonts.value(QLatin1String("sizes")).toObject();
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        read.Sizes.insert(it.key(), it.value().toInt());
    read.WindowsFiles = Strings(fonts.value(QLatin1String("windows")));
    return read;
}

QString RowProblem(const TLanguageRow& row)
{
    if (row.Code.isEmpty() || row.Name.isEmpty() || row.OwnName.isEmpty() || row.Manual.isEmpty())
        return QStringLiteral("a language needs a code, a name, its own name and a manual");
    if (row.Fonts.Serif.isEmpty() || row.Fonts.ProportionalSerif.isEmpty() || row.Fonts.Gothic.isEmpty())
        return QStringLiteral("%1: a face for every role").arg(row.Code);
    // A missing size was read as 0, which counts as wrong only when there is a list face to use
    // it.
    if (!row.Fonts.ListMono.isEmpty() && row.Fonts.ListSize <= 0)
        return QStringLiteral("%1: the lists' size").arg(row.Code);
    for (auto it = row.Fonts.Sizes.begin(); it != row.Fonts.Sizes.end(); ++it)
        if (it.value() <= 0)
            return QStringLiteral("%1: the size of %2").arg(row.Code, it.key());
    return {};
}

} // namespace

QString TLanguageRow::TranslationResource() const
{
    if (Translation.isEmpty())
        return {};
    QString qm = Translation;
    // "game_en.ts" gives ":/i18n/game_en.qm"; a name without the ending is used whole.
    if (qm.endsWith(QLatin1String(".ts")))
        qm.chop(3);
    return QStringLiteral(":/i18n/") + qm + QStringLiteral(".qm");
}

std::vector<TLanguageRow> ReadLanguageTable(const QByteArray& json, QString* error)
{
    std::vector<TLanguageRow> rows;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    QString problem = document.isNull() ? parseError.errorString() : QString();
    for (const QJsonValue& value : document.object().value(QLatin1String("languages")).toArray()) {
        const QJsonObject row = value.toObject();
        TLanguageRow read;
        read.Code = row.value(QLatin1String("code")).toString();
        read.Name = row.value(QLatin1String("name")).toString();
        read.OwnName = row.value(QLatin1String("ownName")).toString();
        read.Translation = row.value(QLatin1String("translation")).toString();
        read.Manual = row.value(QLatin1String("manual")).toString();
        read.Fonts = ReadFonts(row.value(QLatin1String("fonts")).toObject());
        // A later problem overwrites an earlier one, so the caller hears of the last row refused.
        if (const QString rowProblem = RowProblem(read); !rowProblem.isEmpty()) {
            problem = rowProblem;
            continue;
        }
        // Compared only with the rows accepted so far: a row refused for a fault does not block a
        // good one with the same code.
        bool repeated = false;
        for (const TLanguageRow& earlier : rows)
            repeated = repeated || earlier.Code == read.Code || earlier.Name == read.Name;
        if (repeated) {
            problem = QStringLiteral("%1: listed twice").arg(read.Code);
            continue;
        }
        rows.push_back(std::move(read));
    }
    if (problem.isEmpty() && rows.empty())
        problem = QStringLiteral("no language");
    // Written on success too, which clears the caller's string.
    if (error)
        *error = problem;
    return rows;
}

const std::vector<TLanguageRow>& LanguageTable()
{
    // Built once, on first use, and const from then on, so pointers to its rows, as FindLanguage
    // returns, stay valid.
    static const std::vector<TLanguageRow> table = [] {
        QFile file(QStringLiteral(":/i18n/languages.json"));
        QString problem = file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
        // After a failed open the reader gets no error pointer, or its parse error for the empty
        // input would replace the reason the file did not open.
        std::vector<TLanguageRow> rows = ReadLanguageTable(file.readAll(), problem.isEmpty() ? &problem : nullptr);
        if (!problem.isEmpty())
            qWarning("The language table: %s", qPrintable(problem));
        // Without a table the game still speaks its own texts.
        if (rows.empty()) {
            // Fills everything RowProblem asks for, since FaceOf takes the first face of a role
            // unchecked.
            TLanguageRow japanese;
            japanese.Code = QStringLiteral("ja");
            japanese.Name = QStringLiteral("Japanese");
            japanese.OwnName = QStringLiteral("日本語");
            japanese.Manual = QStringLiteral("Korvantis.hlp");
            japanese.Fonts.Serif = {QStringLiteral("ＭＳ 明朝")};
            japanese.Fonts.ProportionalSerif = {QStringLiteral("ＭＳ Ｐ明朝")};
            japanese.Fonts.Gothic = {QStringLiteral("ＭＳ Ｐゴシック")};
            rows.push_back(japanese);
        }
        return rows;
    }();
    return table;
}

const TLanguageRow* FindLanguage(const QString& code)
{
    for (const TLanguageRow& row : LanguageTable())
        if (row.Code == code)
            return &row;
    return nullptr;
}

QString InstalledFontFile(const QString& entry) { return entry.section(QLatin1Char('#'), 0, 0); }

QString BundledFontName(const QString& entry)
{
    const QString file = QFileInfo(InstalledFontFile(entry)).fileName();
    const QString face = entry.section(QLatin1Char('#'), 1);
    if (face.isEmpty())
        return file;
    // "NotoSerifCJK-Regular.ttc" gives its style, "Regular".
    const QString style = QFileInfo(file).completeBaseName().section(QLatin1Char('-'), -1);
    // For "fonts/NotoSerifCJK-Regular.ttc#Noto Serif CJK SC" the face loses its spaces and gains
    // the style, giving "NotoSerifCJKSC-Regular.otf". A file name without a hyphen serves whole as
    // the style.
    return QString(face).remove(QLatin1Char(' ')) + QLatin1Char('-') + style + QStringLiteral(".otf");
}
