// The glossary (translations/glossary.tsv) names each of the game's terms in
// every language of the table: every translated text whose Japanese holds a
// term uses the language's word for it, and every manual uses each term.
#include "platform/languages.h"
#include "support/gamefixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace {

// One row of the glossary. Japanese is the first word of the "ja" column; the rows are sorted by
// its length and looked up by it.
struct TTerm {
    QString Japanese;
    QHash<QString, QStringList> Words; // language code -> its words (any one will do)
    QSet<QString> Except;              // "code:Context/source": the word used in another sense
};

// A file that can't be opened gives an empty string and no error. The minimum sizes demanded by
// the tests turn that into a failure.
QString SourceFile(const QString& path)
{
    QFile file(QStringLiteral(KORVANTIS_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The rows of the glossary, longest Japanese first: a term found inside a
// longer one (一騎討 in 一騎討ち) is not counted again.
std::vector<TTerm> ReadGlossary(QStringList* columns)
{
    const QStringList lines = SourceFile(QStringLiteral("translations/glossary.tsv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<TTerm> terms;
    if (lines.isEmpty())
        return terms;
    *columns = lines.front().split(QLatin1Char('\t'));
    // The first line names the columns, so the terms begin at the second.
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        TTerm term;
        // Cells are matched to columns by position. A row that is too short simply lacks the later
        // columns, and cells beyond the last column are ignored.
        for (qsizetype i = 0; i < cells.size() && i < columns->size(); ++i) {
            const QString& column = columns->at(i);
            // The except cell lists places separated by semicolons, and a note is skipped. Each
            // remaining column is taken as a language code whose cell holds alternative words
            // separated by bars.
            if (column == QLatin1String("except"))
                for (const QString& place : cells[i].split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    term.Except.insert(place);
            else if (column != QLatin1String("note"))
                term.Words.insert(column, cells[i].split(QLatin1Char('|'), Qt::SkipEmptyParts));
        }
        term.Japanese = term.Words.value(QStringLiteral("ja")).value(0);
        terms.push_back(term);
    }
    // TermsIn depends on this order: 一騎討ち must be tried before 一騎討. Terms of equal length keep the
    // order of the file.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const TTerm& a, const TTerm& b) { return a.Japanese.size() > b.Japanese.size(); });
    return terms;
}

// A plain search inside the text, without regard to case, so a word also counts as part of a
// longer one. An empty list of words is never satisfied.
bool UsesWord(const QString& text, const QStringList& words)
{
    return std::any_of(words.begin(), words.end(),
                       [&text](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

struct TMessage {
    QString Context;
    QString Source;
    QStringList Texts; // the translation, or each of its plural forms
};

// Walks the start tags of a Qt translation file in order. A context's name applies to the messages
// after it, and each message is added empty, then filled in by the source and translation tags
// that follow. A malformed file ends the loop early, leaving the messages read so far.
std::vector<TMessage> ReadMessages(const QString& tsFile)
{
    std::vector<TMessage> messages;
    QXmlStreamReader xml(SourceFile(QStringLiteral("translations/") + tsFile));
    QString context;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // In a message with plurals the translation tag holds numerusform tags rather than
            // text. readElementText would stop with an error there, so the outer tag is passed
            // over and each form is read by itself.
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            messages.push_back({context, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            messages.back().Texts << xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !numerus) {
            messages.back().Texts << xml.readElementText();
        }
    }
    return messages;
}

// The terms a Japanese text holds, each once, the longest first.
std::vector<const TTerm*> TermsIn(QString japanese, const std::vector<TTerm>& terms)
{
    // The result points into the caller's terms, so that vector must outlive it and stay
    // unchanged.
    std::vector<const TTerm*> found;
    for (const TTerm& term : terms)
        if (japanese.contains(term.Japanese)) {
            found.push_back(&term);
            // A found term is overwritten in the local copy, so shorter terms inside it no longer
            // match. Putting a control character in its place, rather than nothing, keeps the text
            // on either side from joining into a false term.
            japanese.replace(term.Japanese, QStringLiteral("\u0001"));
        }
    return found;
}

QString ManualText(const QString& manual)
{
    // Reduced to plain text, so that tags and attributes in the page don't count as uses of a
    // word.
    return QTextDocumentFragment::fromHtml(SourceFile(QStringLiteral("resources/") + manual)).toPlainText();
}

} // namespace

class GlossaryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    void everyLanguageHasAWordForEveryTerm();
    void theGlossaryFindsTermsInsideTexts_data();
    void theGlossaryFindsTermsInsideTexts();
    void everyTranslationUsesTheTerms_data();
    void everyTranslationUsesTheTerms();
    void everyManualUsesEveryTerm_data();
    void everyManualUsesEveryTerm();
};

void GlossaryTest::everyLanguageHasAWordForEveryTerm()
{
    QStringList columns;
    const std::vector<TTerm> terms = ReadGlossary(&columns);
    QVERIFY(terms.size() >= 20);
    QStringList missing;
    for (const TLanguageRow& row : LanguageTable()) {
        if (!columns.contains(row.Code))
            missing << row.Code + QStringLiteral(": no column");
        // A missing column and an empty cell both give an empty list here. All gaps are gathered
        // first, so one run names them together.
        for (const TTerm& term : terms)
            if (term.Words.value(row.Code).isEmpty())
                missing << row.Code + QStringLiteral(": ") + term.Japanese;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void GlossaryTest::theGlossaryFindsTermsInsideTexts_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QStringList>("found");
    // The Japanese text serves as the row's name too, which makes a failing row easy to recognise.
    const auto row = [](const char* japanese, QStringList found) {
        QTest::newRow(japanese) << QString::fromUtf8(japanese) << found;
    };
    row("一騎討ち %1勝 %2敗 %3分", {QStringLiteral("一騎討ち")}); // the duel, not the card
    row("一騎討", {QStringLiteral("一騎討")});
    row("天子奉戴", {QStringLiteral("天子奉戴")});
    row("領土 %nｶ国獲得", {QStringLiteral("ｶ国"), QStringLiteral("領土")});
    row("了解", {});
}

void GlossaryTest::theGlossaryFindsTermsInsideTexts()
{
    QFETCH(QString, japanese);
    QFETCH(QStringList, found);
    QStringList columns;
    const std::vector<TTerm> terms = ReadGlossary(&columns);
    QStringList named;
    for (const TTerm* term : TermsIn(japanese, terms))
        named << term->Japanese;
    // TermsIn returns the longest first, while the table lists terms freely. Sorting both sides
    // leaves only the question of which terms were found.
    named.sort();
    found.sort();
    QCOMPARE(named, found);
}

void GlossaryTest::everyTranslationUsesTheTerms_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("translation");
    // A language that names no translation file gets no row here, though it does get one in the
    // manual test.
    for (const TLanguageRow& row : LanguageTable())
        if (!row.Translation.isEmpty())
            QTest::newRow(qPrintable(row.Code)) << row.Code << row.Translation;
}

void GlossaryTest::everyTranslationUsesTheTerms()
{
    QFETCH(QString, code);
    QFETCH(QString, translation);
    QStringList columns;
    const std::vector<TTerm> terms = ReadGlossary(&columns);
    const std::vector<TMessage> messages = ReadMessages(translation);
    QVERIFY(messages.size() > 300);
    QStringList wrong;
    int checked = 0;
    for (const TMessage& message : messages)
        for (const TTerm* term : TermsIn(message.Source, terms)) {
            // The exception must match the language, the context and the whole source text
            // exactly. Excused places are left out of the count below.
            if (term->Except.contains(code + QLatin1Char(':') + message.Context + QLatin1Char('/') + message.Source))
                continue;
            ++checked;
            // Each plural form must hold the word by itself. An empty translation lacks it too and
            // is reported.
            for (const QString& text : message.Texts)
                if (!UsesWord(text, term->Words.value(code)))
                    wrong << QStringLiteral("%1 %2 \"%3\" -> \"%4\" lacks %5")
                                 .arg(message.Context, term->Japanese, message.Source, text,
                                      term->Words.value(code).join(QLatin1Char('|')));
        }
    // Guards against a pass in which hardly a term was found in the sources.
    QVERIFY(checked > 100);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void GlossaryTest::everyManualUsesEveryTerm_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("manual");
    for (const TLanguageRow& row : LanguageTable())
        QTest::newRow(qPrintable(row.Code)) << row.Code << row.Manual;
}

void GlossaryTest::everyManualUsesEveryTerm()
{
    QFETCH(QString, code);
    QFETCH(QString, manual);
    QStringList columns;
    const std::vector<TTerm> terms = ReadGlossary(&columns);
    const QString text = ManualText(manual);
    QVERIFY(text.size() > 3000);
    QStringList missing;
    // A term may stand anywhere in the manual, and once is enough. The exceptions in the glossary
    // play no part here.
    for (const TTerm& term : terms)
        if (!UsesWord(text, term.Words.value(code)))
            missing << term.Japanese + QStringLiteral(": ") + term.Words.value(code).join(QLatin1Char('|'));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(GlossaryTest)
#include "test_glossary.moc"
