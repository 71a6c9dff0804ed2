// English: the translation is complete and keeps the game's own Japanese
// texts, a whole campaign in English shows no Japanese, and switching during
// a campaign keeps it and redraws every open text.
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/roster.h"
#include "campaign/selectbushou.h"
#include "campaign/startup.h"
#include "platform/helpviewer.h"
#include "platform/language.h"
#include "platform/languages.h"
#include "platform/settings.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"
#include "support/textfit.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <utility>

namespace {

using Key = std::pair<QString, QString>; // context, Japanese source

// The texts the game shows, exactly as it must show them in Japanese; each
// must be a source text of the translation, so a changed Japanese text or a
// text that bypasses the translation shows up here.
const std::pair<const char*, const char*> RequiredTexts[] = {
    {"BattleReport", "勝敗  将器  名称"}, {"BattleReport", "勝利"}, {"BattleReport", "引分"}, {"BattleReport", "捕縛"},
    {"BattleReport", "討死"}, {"BattleReport", "  君主"},
    {"BattleTexts", "天命"}, {"BattleTexts", "勅命"}, {"BattleTexts", "討伐"}, {"BattleTexts", "逆賊"},
    {"BattleTexts", "伏兵"}, {"BattleTexts", "火計"}, {"BattleTexts", "一騎討"}, {"BattleTexts", "天子奉戴"},
    {"BattleTexts", "武運＋２"}, {"BattleTexts", "武運＋１"}, {"BattleTexts", "武運－１"}, {"BattleTexts", "武運－２"},
    {"BattleTexts", "兵力＋１"}, {"BattleTexts", "兵力＋２"}, {"BattleTexts", "武運の最大値で勝負"}, {"BattleTexts", "大義は我に有り!!"},
    {"BattleTexts", "勝利"}, {"BattleTexts", "引き分け"}, {"BattleTexts", "敗北"}, {"BattleTexts", "討死"},
    {"BattleTexts", "%1軍勝利!!"}, {"BattleTexts", "両軍撤退"}, {"BattleTexts", "%1軍敗走...."},
    {"BattleTexts", "%1軍が勝利しました。"}, {"BattleTexts", "両軍は撤退した模様です。"}, {"BattleTexts", "%1と%2は戦闘状態に入りました...."},
    {"BattleTexts", "殿、斥侯より敵将の情報が入りました。"}, {"BattleTexts", "武将名：  %1     将器：  %2"},
    {"BattleTexts", "の陣が慌ただしい動きを見せています。"}, {"BattleTexts", "     君主"},
    {"MessageBox", "確認"}, {"MessageBox", "はい(&Y)"}, {"MessageBox", "いいえ(&N)"}, {"MessageBox", "情報"},
    {"Roster", "曹操"}, {"Roster", "夏侯惇"}, {"Roster", "夏侯淵"}, {"Roster", "曹仁"}, {"Roster", "曹洪"}, {"Roster", "曹丕"},
    {"Roster", "曹真"}, {"Roster", "司馬懿"}, {"Roster", "荀イク"}, {"Roster", "郭嘉"}, {"Roster", "賈ク"}, {"Roster", "程イク"},
    {"Roster", "張遼"}, {"Roster", "徐晃"}, {"Roster", "張ゴウ"}, {"Roster", "許チョ"}, {"Roster", "典韋"}, {"Roster", "カク昭"},
    {"Roster", "華キン"}, {"Roster", "劉曄"}, {"Roster", "楊修"}, {"Roster", "朱霊"}, {"Roster", "蒋幹"}, {"Roster", "韓玄"},
    {"Roster", "夏侯楙"}, {"Roster", "張虎"}, {"Roster", "司馬昭"}, {"Roster", "于禁"}, {"Roster", "鍾会"}, {"Roster", "ホウ徳"},
    {"Roster", "孫権"}, {"Roster", "周瑜"}, {"Roster", "黄蓋"}, {"Roster", "韓当"}, {"Roster", "程普"}, {"Roster", "魯粛"},
    {"Roster", "呂蒙"}, {"Roster", "陸遜"}, {"Roster", "甘寧"}, {"Roster", "太史慈"}, {"Roster", "諸葛瑾"}, {"Roster", "張昭"},
    {"Roster", "カン沢"}, {"Roster", "徐盛"}, {"Roster", "朱桓"}, {"Roster", "呉懿"}, {"Roster", "呉蘭"}, {"Roster", "劉備"},
    {"Roster", "関羽"}, {"Roster", "張飛"}, {"Roster", "徐庶"}, {"Roster", "趙雲"}, {"Roster", "諸葛亮"}, {"Roster", "馬超"},
    {"Roster", "黄忠"}, {"Roster", "姜維"}, {"Roster", "魏延"}, {"Roster", "ホウ統"}, {"Roster", "馬岱"}, {"Roster", "孟達"},
    {"Roster", "馬謖"}, {"Roster", "馬良"}, {"Roster", "簡雍"}, {"Roster", "孫乾"}, {"Roster", "廖化"}, {"Roster", "李厳"},
    {"Roster", "王平"}, {"Roster", "糜芳"}, {"Roster", "范疆"}, {"Roster", "張達"}, {"Roster", "関興"}, {"Roster", "関索"},
    {"Roster", "関平"}, {"Roster", "張苞"}, {"Roster", "糜竺"}, {"Roster", "法正"}, {"Roster", "魏"}, {"Roster", "呉"},
    {"Roster", "蜀"},
    {"TAboutBox", "ﾊﾞｰｼﾞｮﾝ情報"},
    {"TForm1", "三国版図"}, {"TForm1", "魏"}, {"TForm1", "呉"}, {"TForm1", "蜀"}, {"TForm1", "曹操"}, {"TForm1", "孫権"},
    {"TForm1", "劉備"}, {"TForm1", "0ｶ国"}, {"TForm1", "0将"}, {"TForm1", "出師(&Z)"}, {"TForm1", "武将一覧(&A)"},
    {"TForm1", "武将一覧(&S)"}, {"TForm1", "武将一覧(&D)"}, {"TForm1", "ﾌｧｲﾙ(&F)"}, {"TForm1", "ｵﾌﾟｼｮﾝ(&O)"},
    {"TForm1", "ﾍﾙﾌﾟ(&H)"}, {"TForm1", "創業(&S)"}, {"TForm1", "終了(&C)"}, {"TForm1", "目次(&I)"},
    {"TForm1", "ﾊﾞｰｼﾞｮﾝ情報(&A)"}, {"TForm1", "最初からやり直します。よろしいですか？"}, {"TForm1", "%1ｶ国"}, {"TForm1", "%1将"},
    {"TForm10", "出兵先選択"}, {"TForm10", "魏"}, {"TForm10", "呉"}, {"TForm10", "蜀"}, {"TForm10", "決定"},
    {"TForm11", "出兵武将選択"}, {"TForm11", "全在籍武将"}, {"TForm11", "将器     武将名"}, {"TForm11", "対戦国："},
    {"TForm11", "対戦国の出兵武将数："}, {"TForm11", "決定(&Z)"}, {"TForm11", "再考(&X)"}, {"TForm11", "  君主"},
    {"TForm11", "対戦国の全武将数："}, {"TForm11", "迎撃武将を%n名選択"}, {"TForm11", "出兵武将を%n名まで選択"},
    {"TForm11", "武将数が多すぎます。出兵する武将を %n 名以内で選択してください。"}, {"TForm11", "迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。"},
    {"TForm4", "武将一覧"}, {"TForm4", "了解"},
    {"TForm5", "国選択"}, {"TForm5", "魏"}, {"TForm5", "呉"}, {"TForm5", "蜀"}, {"TForm5", "創業"},
    {"TForm6", "滅亡"}, {"TForm6", "天命也"},
    {"TForm7", "天下統一"}, {"TForm7", "完"},
    {"TForm8", "人材登用"}, {"TForm8", "武将名："}, {"TForm8", "将器："}, {"TForm8", "了解"},
    {"TFrmBtl", "開戦"}, {"TFrmBtl", "命数"}, {"TFrmBtl", "兵力"}, {"TFrmBtl", "魏"}, {"TFrmBtl", "夏侯惇"}, {"TFrmBtl", "君主"},
    {"TFrmBtl", "将器："}, {"TFrmBtl", "１"}, {"TFrmBtl", "武運 >>"}, {"TFrmBtl", "勝利"}, {"TFrmBtl", "武運の最大値で勝負"},
    {"TFrmBtl", "呉"}, {"TFrmBtl", "敗北"}, {"TFrmBtl", "趨勢"}, {"TFrmBtl", "対"}, {"TFrmBtl", "布陣(&Z)"},
    {"TFrmBtl", "出陣(&X)"}, {"TFrmBtl", "合戦結果(&A)"}, {"TFrmBtl", "呉軍勝利!!"},
    {"TfrmKekka", "合戦結果"}, {"TfrmKekka", "対"}, {"TfrmKekka", "了解"}, {"TfrmKekka", "%1軍"},
    {"TfrmSelect", "出陣させる武将を選択"}, {"TfrmSelect", "下知"},
    {"Tfrmwait", "情報"}, {"Tfrmwait", "の陣が慌ただしい動きを見せています。"},
    {"Turn", "%1軍が我が領内に侵攻しつつあります!"},
    {"BattleReport", "%1    %2   %3"}, {"BattleTexts", "  %1     %2"}, {"Notices", "  %1     %2"},
    {"TForm11", " %1      %2"},
};

// Holds one message as either Text or Forms, never both filled: ReadTranslations clears Text once
// it has found forms. The message for "%nターン" arrives with Forms {"1 turn", "2 turns"} and an
// empty Text, so a reader must look at Forms before calling a message empty.
struct Translation {
    QString Comment; // the disambiguation, if any
    QString Text; // a plain message's text
    QStringList Forms; // a count message's singular and plural
    QString Type; // "" when finished, else "unfinished", "vanished", ...
};

// Every message of a .ts file, by context and source; one source may have
// several messages told apart by their disambiguation.
std::map<Key, std::vector<Translation>> ReadTranslations(const QString& fileName)
{
    // A key enters this map only together with its first message, so a vector found under a key
    // has at least one element and front() may be used on it.
    std::map<Key, std::vector<Translation>> messages;
    QFile file(fileName);
    // A file that cannot be opened gives an empty map, not an error; the completeness test checks
    // for that before it looks at single messages.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString comment;
    // readNextStartElement() also returns false at each closing tag, so false means "go on" here
    // and only atEnd() stops the loop. A parse error counts as the end as well. The nesting is
    // walked flat, with the last context, source and comment kept in the variables above.
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        // A context's name stays in force for the messages after it. The comment is optional, so
        // it is cleared at each new message; otherwise "defence" would stick to the messages that
        // follow the one it belongs to.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            comment.clear();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            Translation t;
            t.Comment = comment;
            t.Type = xml.attributes().value(QLatin1String("type")).toString();
            // Read by hand because readElementText() fails on child elements, and a count message
            // has numerusform children. Their closing tags are consumed by the inner
            // readElementText(), so the loop stops at the translation's own closing tag.
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QLatin1String("translation")) {
                // A file cut off inside a translation never delivers the closing tag; without this
                // check the loop would run forever.
                if (xml.atEnd())
                    break;
                // Text is appended, not assigned, since the reader may deliver it in several
                // pieces. For a count message this also gathers the white space between the forms.
                if (xml.isCharacters())
                    t.Text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    t.Forms << xml.readElementText();
            }
            // Drops the white space gathered between the forms, so that a count message's Text is
            // truly empty.
            if (!t.Forms.isEmpty())
                t.Text.clear();
            // Messages under one key keep the order of the file. Two that differ only in their
            // disambiguation, such as the two about too many generals, end up side by side.
            messages[{context, source}].push_back(t);
        }
    }
    return messages;
}

const QString TsFile = QStringLiteral(KORVANTIS_SOURCE_DIR "/translations/korvantis_en.ts");

// An unreadable file and an empty one both come back as an empty string, so callers have to check
// for that before comparing contents.
QString ReadText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The English manual's text without its markup.
QString EnglishManualText()
{
    QFile file(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/Korvantis-en.hlp"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Going through a document drops the tags and resolves the entities, so the word searches see
    // what a reader sees and cannot match inside markup.
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText();
}

// Accepts one or more words parted by single spaces, each a capital followed by at least one small
// letter or ü. "Wei" and "Cao Cao" pass; an empty text, "cao cao" or a name with a hyphen or an
// apostrophe does not.
bool IsPinyin(const QString& name)
{
    static const QRegularExpression pinyin(QStringLiteral("^[A-Z][a-zü]+( [A-Z][a-zü]+)*$"));
    return pinyin.match(name).hasMatch();
}

// The language menu names each language in its own words.
QStringList JapaneseOutsideLanguageChoice(const QWidget* window)
{
    // The entries carry the object's name in front of the text, and removeAll() drops exact
    // matches only. The same Japanese words on any other object are therefore still reported.
    QStringList found = JapaneseTexts(window);
    // Each language's item names it in itself.
    for (const TLanguageRow& row : LanguageTable())
        found.removeAll(QStringLiteral("Language1: ") + row.OwnName);
    // The menu's English caption keeps its Japanese half, as glossaryTerms expects, so this entry
    // is right even in English.
    found.removeAll(QStringLiteral("Language1: Language / 言語"));
    found.removeAll(QStringLiteral("Option1: Language / 言語"));
    return found;
}

// Notes the Japanese the information box shows each time it appears or goes.
class InfoScanner : public QObject {
public:
    // Keeps a reference to the caller's list, which therefore has to outlive the scanner.
    explicit InfoScanner(QStringList& found) : Found(found) {}

protected:
    // Reads the texts at both events because they may change while the box is open. Returning
    // false lets the event go on to the box. The cast requires that the filter is installed on
    // widgets only.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide)
            Found << JapaneseTexts(static_cast<QWidget*>(watched));
        return false;
    }

private:
    QStringList& Found;
};

} // namespace

// Checks the English translation from two sides: some tests read the .ts file and the manuals
// directly, others run the game under a GameFixture of their own and read what it displays. The
// language is the state they share, since it is set for the whole process; cleanup() puts it back
// between tests. Qt Test runs the slots in the order declared here, and each slot ending in _data
// supplies the rows for the slot of the same name.
class EnglishTest : public QObject {
    Q_OBJECT
private slots:
    void translationIsCompleteAndKeepsTheJapaneseTexts();
    void countsReadInTheSingularAndThePlural_data();
    void countsReadInTheSingularAndThePlural();
    void defenceSpeaksOfDefenders();
    void glossaryTerms_data();
    void glossaryTerms();
    void replacedWordsAppearNowhere();
    void manualsKeepInStep();
    void firstStartIsJapanese();
    void wholeCampaignInEnglishShowsNoJapanese();
    void switchingDuringACampaignKeepsItAndRedraws();
    void cleanup();
};

// Qt Test calls this after every test function and every data row, also when a check has failed
// and returned early. A test that stops halfway in English thus cannot hand its language to the
// next one.
void EnglishTest::cleanup()
{
    if (CurrentLanguage() != Language::Japanese)
        ApplyLanguage(Language::Japanese);
}

// Gathers the gaps in a list and fails once at the end, so one run names them together instead of
// stopping at the first. Only the checks for an empty file and for the number of generals end the
// test earlier.
void EnglishTest::translationIsCompleteAndKeepsTheJapaneseTexts()
{
    const auto messages = ReadTranslations(TsFile);
    QVERIFY(!messages.empty());
    QStringList problems;
    // A message is complete when it has no type and either a text or exactly two non-empty forms.
    // Forms {"1 turn", ""} are reported as "empty"; an unfinished message is reported by its type
    // even if it already has a text.
    for (const auto& [key, translations] : messages)
        for (const Translation& translation : translations)
            if (!translation.Type.isEmpty() || (translation.Text.isEmpty() && (translation.Forms.size() != 2 || translation.Forms.contains(QString()))))
                problems << QStringLiteral("%1 \"%2\": %3").arg(key.first, key.second,
                                                                 translation.Type.isEmpty() ? QStringLiteral("empty")
                                                                                            : translation.Type);
    // The context is part of the key, so "魏" under TForm1 does not satisfy the entry for "魏" under
    // TForm5.
    for (const auto& [context, source] : RequiredTexts)
        if (!messages.count({QString::fromUtf8(context), QString::fromUtf8(source)}))
            problems << QStringLiteral("%1 \"%2\": not a source text").arg(QString::fromUtf8(context), QString::fromUtf8(source));
    // Every general, nation and ruler in pinyin.
    int generals = 0;
    for (int n = 0; n < 3; ++n) {
        const NationTable& nation = NationData(n);
        // The nation's and the ruler's names go through the same pinyin check as the generals but
        // are not counted as generals: the total below adds the roster's size, not the size of
        // this list.
        std::vector<const char*> names{nation.KokkaName, nation.KunshuName};
        for (const RosterEntry& entry : nation.Roster)
            names.push_back(entry.Name);
        generals += static_cast<int>(nation.Roster.size());
        for (const char* name : names) {
            // Looks only under the Roster context, and judges the first message there if the name
            // has several.
            const auto it = messages.find({QStringLiteral("Roster"), QString::fromUtf8(name)});
            if (it == messages.end() || !IsPinyin(it->second.front().Text))
                problems << QStringLiteral("Roster \"%1\": no name in pinyin").arg(QString::fromUtf8(name));
        }
    }
    // Pins the three rosters together at 76, which also shows that the loop above really went
    // through filled tables. Adding or removing a general means changing this number.
    QCOMPARE(generals, 76);
    // A count written as %1 cannot follow the number in English.
    static const QRegularExpression plainCount(QStringLiteral("%1 ?(名|ターン)"));
    // Catches sources such as "%1名", "%1 名" or "%1ターン". Only a %n source can carry the singular
    // and plural forms that the first loop asks for.
    for (const auto& [key, translations] : messages)
        if (plainCount.match(key.second).hasMatch())
            problems << QStringLiteral("%1 \"%2\": a count without plural forms").arg(key.first, key.second);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Each row names a message by context, source and disambiguation, then gives the full English text
// for the numbers 1 and 2.
void EnglishTest::countsReadInTheSingularAndThePlural_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("disambiguation");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    const auto row = [](const char* name, const char* context, const char* source, const char* disambiguation,
                        const char* one, const char* two) {
        QTest::newRow(name) << QString::fromUtf8(context) << QString::fromUtf8(source)
                            << QString::fromUtf8(disambiguation) << QString::fromUtf8(one) << QString::fromUtf8(two);
    };
    // Shared by two rows that differ only in the disambiguation: with "defence" the English speaks
    // of an exact number of defenders, without it of an upper limit.
    const char* tooMany = "武将数が多すぎます。出兵する武将を %n 名以内で選択してください。";
    row("defenders heading", "TForm11", "迎撃武将を%n名選択", "", "Choose 1 defender", "Choose 2 defenders");
    // The two forms may differ in more than the plural ending: "up to" makes no sense for a single
    // general and appears only in the second.
    row("attackers heading", "TForm11", "出兵武将を%n名まで選択", "", "Choose 1 general", "Choose up to 2 generals");
    row("too many to send", "TForm11", tooMany, "", "Too many generals. You may send only 1.",
        "Too many generals. You may send at most 2.");
    row("too many defenders", "TForm11", tooMany, "defence", "Too many defenders. You must choose exactly 1 defender.",
        "Too many defenders. You must choose exactly 2 defenders.");
    row("too few defenders", "TForm11", "迎撃武将数が少なすぎます。迎撃する武将を %n 名選択してください。", "",
        "Too few defenders. You must choose exactly 1 defender.", "Too few defenders. You must choose exactly 2 defenders.");
    row("fewest turns", "TFrmSenseki", "%nターン", "", "1 turn", "2 turns");
}

// Checks each message twice: first that the .ts file holds it with two forms, then that the
// running program picks the right form for the number. The second part would also notice a
// translation that is in the file but not in use.
void EnglishTest::countsReadInTheSingularAndThePlural()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, disambiguation);
    QFETCH(QString, one);
    QFETCH(QString, two);
    // A count message of the translation, with a singular and a plural.
    const auto messages = ReadTranslations(TsFile);
    const auto it = messages.find({context, source});
    QVERIFY2(it != messages.end(), "not a source text");
    // The key finds all messages with this source; the disambiguation picks one of them. An empty
    // one matches the message that has no comment in the file.
    const auto message = std::find_if(it->second.begin(), it->second.end(),
                                      [&](const Translation& t) { return t.Comment == disambiguation; });
    QVERIFY2(message != it->second.end(), "no message with this disambiguation");
    QCOMPARE(message->Forms.size(), 2);

    GameFixture game;
    // These byte arrays need names because translate() takes plain pointers into them, and the
    // pointers are used in four calls below.
    const QByteArray c = context.toUtf8();
    const QByteArray s = source.toUtf8();
    const QByteArray d = disambiguation.toUtf8();
    // A message without a disambiguation is asked for with a null pointer, which is also
    // translate()'s default.
    const char* dis = d.isEmpty() ? nullptr : d.constData();
    ApplyLanguage(Language::English);
    // The last argument both selects the form and replaces %n, so 1 must give the singular and 2
    // the plural.
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), dis, 1), one);
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), dis, 2), two);
    // The Japanese is the game's own text with the number in place.
    ApplyLanguage(Language::Japanese);
    // The expected text is built from the source itself: "%nターン" becomes "1ターン" here and "2ターン"
    // below. The copy is needed because replace() changes the string it is called on.
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), dis, 1), QString(source).replace(QStringLiteral("%n"), QStringLiteral("1")));
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), dis, 2), QString(source).replace(QStringLiteral("%n"), QStringLiteral("2")));
}

// Opens the same dialog for defence and for attack and compares the heading and the warning in
// both languages. This covers what the rows above cannot: that the dialog itself asks for the
// right message and passes the right number.
void EnglishTest::defenceSpeaksOfDefenders()
{
    GameFixture game;
    // The nations must exist before a dialog can list their generals, so this comes before the
    // player's nation is chosen and before any TForm11 is built.
    Game().CreateKokka();
    Game().PlayerKokka = 0; // Wei, 5 generals
    // Provokes the warning by moving all generals over and confirming, then returns the text of
    // the warning. That only works when the player has more generals than the limit: here 5
    // against 1 in defence and 5 against 4 in attack.
    const auto tooManyMessage = [](TForm11& dialog) {
        dialog.IncAllBtn->click();
        ModalDriver driver;
        QString text;
        // The answer has to be arranged before the click, because the click does not return while
        // the message box is open.
        driver.Expect(AcceptMessageBox(QStringLiteral("InformBox"), text));
        dialog.okbtn->click();
        return text;
    };
    ApplyLanguage(Language::English);
    {
        // The last argument is the number of defenders to choose and shows up in the heading. Both
        // English dialogs live in this inner scope and are gone before the language changes.
        TForm11 defence(Game(), 1, true, 1);
        QCOMPARE(defence.DstLabel->text(), QStringLiteral("Choose 1 defender"));
        QCOMPARE(tooManyMessage(defence), QStringLiteral("Too many defenders. You must choose exactly 1 defender."));
        TForm11 attack(Game(), 2, false, 0); // Shu has 4 generals
        QCOMPARE(attack.DstLabel->text(), QStringLiteral("Choose up to 4 generals"));
        QCOMPARE(tooManyMessage(attack), QStringLiteral("Too many generals. You may send at most 4."));
    }
    // In Japanese both modes say the same, as the game always has.
    ApplyLanguage(Language::Japanese);
    // Built anew after the switch, with the same arguments as the English defence dialog, so the
    // two differ only in language.
    TForm11 defence(Game(), 1, true, 1);
    QCOMPARE(defence.DstLabel->text(), QStringLiteral("迎撃武将を1名選択"));
    QCOMPARE(tooManyMessage(defence), QStringLiteral("武将数が多すぎます。出兵する武将を 1 名以内で選択してください。"));
}

// Each row pins one term to its agreed English wording. The English text doubles as the row's
// name, so a failure shows the term at once.
void EnglishTest::glossaryTerms_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    const auto row = [](const char* context, const char* source, const char* english) {
        QTest::newRow(english) << QString::fromUtf8(context) << QString::fromUtf8(source) << QString::fromUtf8(english);
    };
    row("TForm5", "国選択", "Your Kingdom");
    row("TForm1", "%1ｶ国", "%1 prov.");
    row("TFrmBtl", "武運 >>", "Luck >>");
    row("TFrmBtl", "命数", "Fate");
    row("TFrmBtl", "兵力", "Troops");
    // Buttons keep the Japanese access key in brackets, so Z and X work the same in both
    // languages.
    row("TFrmBtl", "布陣(&Z)", "Deploy (&Z)");
    row("TFrmBtl", "出陣(&X)", "Sortie (&X)");
    row("BattleTexts", "一騎討", "Single Combat");
    row("BattleTexts", "討伐", "Reprisal");
    row("BattleTexts", "火計", "Fire Attack");
    row("BattleReport", "勝敗  将器  名称", "Result   Lv Name");
    row("TForm10", "決定", "OK");
    row("TForm11", "決定(&Z)", "OK (&Z)");
    row("TForm11", "再考(&X)", "Back (&X)");
    row("TfrmSelect", "下知", "Send");
    // Menu items take an access key from the English word instead, so the letter may change: S
    // becomes N here.
    row("TForm1", "創業(&S)", "&New Campaign…");
    row("TForm1", "続きから(&R)", "&Resume");
    // The key moves from T to S; manualsKeepInStep looks for the matching "Alt+F, T" and "Alt+F,
    // S" in the two manuals.
    row("TForm1", "戦績(&T)", "&Statistics");
    row("TForm1", "終了(&C)", "&Quit");
    row("TForm1", "目次(&I)", "&Contents");
    row("TForm1", "言語 / Language", "Language / 言語");
    row("BattleTexts", "両軍撤退", "Both withdraw");
    row("TForm1", "曹操", "Cao Cao");
    row("TForm1", "孫権", "Sun Quan");
    row("TForm1", "劉備", "Liu Bei");
    row("TFrmBtl", "君主", "Ruler");
}

// Asks the running program, not the .ts file, and gives no disambiguation.
void EnglishTest::glossaryTerms()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);
    GameFixture game;
    ApplyLanguage(Language::English);
    QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), english);
}

void EnglishTest::replacedWordsAppearNowhere()
{
    // The words the glossary replaced are gone from every English text:
    // the translation and the manual.
    static const QRegularExpression replaced(
        QStringLiteral("\\b(Value|Men|Punish|Decide|Order)\\b|&Index|&Close|\\b[Nn]ations?\\b|!!|\\.\\.\\.\\.|―"));
    // The pattern is case-sensitive and, for the plain words, bound to whole words: "Order" is
    // caught but "order" is not, and "Men" is not found inside "Mention". Of "nation" all four
    // spellings with N or n, singular or plural, are caught.
    QStringList found;
    for (const auto& [key, translations] : ReadTranslations(TsFile))
        for (const Translation& t : translations)
            for (const QString& text : t.Forms.isEmpty() ? QStringList{t.Text} : t.Forms)
                if (const auto match = replaced.match(text); match.hasMatch())
                    found << QStringLiteral("%1 \"%2\": %3").arg(key.first, text, match.captured());
    const QString manual = EnglishManualText();
    // An unreadable manual comes back empty, and an empty text holds no replaced word. This line
    // keeps the search below from passing on nothing.
    QVERIFY(manual.contains(QStringLiteral("Aim of the game")));
    for (auto it = replaced.globalMatch(manual); it.hasNext();)
        found << QStringLiteral("manual: ") + it.next().captured();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // The manual speaks the same words as the game.
    for (const char* term : {"kingdom", "province", "luck number", "fate number", "troops", "Deploy", "Sortie",
                             "Single Combat", "duel", "Reprisal", "Fire Attack", "Result", "OK", "Back", "Send",
                             "New Campaign", "Resume", "Statistics", "Quit", "Both withdraw", "Cao Cao"})
        QVERIFY2(manual.contains(QString::fromUtf8(term)), term);
}

// Follows the language through the settings: Japanese while nothing is saved, then English from
// memory, then English again after the file has been read anew.
void EnglishTest::firstStartIsJapanese()
{
    GameFixture game;
    QCOMPARE(LoadLanguage(), Language::Japanese);
    SaveLanguage(Language::English);
    QCOMPARE(LoadLanguage(), Language::English);
    // Remembered in the settings file: read afresh, it is still English.
    QVERIFY(QFile::exists(GameSettings().FilePath()));
    // Reads the file again, so the next check depends on what was written and not on the value
    // still held in memory.
    GameSettings().Load();
    QCOMPARE(LoadLanguage(), Language::English);
    // The fixture's settings must lie outside the user's own .config directory, so that saving
    // English above has not touched a player's settings there.
    QVERIFY(!GameSettings().FilePath().startsWith(QDir::homePath() + QStringLiteral("/.config")));
}

// Collects Japanese texts from three places into one list: the modal windows just before the
// player answers them, the information box through InfoScanner, and the main window before every
// turn and after the last. The list is judged once, after the campaign.
void EnglishTest::wholeCampaignInEnglishShowsNoJapanese()
{
    GameFixture game(3, 1000.0);
    ApplyLanguage(Language::English);
    // The language was set by a call and not through the menu, yet the menu must show it as
    // chosen.
    QVERIFY(Form1->findChild<QAction*>(QStringLiteral("English1"))->isChecked());
    // Declared before the player and the scanner, since both write to it by reference.
    QStringList japanese;
    ScriptedPlayer player(3);
    player.BeforeAnswer = [&japanese](QWidget* modal) { japanese << JapaneseTexts(modal); };
    InfoScanner scanner(japanese);
    frmwait->installEventFilter(&scanner);
    japanese << JapaneseOutsideLanguageChoice(Form1);
    player.NewGame(0);
    int turns = 0;
    // The limit of 400 turns turns a campaign that never ends into a failed check below instead of
    // a test that hangs.
    while (turns < 400) {
        ++turns;
        japanese << JapaneseOutsideLanguageChoice(Form1);
        if (!player.PlayTurn())
            break;
    }
    japanese << JapaneseOutsideLanguageChoice(Form1);
    frmwait->removeEventFilter(&scanner);
    // These three checks come before the list is judged: an empty list proves little if the
    // campaign broke off early, showed no battle or went against the player's own checks.
    QVERIFY2(Game().NotPlaying, "the campaign did not end");
    QVERIFY2(player.BattleWindowsSeen > 0, "no battle was shown");
    QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
    // The main window is scanned every turn, so a single leftover text would otherwise be reported
    // once for each of them.
    japanese.removeDuplicates();
    QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(QLatin1Char('\n'))));
}

// Records the state of a running campaign, switches to English through the menu, compares, plays
// on and switches back. The recorded nations and generals show that the campaign was kept; the
// labels, the menu title and the open manual show that the texts were redrawn.
void EnglishTest::switchingDuringACampaignKeepsItAndRedraws()
{
    GameFixture game(5, 1000.0);
    ScriptedPlayer player(5);
    player.NewGame(1);
    QVERIFY(player.PlayTurn());
    QVERIFY(player.PlayTurn());
    // Kept to compare with after the return to Japanese, together with the menu's and the manual's
    // titles.
    const QString japaneseTitle = Form1->Label10->text();
    const QString japaneseMenu = Form1->File1->title();
    // The manual is open while the language changes.
    Form1->Contents1->trigger();
    auto* help = Form1->findChild<HelpViewer*>(QStringLiteral("HelpViewer"));
    QVERIFY(help && help->isVisible());
    const QString japaneseHelpTitle = help->windowTitle();

    // Plain pointers that own nothing. Comparing them after the switch shows that the nations are
    // still the same objects, not new ones with equal values.
    const TKokka* nations[3] = {Game().Kokka[0].get(), Game().Kokka[1].get(), Game().Kokka[2].get()};
    std::vector<std::vector<std::string>> generals(3);
    int countries[3];
    for (int n = 0; n < 3; ++n) {
        countries[n] = Game().Kokka[n]->Country;
        for (int i = 0; i < Game().Kokka[n]->BushouCount(); ++i)
            generals[n].push_back(Game().Kokka[n]->GetBushou(i)->Name);
    }

    auto* english = Form1->findChild<QAction*>(QStringLiteral("English1"));
    auto* japanese = Form1->findChild<QAction*>(QStringLiteral("Japanese1"));
    QVERIFY(english && japanese && japanese->isChecked());
    // Uses the menu item and not ApplyLanguage, so the saved choice and the tick marks are checked
    // along with the texts.
    english->trigger();

    QVERIFY(english->isChecked() && !japanese->isChecked());
    QCOMPARE(LoadLanguage(), Language::English);
    QVERIFY(!Game().NotPlaying);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(Game().Kokka[n].get(), nations[n]);
        QCOMPARE(Game().Kokka[n]->Country, countries[n]);
        // The number of generals is compared before their names, so the index into the recorded
        // names stays within range.
        QCOMPARE(Game().Kokka[n]->BushouCount(), static_cast<int>(generals[n].size()));
        for (int i = 0; i < Game().Kokka[n]->BushouCount(); ++i)
            QCOMPARE(Game().Kokka[n]->GetBushou(i)->Name, generals[n][static_cast<std::size_t>(i)]);
    }
    QCOMPARE(Form1->Label10->text(), QStringLiteral("The Realm"));
    // The number comes from before the switch: with 5 provinces recorded the label must read "5
    // prov.", so a label that was translated but lost its value fails too.
    QCOMPARE(Form1->Country2->text(), QStringLiteral("%1 prov.").arg(countries[1]));
    QCOMPARE(Form1->File1->title(), QStringLiteral("&File"));
    QVERIFY(Form1->Panel1->isVisible());
    QVERIFY2(JapaneseOutsideLanguageChoice(Form1).isEmpty(),
             qPrintable(JapaneseOutsideLanguageChoice(Form1).join(QLatin1Char('\n'))));
    // The manual was opened in Japanese, so this window has to change its captions and load the
    // other text while it stays open.
    QVERIFY2(JapaneseTexts(help).isEmpty(), qPrintable(JapaneseTexts(help).join(QLatin1Char('\n'))));
    QVERIFY(help->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("Aim of the game")));

    // The campaign goes on in English, and back in Japanese every text is
    // the game's own again.
    player.PlayTurn();
    japanese->trigger();
    QCOMPARE(LoadLanguage(), Language::Japanese);
    QCOMPARE(Form1->Label10->text(), japaneseTitle);
    // Reads the number afresh, because the turn played in between may have changed it; the
    // recorded one may no longer hold.
    QCOMPARE(Form1->Country2->text(), QStringLiteral("%1ｶ国").arg(Game().Kokka[1]->Country));
    QCOMPARE(Form1->File1->title(), japaneseMenu);
    QCOMPARE(help->windowTitle(), japaneseHelpTitle);
}

// Compares the two manuals by their raw markup: the section anchors and the number of table rows
// must agree, and certain keys and paths must appear in both.
void EnglishTest::manualsKeepInStep()
{
    const QString japanese = ReadText(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/Korvantis.hlp"));
    const QString english = ReadText(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/Korvantis-en.hlp"));
    QVERIFY(!japanese.isEmpty() && !english.isEmpty());
    // The same sections, and tables of the same length section by section.
    static const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\">"));
    // Returns the anchor names in order and, for each, the number of "<tr>" tags up to the next
    // anchor. Anchors a and b with two rows after a and none after b give {a, b} and {2, 0}. A row
    // tag with attributes is not counted.
    const auto sections = [](const QString& html) {
        QStringList names;
        QList<int> rows;
        for (auto it = anchor.globalMatch(html); it.hasNext();) {
            const auto match = it.next();
            names << match.captured(1);
            // The search starts behind the current anchor, so it finds the next one and not
            // itself. After the last anchor it gives a negative result, and the -1 below then
            // takes the rest of the text.
            const qsizetype end = html.indexOf(QStringLiteral("<a name="), match.capturedEnd());
            rows << html.mid(match.capturedEnd(), end < 0 ? -1 : end - match.capturedEnd()).count(QStringLiteral("<tr>"));
        }
        return std::pair{names, rows};
    };
    const auto [englishNames, englishRows] = sections(english);
    const auto [japaneseNames, japaneseRows] = sections(japanese);
    // The names are compared first: only when they agree in number and order do the row counts
    // below belong to the same sections.
    QCOMPARE(englishNames, japaneseNames);
    QCOMPARE(englishRows, japaneseRows);
    // Both name every menu item's keys, the help window's keys and where the files live.
    for (const char* text : {"Alt+F, R", "Alt+O, V", "Alt+O, P", "Alt+R", "Alt+C", "Alt+B", "F1",
                             "~/.config/Korvantis/settings.ini", "~/.local/share/Korvantis/autosave.dat",
                             "%APPDATA%\\Korvantis\\"})
        QVERIFY2(japanese.contains(QString::fromUtf8(text)) && english.contains(QString::fromUtf8(text)), text);
    // Access keys that differ by language, and the menu named in both.
    QVERIFY(japanese.contains(QStringLiteral("Alt+F, T")) && english.contains(QStringLiteral("Alt+F, S")));
    // The caption puts the language in use first, the same two forms that glossaryTerms pairs up.
    QVERIFY(japanese.contains(QStringLiteral("言語 / Language")) && english.contains(QStringLiteral("Language / 言語")));
}

// The .moc file is included because EnglishTest is declared with Q_OBJECT in a source file.
// InfoScanner only overrides a virtual method and needs no Q_OBJECT.
QTEST_MAIN(EnglishTest)
#include "test_english.moc"

