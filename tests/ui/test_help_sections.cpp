// F1 opens the manual at the section about the window it was pressed in, in
// the player's language; a message box leads to the section of the window
// that asked.
#include "battle/frmbtl.h"
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/language.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// The section a player looking at each window wants.
const QMap<QString, QString> Expected = {
    {QStringLiteral("Form1"), QStringLiteral("context-1")}, {QStringLiteral("TForm5"), QStringLiteral("start")},
    {QStringLiteral("TForm4"), QStringLiteral("start")},    {QStringLiteral("TForm10"), QStringLiteral("select")},
    {QStringLiteral("TForm11"), QStringLiteral("select")},  {QStringLiteral("FrmBtl"), QStringLiteral("battle")},
    {QStringLiteral("TfrmSelect"), QStringLiteral("battle")}, {QStringLiteral("TfrmKekka"), QStringLiteral("result")},
    {QStringLiteral("Form8"), QStringLiteral("turn")},      {QStringLiteral("TForm6"), QStringLiteral("aim")},
    {QStringLiteral("TForm7"), QStringLiteral("aim")},      {QStringLiteral("AboutBox"), QStringLiteral("menu")},
    {QStringLiteral("FrmSenseki"), QStringLiteral("menu")},
};

// The heading that follows each anchor in a manual.
QMap<QString, QString> Headings(const QString& fileName)
{
    QFile file(ApplicationFolder() + fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(fileName));
    const QString html = QString::fromUtf8(file.readAll());
    QMap<QString, QString> headings;
    // Takes only an empty anchor directly before an h1 or h2 whose text holds no further tag. An
    // anchor aim before an h2 reading Aiming gives aim -> Aiming; a heading with a bold word
    // inside is passed over, and its anchor stays out of the map.
    static const QRegularExpression anchor(QStringLiteral("<a name=\"([^\"]+)\"></a>\\s*<h[12]>([^<]+)</h[12]>"));
    for (auto it = anchor.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // Trimmed like the block text in PressF1, or the two would not compare equal. A repeated
        // anchor keeps its last heading.
        headings.insert(match.captured(1), match.captured(2).trimmed());
    }
    return headings;
}

// Null until a viewer exists below Form1. A closed one can still be found, so callers also ask
// whether it is visible.
QWidget* Viewer() { return Form1->findChild<QWidget*>(QStringLiteral("HelpViewer")); }

// Presses F1 in the window and says where the manual opened: the anchor and
// whether the section's heading is in view; closes the manual again.
struct Opened {
    QString Anchor;
    QString HeadingInView;
};

Opened PressF1(QWidget* window, const QMap<QString, QString>& headings)
{
    QTest::keyClick(window, Qt::Key_F1);
    Opened opened;
    QWidget* viewer = Viewer();
    if (!viewer || !viewer->isVisible())
        return opened;
    auto* browser = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"));
    opened.Anchor = browser->source().fragment();
    // The scroll value is the document height at the viewport's upper edge, so both bounds compare
    // directly with block rectangles. With a value of 300 and a viewport 400 high, a heading from
    // 690 to 720 is in view and one starting at 700 is not.
    const int top = browser->verticalScrollBar()->value();
    const int bottom = top + browser->viewport()->height();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = browser->document()->documentLayout()->blockBoundingRect(block);
        // An anchor without a heading gives an empty string here. Blank blocks may match it, but
        // they store empty text, so the section still counts as not in view.
        if (block.text().trimmed() == headings.value(opened.Anchor) && rect.bottom() > top && rect.top() < bottom)
            opened.HeadingInView = block.text().trimmed();
    }
    // A viewer left open would pass the visibility check for the next window even if its F1 did
    // nothing.
    viewer->close();
    return opened;
}

// Climbs from asker to asker until a listed window or one without a parent: an unlisted box over
// FrmBtl gives "battle". No table entry holds "?", so an unknown window shows up as a mismatch.
QString ExpectedFor(const QWidget* window)
{
    // A message box: the section of the window that asked.
    if (!Expected.contains(window->objectName()) && window->parentWidget())
        return ExpectedFor(window->parentWidget()->window());
    return Expected.value(window->objectName(), QStringLiteral("?"));
}

} // namespace

class HelpSectionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    // A failed QCOMPARE leaves the test function at once, so the language is put back here and not
    // at the end of the test.
    void cleanup() { ApplyLanguage(Language::Japanese); }
    void F1OpensTheSectionOfTheWindow_data();
    void F1OpensTheSectionOfTheWindow();
    void TheContentsItemStillOpensTheTop();
};

void HelpSectionTest::F1OpensTheSectionOfTheWindow_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("日本語") << false;
    QTest::newRow("English") << true;
}

void HelpSectionTest::F1OpensTheSectionOfTheWindow()
{
    QFETCH(bool, english);
    ApplyLanguage(english ? Language::English : Language::Japanese);
    const QMap<QString, QString> headings = Headings(HelpFileName());
    QCOMPARE(HelpFileName(), english ? QStringLiteral("Korvantis-en.hlp") : QStringLiteral("Korvantis.hlp"));
    QVERIFY(headings.size() >= 10);

    GameFixture game(11, InstantClockSpeed);
    QVERIFY(ActivateWindow(Form1));
    QStringList wrong;
    QMap<QString, QString> seen; // window -> anchor
    // Runs inside callbacks, where QVERIFY would leave only the lambda, so mismatches are gathered
    // for the end. Only the first window of each name is pressed; a later box of the same name is
    // passed over even if another window asked.
    const auto check = [&](QWidget* window) {
        const QString name = window->objectName();
        if (seen.contains(name))
            return;
        const Opened opened = PressF1(window, headings);
        seen.insert(name, opened.Anchor);
        const QString expected = ExpectedFor(window);
        if (opened.Anchor != expected || opened.HeadingInView.isEmpty())
            wrong << QStringLiteral("%1: opened at \"%2\" (heading in view: \"%3\"), expected \"%4\"")
                         .arg(name, opened.Anchor, opened.HeadingInView, expected);
    };

    check(Form1);
    {
        ModalDriver driver;
        driver.Expect([&](QWidget* modal) -> std::function<void()> {
            // The outer lambda's parameter is gone when the inner one runs, so modal is copied;
            // the other captures are locals that outlive the driver.
            return [&, modal] {
                check(modal);
                QTest::keyClick(modal, Qt::Key_Escape);
            };
        });
        Form1->About1->trigger();
    }
    ScriptedPlayer player(11);
    player.ReportRate = 0.5;
    player.MistakeRate = 0.5;
    player.BeforeAnswer = check;
    player.NewGame(0);
    for (int turn = 0; turn < 4 && player.PlayTurn(); ++turn) {
    }
    // The list of mismatches knows only windows that came up, so one that never appeared has to be
    // caught here. InformBox is not in the table and goes by its parent.
    for (const char* name : {"Form1", "AboutBox", "TForm5", "TForm10", "TForm11", "FrmBtl", "TfrmKekka", "InformBox"})
        QVERIFY2(seen.contains(QLatin1String(name)), name);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void HelpSectionTest::TheContentsItemStillOpensTheTop()
{
    GameFixture game(2, InstantClockSpeed);
    QVERIFY(ActivateWindow(Form1));
    Form1->Contents1->trigger();
    QWidget* viewer = Viewer();
    QVERIFY(viewer && viewer->isVisible());
    auto* browser = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"));
    // The same anchor that F1 in the main window leads to.
    QCOMPARE(browser->source().fragment(), QStringLiteral("context-1"));
    // The title's margin above the anchor may stay out of view.
    QVERIFY(browser->verticalScrollBar()->value() < 50);
    viewer->close();
}

QTEST_MAIN(HelpSectionTest)
#include "test_help_sections.moc"
