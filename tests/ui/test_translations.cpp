// Every translation of the language table is whole and well-formed: each
// message finished, its markers and accelerator kept, no Japanese kana left,
// and each Chinese script free of the other's (and of Japanese) forms.
#include "platform/languages.h"
#include "support/gamefixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct TMessage {
    QString Context;
    QString Source;
    bool Numerus = false;
    QString Type; // "" when finished
    QStringList Texts;
};

std::vector<TMessage> ReadMessages(const QString& tsFile)
{
    std::vector<TMessage> messages;
    QFile file(QStringLiteral(KORVANTIS_SOURCE_DIR "/translations/") + tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"), {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            messages.back().Type = xml.attributes().value(QLatin1String("type")).toString();
            if (!messages.back().Numerus)
                messages.back().Texts << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.back().Texts << xml.readElementText();
        }
    }
    return messages;
}

// The markers a text fills in, sorted: %1..%9 and %n.
QStringList Markers(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// The accelerator's letter, upper case, or empty.
QString Accelerator(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral("&([^&\\s])"));
    return accelerator.match(text).captured(1).toUpper();
}

// Characters that belong to another script than the language's: the
// other Chinese script's and the Japanese forms of the same words.
const QHash<QString, QString> ForeignForms = {
    {QStringLiteral("zh_CN"), QStringLiteral("們這個為國軍將戰勝負陣與發無東書會時說對統設擇選運數計滅備權劉關張趙馬諸黃吳龐續讀覽圖戦対図覧呉関続読歳黒")},
    {QStringLiteral("zh_TW"), QStringLiteral("们这个为国军将战胜负阵与发无东书会时说对统设择选运数计灭备权刘关张赵马诸吴庞续读览图戦対図覧呉関続読歳黒黄")},
};

} // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    void everyMessageIsTranslatedWhole_data();
    void everyMessageIsTranslatedWhole();
};

void TranslationsTest::everyMessageIsTranslatedWhole_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("translation");
    for (const TLanguageRow& row : LanguageTable())
        if (!row.Translation.isEmpty())
            QTest::newRow(qPrintable(row.Code)) << row.Code << row.Translation;
}

void TranslationsTest::everyMessageIsTranslatedWhole()
{
    QFETCH(QString, code);
    QFETCH(QString, translation);
    const std::vector<TMessage> messages = ReadMessages(translation);
    QVERIFY(messages.size() > 300);
    static const QRegularExpression kana(QStringLiteral("[\\x{3041}-\\x{30ff}\\x{ff66}-\\x{ff9f}]"));
    const QString foreign = ForeignForms.value(code);
    QStringList wrong;
    for (const TMessage& message : messages) {
        const QString where = message.Context + QStringLiteral(" \"") + message.Source + QStringLiteral("\": ");
        if (!message.Type.isEmpty())
            wrong << where + message.Type;
        if (message.Texts.isEmpty())
            wrong << where + QStringLiteral("no text");
        for (const QString& text : message.Texts) {
            if (text.trimmed().isEmpty())
                wrong << where + QStringLiteral("empty");
            if (Markers(text) != Markers(message.Source))
                wrong << where + QStringLiteral("markers of \"") + text + QLatin1Char('"');
            if (Accelerator(message.Source).isEmpty() != Accelerator(text).isEmpty())
                wrong << where + QStringLiteral("accelerator of \"") + text + QLatin1Char('"');
            // A fragment appended to another text keeps its leading space
            // (a whole list line may lay out its columns anew).
            const bool fragment = message.Source.startsWith(QLatin1Char(' '))
                                  && !message.Source.trimmed().startsWith(QLatin1Char('%'));
            if (fragment && !text.startsWith(QLatin1Char(' ')))
                wrong << where + QStringLiteral("leading space of \"") + text + QLatin1Char('"');
            if (kana.match(text).hasMatch())
                wrong << where + QStringLiteral("kana in \"") + text + QLatin1Char('"');
            for (const QChar c : text)
                if (foreign.contains(c))
                    wrong << where + QStringLiteral("the form ") + c + QStringLiteral(" in \"") + text + QLatin1Char('"');
        }
        // Chinese keeps the game's letters, which the manuals' key tables name.
        if (code.startsWith(QLatin1String("zh")))
            for (const QString& text : message.Texts)
                if (Accelerator(text) != Accelerator(message.Source))
                    wrong << where + QStringLiteral("another accelerator in \"") + text + QLatin1Char('"');
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
