// The language table drives the language menu, the translator, the manual
// and the faces; a designed style sheet becomes each language's; every
// language's translation, manual and fonts are there to be built, installed
// and packaged.
#include "campaign/aboutbox.h"
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/fonts.h"
#include "platform/language.h"
#include "platform/languagefonts.h"
#include "platform/languages.h"
#include "support/gamefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Read afresh on each call, in menu order, which the first test compares with the order of the
// table.
QList<QAction*> LanguageItems() { return Form1->findChild<QMenu*>(QStringLiteral("Language1"))->actions(); }

// Joins the names of all checked items, so comparing with one name also proves that no other is
// checked: two would give "Japanese1 English1", none an empty string.
QString CheckedItem()
{
    QString checked;
    for (const QAction* item : LanguageItems())
        if (item->isChecked())
            checked += item->objectName() + QLatin1Char(' ');
    return checked.trimmed();
}

// The style sheets of a window and its children, by object name.
QMap<QString, QString> Sheets(const QWidget* window)
{
    // Widgets without a sheet are left out, except the window itself, which is entered last even
    // when its sheet is empty. Widgets that share an object name share one entry, and the later
    // one replaces the earlier.
    QMap<QString, QString> sheets;
    for (const QWidget* widget : window->findChildren<QWidget*>())
        if (!widget->styleSheet().isEmpty())
            sheets.insert(widget->objectName(), widget->styleSheet());
    sheets.insert(window->objectName(), window->styleSheet());
    return sheets;
}

// Presses F1 in the main window; the manual's text as shown, then closed.
QString ManualOpenedByF1()
{
    // Gives an empty string when no viewer is shown. Visibility is tested as well as existence,
    // because a viewer closed earlier can still be a child of Form1. The text is copied before the
    // viewer closes.
    QTest::keyClick(Form1, Qt::Key_F1);
    QWidget* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer"));
    if (!viewer || !viewer->isVisible())
        return {};
    const QString text = viewer->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->toPlainText();
    viewer->close();
    return text;
}

QStringList PackageList()
{
    // The list comes from the build folder, one entry a line, such as "font " or "runtime
    // resources/" followed by a file name. If it cannot be opened the result is empty, and the
    // caller reports that as a failure of its own.
    QFile file(QStringLiteral(KORVANTIS_BINARY_DIR "/korvantis-package-files.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A language of made-up faces, so that no installed stand-in replaces them.
TLanguageRow TestLanguage()
{
    // Fills just the code, the faces and the sizes, which is what the style sheet cases need; the
    // names, manual and translation stay empty.
    TLanguageRow row;
    row.Code = QStringLiteral("xx");
    row.Fonts.Serif = {QStringLiteral("Test Serif")};
    row.Fonts.ProportionalSerif = {QStringLiteral("Test PSerif")};
    row.Fonts.Gothic = {QStringLiteral("Test Sans")};
    row.Fonts.ListMono = {QStringLiteral("Test Mono")};
    // The size for lists that have no entry of their own in Sizes; "Form/narrowList" below has one
    // and gets 11 instead of 12.
    row.Fonts.ListSize = 12;
    row.Fonts.Sizes = {{QStringLiteral("Form/small"), 28}, {QStringLiteral("Form/plain"), 13},
                       {QStringLiteral("Form/narrowList"), 11}, {QStringLiteral("Form"), 14}};
    return row;
}

} // namespace

// The language in use belongs to the whole process, so a case that switches it would affect the
// next one. Each _data slot supplies the rows for the slot of the same name.
class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first case, so the cases that build no GameFixture also find the
    // application prepared.
    void initTestCase() { InitializeTestApplication(); }
    // Qt Test calls this after each case, even a failed one, so the next one starts in Japanese.
    void cleanup() { ApplyLanguage(Language::Japanese); }

    void theMenuHasOneItemPerLanguageNamedInItself();
    void choosingAnItemSwitchesAndIsKept();
    void switchingSetsTheFacesAndTheManualAgain();
    void anOpenDialogTakesTheNewFaces();
    void designedSheetsBecomeTheLanguages_data();
    void designedSheetsBecomeTheLanguages();
    void brokenTablesAreRefused_data();
    void brokenTablesAreRefused();
    void everyLanguageHasItsTranslationManualAndFonts();
    void noTranslationNamesAFace();
    void everySizeNamesAWidgetOfAForm();
    void theSystemsLocaleChoosesTheFirstLanguage_data();
    void theSystemsLocaleChoosesTheFirstLanguage();
};

void LanguagesTest::theMenuHasOneItemPerLanguageNamedInItself()
{
    GameFixture game;
    const std::vector<TLanguageRow>& table = LanguageTable();
    QVERIFY(table.size() >= 2);
    // The first row must be Japanese and carry no translation: its texts are the ones written in
    // the program, and it is the language fallen back to.
    QCOMPARE(table.front().Code, Language::Japanese.Code());
    QVERIFY(table.front().Translation.isEmpty());
    const QList<QAction*> items = LanguageItems();
    QCOMPARE(items.size(), static_cast<qsizetype>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        QAction* item = items[static_cast<qsizetype>(i)];
        QCOMPARE(item->text(), table[i].OwnName);
        // The menu items take their object names from the table's Name with a 1 added, Japanese
        // giving "Japanese1". The other cases find the items by this rule.
        QCOMPARE(item->objectName(), table[i].Name + QLatin1Char('1'));
        QVERIFY(item->isCheckable());
    }
    // The game's own captions, whatever the language.
    QCOMPARE(items[0]->text(), QStringLiteral("日本語"));
    QCOMPARE(FindLanguage(QStringLiteral("en"))->OwnName, QStringLiteral("English"));
    QCOMPARE(FindLanguage(QStringLiteral("zh_CN"))->OwnName, QStringLiteral("简体中文"));
    QCOMPARE(FindLanguage(QStringLiteral("zh_TW"))->OwnName, QStringLiteral("繁體中文"));
    QCOMPARE(CheckedItem(), QStringLiteral("Japanese1"));
}

void LanguagesTest::choosingAnItemSwitchesAndIsKept()
{
    GameFixture game;
    // Every language in turn, then back to the first: exactly one item is
    // checked, and it is the language in use and the one kept.
    std::vector<TLanguageRow> order = LanguageTable();
    // Ending on the first language tests a real switch to it; at the start of the loop it is
    // already in use.
    order.push_back(LanguageTable().front());
    for (const TLanguageRow& row : order) {
        Form1->findChild<QAction*>(row.Name + QLatin1Char('1'))->trigger();
        QCOMPARE(CurrentLanguage().Code(), row.Code);
        QCOMPARE(CheckedItem(), row.Name + QLatin1Char('1'));
        // Reads the kept choice back, which shows that it was stored at the switch and not only
        // applied.
        QCOMPARE(LoadLanguage().Code(), row.Code);
        QCOMPARE(HelpFileName(), row.Manual);
    }
    // A code no longer in the table starts the game in its own language.
    ApplyLanguage(Language(QStringLiteral("tlh")));
    QCOMPARE(CurrentLanguage(), Language::Japanese);
}

void LanguagesTest::switchingSetsTheFacesAndTheManualAgain()
{
    GameFixture game;
    QVERIFY(ActivateWindow(Form1));
    // The manual is opened before the sheets are recorded, so that its viewer is already among
    // Form1's children. Created later, it would add entries and the comparison after switching
    // back would fail.
    const QString japaneseManual = ManualOpenedByF1();
    QVERIFY(!japaneseManual.isEmpty());
    const QMap<QString, QString> japanese = Sheets(Form1); // the manual's too

    Form1->findChild<QAction*>(QStringLiteral("English1"))->trigger();
    // The faces and sizes of the English row, on the forms' own sheets.
    QCOMPARE(Form1->Label7->styleSheet(), QStringLiteral("color: red; font: bold 28px \"Liberation Serif\";"));
    QCOMPARE(Form1->Label10->styleSheet(), QStringLiteral("color: white; font: italic 21px \"Liberation Serif\";"));
    // A style sheet's font reaches font() only when the widget is polished, so this is forced
    // before the face and size are read.
    Form1->Label7->ensurePolished();
    QCOMPARE(Form1->Label7->font().family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(Form1->Label7->font().pixelSize(), 28);
    const QString englishManual = ManualOpenedByF1();
    QVERIFY(englishManual.contains(QStringLiteral("Aim of the game")));

    // And back: every sheet as it was, and the Japanese manual.
    Form1->findChild<QAction*>(QStringLiteral("Japanese1"))->trigger();
    // Exact equality catches a switch that starts from the English sheet instead of the designed
    // one: the Japanese sizes could not be recovered from that.
    QCOMPARE(Sheets(Form1), japanese);
    QCOMPARE(ManualOpenedByF1(), japaneseManual);
    QVERIFY(!japaneseManual.contains(QStringLiteral("Aim of the game")));
}

void LanguagesTest::anOpenDialogTakesTheNewFaces()
{
    GameFixture game;
    // The box stays open through both switches, so its sheets must change in place and not merely
    // when a new box is built.
    TAboutBox box;
    box.show();
    const QMap<QString, QString> japanese = Sheets(&box);
    QVERIFY(!japanese.isEmpty());
    ApplyLanguage(Language::English);
    const QMap<QString, QString> english = Sheets(&box);
    // The same widgets must carry a sheet in both languages; one gained or lost in the switch
    // would change the keys.
    QCOMPARE(english.keys(), japanese.keys());
    // No sheet may keep a designed ＭＳ face or an IPA one, since either would mean that the switch
    // passed it by.
    for (const QString& sheet : english)
        QVERIFY2(!sheet.contains(QStringLiteral("ＭＳ")) && !sheet.contains(QStringLiteral("IPA")), qPrintable(sheet));
    QVERIFY(english.value(QStringLiteral("Version")).contains(QStringLiteral("Liberation Sans")));
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    ApplyLanguage(Language::Japanese);
    QCOMPARE(Sheets(&box), japanese);
}

void LanguagesTest::designedSheetsBecomeTheLanguages_data()
{
    // Each row gives a designed sheet, the place it belongs to ("Form" or "Form/widget"), whether
    // that is a list, and the sheet expected for TestLanguage.
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char* designed, const char* place, bool list, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(designed) << QString::fromUtf8(place) << list << QString::fromUtf8(expected);
    };
    // Three roles in one sheet, each name replaced by its own face. "Form/other" has no entry in
    // Sizes, so the 21px stays.
    row("each role its face",
        "color: blue; font: bold 21px \"ＭＳ Ｐ明朝\"; border: 1px \"ＭＳ 明朝\" \"ＭＳ Ｐゴシック\"", "Form/other", false,
        "color: blue; font: bold 21px \"Test PSerif\"; border: 1px \"Test Serif\" \"Test Sans\"");
    // The entry for "Form/small" replaces the designed 35px by 28px; weight and colour stay as
    // designed.
    row("a smaller size", "color: red; font: bold 35px \"ＭＳ 明朝\";", "Form/small", false,
        "color: red; font: bold 28px \"Test Serif\";");
    // The form's own size is looked up under its bare name, without a slash.
    row("the form itself", "font: 16px \"ＭＳ 明朝\";", "Form", false, "font: 14px \"Test Serif\";");
    // Only the pixel size inside the font declaration may change: the height stays 16px while the
    // font goes from 24px to 28px.
    row("only the font's size", "QLabel { height: 16px; font: 24px \"ＭＳ 明朝\"; }", "Form/small", false,
        "QLabel { height: 16px; font: 28px \"Test Serif\"; }");
    // A place with a size but no font in its sheet gets a whole font declaration added at the end,
    // in the serif face.
    row("a size where the form's font was", "color: black;", "Form/plain", false,
        "color: black; font: 13px \"Test Serif\";");
    // A list's font goes first inside the plain QListWidget rule; the ::item rule, whose selector
    // begins alike, must be left alone.
    row("a list rule", "QListWidget { background: white; } QListWidget::item { height: 16px; }", "Form/list", true,
        "QListWidget { font: 12px \"Test Mono\"; background: white; } QListWidget::item { height: 16px; }");
    // With only an ::item rule there is no place for the font, so a QListWidget rule is put in
    // front.
    row("a list without one", "QListWidget::item { height: 16px; }", "Form/list", true,
        "QListWidget { font: 12px \"Test Mono\"; } QListWidget::item { height: 16px; }");
    row("a narrower list", "QListWidget { background-color: white; }", "Form/narrowList", true,
        "QListWidget { font: 11px \"Test Mono\"; background-color: white; }");
    // No font, no size for the place and not a list: the sheet must come back unchanged.
    row("nothing to change", "color: navy;", "Form/other", false, "color: navy;");
}

void LanguagesTest::designedSheetsBecomeTheLanguages()
{
    QFETCH(QString, designed);
    QFETCH(QString, place);
    QFETCH(bool, list);
    QFETCH(QString, expected);
    // Every row is checked twice, first with the made-up language and then with the table's first
    // row. For that one even the list rows must gain no font rule.
    QCOMPARE(LanguageStyleSheet(designed, TestLanguage(), place, list), expected);
    // The game's own language leaves the design as it is, but for the
    // installed stand-ins of absent faces.
    QCOMPARE(LanguageStyleSheet(designed, LanguageTable().front(), place, list), ResolveFontFaces(designed));
}

void LanguagesTest::brokenTablesAreRefused_data()
{
    // The second column is the number of rows that must survive the reading, as one bad row does
    // not discard the good ones.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("rows");
    // Leaves out the list face and the sizes. The rows built from it are accepted, so both are
    // optional, while the three roles named here are required.
    const QByteArray fonts = R"("fonts": {"serif": ["S"], "proportionalSerif": ["P"], "gothic": ["G"]})";
    // Builds one row as JSON. The name comes from the code, "ja" giving "Nja"; an empty manual
    // makes the row a broken one.
    const auto language = [&fonts](const char* code, const char* manual) {
        return QByteArray(R"({"code": ")") + code + R"(", "name": "N)" + code + R"(", "ownName": "O", "manual": ")" + manual
               + R"(", )" + fonts + "}";
    };
    const auto table = [](const QByteArray& rows) { return "{\"languages\": [" + rows + "]}"; };
    QTest::newRow("not JSON") << QByteArray("{\"languages\": [") << 0;
    QTest::newRow("no languages") << QByteArray("{}") << 0;
    // The Japanese row is sound and is kept; only the row with the empty manual is refused, which
    // leaves 1.
    QTest::newRow("a row without a manual") << table(language("ja", "j.hlp") + ", " + language("en", "")) << 1;
    // Both rows are complete in themselves, and the repeated code alone brings the count down to
    // 1.
    QTest::newRow("a code twice") << table(language("ja", "j.hlp") + ", " + language("ja", "e.hlp")) << 1;
    QTest::newRow("a role without a face")
        << table(R"({"code": "ja", "name": "J", "ownName": "O", "manual": "m", "fonts": {"serif": ["S"]}})") << 0;
    // Starts from a sound row and inserts a size of 0 after the gothic face, so the zero is the
    // only reason for refusing it.
    QByteArray sizeOfNothing = language("ja", "j.hlp");
    sizeOfNothing.replace("\"gothic\": [\"G\"]", "\"gothic\": [\"G\"], \"sizes\": {\"F/w\": 0}");
    QTest::newRow("a size of nothing") << table(sizeOfNothing) << 0;
}

void LanguagesTest::brokenTablesAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(int, rows);
    QString error;
    QCOMPARE(static_cast<int>(ReadLanguageTable(json, &error).size()), rows);
    // An error is expected even where some rows were read, so a caller cannot judge by the count
    // alone.
    QVERIFY(!error.isEmpty());
    // The game's own table reads without a fault.
    QFile own(QStringLiteral(":/i18n/languages.json"));
    QVERIFY(own.open(QIODevice::ReadOnly));
    // The same error string is passed again while it still holds the message from the broken
    // table. The reader must therefore clear it on success, or the last check fails.
    QCOMPARE(ReadLanguageTable(own.readAll(), &error).size(), LanguageTable().size());
    QCOMPARE(error, QString());
}

void LanguagesTest::everyLanguageHasItsTranslationManualAndFonts()
{
    const QStringList package = PackageList();
    QVERIFY2(!package.isEmpty(), "no package file list in the build");
    // Faults are gathered and reported together at the end, so that one run names everything
    // absent for all languages.
    QStringList missing;
    for (const TLanguageRow& row : LanguageTable()) {
        if (!row.Translation.isEmpty()) {
            if (!QFile::exists(QStringLiteral(KORVANTIS_SOURCE_DIR "/translations/") + row.Translation))
                missing << row.Code + QStringLiteral(": translation source ") + row.Translation;
            // Loading alone is not enough: a compiled file that opens but holds no messages is
            // reported too.
            QTranslator translator;
            if (!translator.load(row.TranslationResource()) || translator.isEmpty())
                missing << row.Code + QStringLiteral(": compiled translation ") + row.TranslationResource();
        }
        // The manual is looked for in three places: among the sources, beside the game where the
        // program reads it, and in the package list.
        if (!QFile::exists(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources/") + row.Manual))
            missing << row.Code + QStringLiteral(": manual in resources/ ") + row.Manual;
        if (!QFile::exists(ApplicationFolder() + row.Manual))
            missing << row.Code + QStringLiteral(": manual beside the game ") + row.Manual;
        if (!package.contains(QStringLiteral("runtime resources/") + row.Manual))
            missing << row.Code + QStringLiteral(": manual in the package list ") + row.Manual;
        for (const QString& font : row.Fonts.WindowsFiles) {
            if (!package.contains(QStringLiteral("font ") + font))
                missing << row.Code + QStringLiteral(": font in the package list ") + font;
#ifdef Q_OS_WIN
            // On Windows the fonts are copies in a folder beside the program, under the name
            // BundledFontName gives; elsewhere the installed file is looked up instead.
            const QString copy = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/") + BundledFontName(font);
            if (!QFile::exists(copy))
                missing << row.Code + QStringLiteral(": font beside the tests ") + copy;
#else
            if (!QFile::exists(InstalledFontFile(font)))
                missing << row.Code + QStringLiteral(": font file ") + font;
#endif
        }
        // Each role has a face the text can be drawn in.
        for (const QStringList* faces : {&row.Fonts.Serif, &row.Fonts.ProportionalSerif, &row.Fonts.Gothic, &row.Fonts.ListMono})
            if (!faces->isEmpty() && std::none_of(faces->begin(), faces->end(), [](const QString& face) {
                    // One installed face is enough for a role, because the others in its list are
                    // alternatives. A role with an empty list is passed over.
                    return QFontDatabase::hasFamily(face);
                }))
                missing << row.Code + QStringLiteral(": no installed face of ") + faces->join(QStringLiteral(", "));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void LanguagesTest::noTranslationNamesAFace()
{
    // A translation carries words; the faces come from the table.
    QStringList faces;
    // Faces of all languages are gathered first, so each translation is searched for the other
    // languages' faces as well as its own.
    for (const TLanguageRow& row : LanguageTable())
        faces << row.Fonts.Serif << row.Fonts.ProportionalSerif << row.Fonts.Gothic << row.Fonts.ListMono;
    faces.removeDuplicates();
    for (const TLanguageRow& row : LanguageTable()) {
        if (row.Translation.isEmpty())
            continue;
        QFile file(QStringLiteral(KORVANTIS_SOURCE_DIR "/translations/") + row.Translation);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The whole file is searched as plain text, so a face in a source string is found as well
        // as one in a translation.
        const QString ts = QString::fromUtf8(file.readAll());
        for (const QString& face : faces)
            QVERIFY2(!ts.contains(face), qPrintable(row.Translation + QStringLiteral(" names ") + face));
        // Finds a font declaration with a pixel size, such as "font: bold 21px", even when its
        // face is not in the table. It cannot run past a semicolon or a tag, so a size further on
        // is not mistaken for the font's.
        static const QRegularExpression sheetFont(QStringLiteral("font:[^;<]*\\d+px"));
        QVERIFY2(!ts.contains(sheetFont), qPrintable(row.Translation + QStringLiteral(": ") + sheetFont.match(ts).captured()));
    }
}

void LanguagesTest::everySizeNamesAWidgetOfAForm()
{
    // "Form" and "Form/widget" of every designed form: a renamed widget
    // would otherwise lose its size without a word.
    QSet<QString> places{QStringLiteral("AdviceStrip")}; // made in code
    for (const QFileInfo& ui : QDir(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources")).entryInfoList({QStringLiteral("*.ui")})) {
        QFile file(ui.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Declared inside the loop over files, so each .ui file starts without a form name and its
        // first widget supplies it.
        QString form;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("widget"))
                continue;
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            if (form.isEmpty())
                form = name;
            // A form F with a child w gives the places "F" and "F/w", the same keys that the Sizes
            // of a language use.
            places.insert(name == form ? form : form + QLatin1Char('/') + name);
        }
    }
    // The test goes one way: every size needs a place, but a widget without a size of its own is
    // no fault.
    QStringList unknown;
    for (const TLanguageRow& row : LanguageTable())
        for (auto it = row.Fonts.Sizes.cbegin(); it != row.Fonts.Sizes.cend(); ++it)
            if (!places.contains(it.key()))
                unknown << row.Code + QStringLiteral(": ") + it.key();
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));
}

void LanguagesTest::theSystemsLocaleChoosesTheFirstLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    // The locale also serves as the row's name, so a failure shows which one went wrong.
    const auto row = [](const char* locale, const char* code) {
        QTest::newRow(locale) << QString::fromLatin1(locale) << QString::fromLatin1(code);
    };
    row("ja_JP", "ja");
    row("en_US", "en");
    // The region does not matter for English; en_GB gives the same row as en_US.
    row("en_GB", "en");
    row("zh_CN", "zh_CN");
    row("zh_SG", "zh_CN");
    // Chinese with neither script nor region counts as simplified.
    row("zh", "zh_CN");
    row("zh_Hans_HK", "zh_CN"); // the script decides before the region
    row("zh_TW", "zh_TW");
    row("zh_HK", "zh_TW");
    row("zh_MO", "zh_TW");
    // The opposite of the row for zh_Hans_HK: here the traditional script wins over a region that
    // alone would give zh_CN.
    row("zh_Hant_CN", "zh_TW");
    // Languages without a row in the table, and the plain C locale below, fall back to the game's
    // own Japanese.
    row("ko_KR", "ja");
    row("de_DE", "ja");
    row("C", "ja");
}

void LanguagesTest::theSystemsLocaleChoosesTheFirstLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(LanguageOfLocale(QLocale(locale)).Code(), code);
}

QTEST_MAIN(LanguagesTest)
#include "test_languages.moc"
