/*
 * Joins two translation tables into a flat list of cards to draw. The glossary is indexed by
 * Japanese term and language, then each language after the first is paired with an installed font
 * and with its word for each special card. The result is all or nothing: one missing font or word
 * empties the list and explains itself through `error`, which must point to a string.
 */
#include "languagecards.h"

#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file looks like an empty one; LanguageCardFaces reports both as a missing
    // table.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Japanese term -> language code -> word, from the glossary's columns.
QHash<QString, QHash<QString, QString>> Glossary(const QString& path)
{
    QHash<QString, QHash<QString, QString>> terms;
    const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return terms;
    const QStringList columns = lines.front().split(QLatin1Char('\t'));
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        // Stops at the shorter of row and header, so ragged rows are accepted. Of alternatives
        // separated by a bar only the first is kept: "a|b" gives "a".
        for (qsizetype i = 1; i < cells.size() && i < columns.size(); ++i)
            terms[cells[0]][columns[i]] = cells[i].section(QLatin1Char('|'), 0, 0);
    }
    return terms;
}
}

std::vector<TCardFace> LanguageCardFaces(const QString& translationsFolder, QString* error)
{
    const QDir folder(translationsFolder);
    const auto terms = Glossary(folder.filePath(QStringLiteral("glossary.tsv")));
    const QJsonArray rows =
        QJsonDocument::fromJson(ReadAll(folder.filePath(QStringLiteral("languages.json")))).object().value(QLatin1String("languages")).toArray();
    if (terms.isEmpty() || rows.isEmpty()) {
        *error = QStringLiteral("no glossary or language table in ") + translationsFolder;
        return {};
    }
    std::vector<TCardFace> faces;
    for (qsizetype r = 1; r < rows.size(); ++r) { // the first row is the game's own
        const QJsonObject row = rows[r].toObject();
        const QString code = row.value(QLatin1String("code")).toString();
        QString family;
        // The list is in order of preference: once a family is found, later faces are passed over.
        for (const QJsonValue face : row.value(QLatin1String("fonts")).toObject().value(QLatin1String("serif")).toArray())
            if (family.isEmpty() && QFontDatabase::hasFamily(face.toString()))
                family = face.toString();
        if (family.isEmpty()) {
            *error = QStringLiteral("no installed serif face for ") + code;
            return {};
        }
        for (int kind = 10; kind <= 17; ++kind) {
            // CardTitle supplies the glossary key, so a title changed there must change in the
            // glossary too. A missing term, a missing column and an empty cell all give an empty
            // string here.
            const QString title = terms.value(CardTitle(kind)).value(code);
            if (title.isEmpty()) {
                *error = QStringLiteral("the glossary has no %1 for %2").arg(code, CardTitle(kind));
                return {};
            }
            faces.push_back({code, kind, title, family});
        }
    }
    return faces;
}
