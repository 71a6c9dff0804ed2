/*
 * Drives the main window's commands and the campaign's dialogs, and compares the texts, counts and
 * game state that result. A modal window holds up the call that opens it, so each case first gives
 * the ModalDriver a handler, then triggers the action, and checks after the call has returned.
 * Handlers copy what a window shows into local variables and then close it. Game(), Form1 and the
 * other windows are shared by the whole program, so each case builds a new GameFixture before
 * touching them.
 */
#include "campaign/autosave.h"
#include "campaign/form8.h"
#include "campaign/mainwindow.h"
#include "presentation/imgfrm.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

// Answers the nation choice by marking one nation and pressing 創業.
ModalDriver::Handler ChooseNation(int kokkaNo)
{
    // Returns an empty function for any window but the nation choice. The buttons are numbered
    // from 0 like PlayerKokka, so ChooseNation(2) marks "rdo2" and the player becomes nation 2.
    return [kokkaNo](QWidget* modal) -> std::function<void()> {
        if (modal->objectName() != QStringLiteral("TForm5"))
            return {};
        return [modal, kokkaNo] {
            Child<QRadioButton>(modal, QStringLiteral("rdo%1").arg(kokkaNo))->setChecked(true);
            Child<QAbstractButton>(modal, QStringLiteral("Button1"))->click();
        };
    };
}

// The panel's labels are numbered from 1 while the nations are numbered from 0. Each entry joins a
// nation's countries and generals, such as "8ｶ国 5将".
QStringList PanelTexts()
{
    QStringList texts;
    for (int n = 1; n <= 3; ++n)
        texts << Form1->findChild<QLabel*>(QStringLiteral("Country%1").arg(n))->text() + QLatin1Char(' ')
                     + Form1->findChild<QLabel*>(QStringLiteral("Bushou%1").arg(n))->text();
    return texts;
}

// Copies the texts out, so that they can still be compared after the list's window has closed.
QStringList Lines(QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

// Each case has its own driver, so the counts of answered windows start at zero and can be
// compared exactly.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void NewGameAsksOnlyDuringACampaign()
    {
        GameFixture game;
        Form1->show();
        ModalDriver driver;
        // The fixture starts with no campaign, and the panel is hidden until one is founded.
        QVERIFY(Game().NotPlaying);
        QVERIFY(!Form1->Panel1->isVisible());

        driver.Expect(ChooseNation(2));
        Form1->S1->trigger();
        // One answer means that the nation choice came up at once, with no question before it.
        QCOMPARE(driver.Answered(), 1);
        QVERIFY(!Game().NotPlaying);
        QCOMPARE(Game().PlayerKokka, 2);
        QVERIFY(Form1->Panel1->isVisible());
        QCOMPARE(PanelTexts(), (QStringList{"8ｶ国 5将", "4ｶ国 5将", "3ｶ国 4将"}));
        QCOMPARE(Form1->Bar1->value(), 8);
        QCOMPARE(Form1->Bar3->value(), 3);

        // "いいえ" leaves the running campaign untouched.
        Game().Kokka[0]->Country = 2;
        // The 2 just set serves as a mark: it must survive No, and be back at the initial 8 after
        // Yes.
        Form1->RefreshPanel();
        // Only the confirmation gets a handler, because No must end the command before the nation
        // choice opens. The count rises by one, from 1 to 2.
        driver.Expect(ClickIn(QStringLiteral("ConfirmBox"), QStringLiteral("No")));
        Form1->S1->trigger();
        QCOMPARE(driver.Answered(), 2);
        QCOMPARE(Game().Kokka[0]->Country, 2);
        QCOMPARE(Game().PlayerKokka, 2);
        QCOMPARE(driver.Log.last(), QStringLiteral("ConfirmBox: 確認"));

        // "はい" starts over from fresh nations.
        driver.Expect(ClickIn(QStringLiteral("ConfirmBox"), QStringLiteral("Yes")));
        driver.Expect(ChooseNation(1));
        Form1->S1->trigger();
        QCOMPARE(driver.Answered(), 4);
        QCOMPARE(Game().PlayerKokka, 1);
        QCOMPARE(PanelTexts(), (QStringList{"8ｶ国 5将", "4ｶ国 5将", "3ｶ国 4将"}));

        // After a campaign has ended (which also removes its autosave) a new
        // game asks nothing.
        Game().NotPlaying = true;
        QFile::remove(AutosavePath());
        // Only the nation choice is expected now; a confirmation would raise the count beyond 5 or
        // leave the choice unanswered.
        driver.Expect(ChooseNation(0));
        Form1->S1->trigger();
        QCOMPARE(driver.Answered(), 5);
        QCOMPARE(Game().PlayerKokka, 0);
    }

    void ConfirmBoxWording()
    {
        GameFixture game;
        Form1->show();
        ModalDriver driver;
        Game().NotPlaying = false;
        Game().CreateKokka();
        QString text, defaultButton, escapeButton;
        driver.Expect([&](QWidget* modal) -> std::function<void()> {
            // The cast picks out the message box by its type, so the test does not depend on its
            // name.
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return {};
            // Copied while the box is up, for the checks made after trigger has returned.
            text = box->text();
            defaultButton = box->defaultButton()->text();
            escapeButton = box->escapeButton()->objectName();
            return [box] { QTest::keyClick(box, Qt::Key_Escape); };
        });
        Form1->S1->trigger();
        QCOMPARE(text, QStringLiteral("最初からやり直します。よろしいですか？"));
        // Enter and Escape lead to opposite answers: the default button is はい, while Escape stands
        // for No and leaves the campaign running.
        QCOMPARE(defaultButton, QStringLiteral("はい(&Y)"));
        QCOMPARE(escapeButton, QStringLiteral("No"));
        QVERIFY(!Game().NotPlaying);
    }

    void NationChoiceClosedByItsCloseBoxGivesWei()
    {
        GameFixture game;
        ModalDriver driver;
        driver.Expect([](QWidget* modal) -> std::function<void()> {
            if (modal->objectName() != QStringLiteral("TForm5"))
                return {};
            // Closes the window as its close box would, with no button pressed, so the result must
            // come from the dialog's initial choice.
            return [modal] { modal->close(); };
        });
        QCOMPARE(SelectKokka(Game().Decisions), 0);
    }

    void RosterLists()
    {
        GameFixture game;
        ModalDriver driver;
        Game().CreateKokka();
        QString caption;
        QStringList lines;
        // Used for both lists. The variables are captured by reference, and the second list
        // overwrites what the first one left.
        auto readList = [&](QWidget* modal) -> std::function<void()> {
            if (modal->objectName() != QStringLiteral("TForm4"))
                return {};
            caption = modal->windowTitle();
            lines = Lines(Child<QListWidget>(modal, QStringLiteral("ListBox1")));
            return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
        };
        driver.Expect(readList);
        ShowBushouList(Game().Nation(0));
        QCOMPARE(caption, QStringLiteral("魏国 武将一覧"));
        // Two heading lines come first, the second one empty. Five generals follow, the ruler
        // marked 君主, which agrees with the 5将 shown on the panel for this nation.
        QCOMPARE(lines, (QStringList{"将器    名称", "", "  3     曹操     君主", "  3     夏侯惇", "  2     夏侯淵",
                                     "  1     曹仁", "  1     曹洪"}));

        // A nation without countries lists no generals: only the two heading lines remain.
        Game().Kokka[1]->Country = 0;
        driver.Expect(readList);
        ShowBushouList(Game().Nation(1));
        QCOMPARE(caption, QStringLiteral("呉国 武将一覧"));
        QCOMPARE(lines, (QStringList{"将器    名称", ""}));
    }

    void NoticesShowTheirTexts()
    {
        GameFixture game;
        ModalDriver driver;
        Game().CreateKokka();
        QString text;
        // Makes a handler for either notice, as both keep their text in a label called "Panel1".
        // The text is captured by reference, the window's name by value.
        auto readPanel = [&text](const char* name) {
            return [&text, name](QWidget* modal) -> std::function<void()> {
                if (modal->objectName() != QLatin1String(name))
                    return {};
                text = Child<QLabel>(modal, QStringLiteral("Panel1"))->text();
                return [modal] { QTest::keyClick(modal, Qt::Key_Return); };
            };
        };
        driver.Expect(readPanel("TForm6"));
        ShowFall(Game().Nation(1));
        QCOMPARE(text, QStringLiteral("呉は滅亡した。孫権、中原の露と消える．．．"));
        // Showing the notice also sets the mark that this nation's fall has been announced.
        QVERIFY(Game().Kokka[1]->FallAnnounced);

        driver.Expect(readPanel("TForm7"));
        ShowUnification(2);
        QCOMPARE(text, QStringLiteral("蜀は天下を統一した。劉備玄徳、中原に覇を唱え、漢朝再興の悲願を果たした．．．"));
    }

    void RecruitmentNoticeShowsOnlyTheLatestGeneral()
    {
        GameFixture game;
        ModalDriver driver;
        Game().CreateKokka();
        QStringList seen;
        // The same fallback answers both calls, and each window seen adds one entry. Exactly two
        // entries show that each call opened one notice, with nothing of the first general left in
        // the second.
        driver.SetFallback([&seen](QWidget* modal) -> std::function<void()> {
            if (modal != Form8)
                return {};
            seen << Form8->cap->text() + QLatin1Char('|') + Form8->bushou->text() + QLatin1Char('|')
                        + Form8->level->text();
            return [] { Form8->Button1->click(); };
        });
        ShowTouyou(0, QStringLiteral("司馬懿"), 5);
        ShowTouyou(2, QStringLiteral("馬岱"), 1);
        QCOMPARE(seen, (QStringList{"魏国で、次の在野武将が新たに登用されました。|司馬懿|5",
                                    "蜀国で、次の在野武将が新たに登用されました。|馬岱|1"}));
    }

    void BgmBeforeTheFirstGameOnlyFlipsTheMark()
    {
        GameFixture game;
        // The music starts enabled, so the first trigger must turn it off and the second on again.
        // The flag and the menu's mark have to change together.
        QVERIFY(imgfrm->BgmEnabled);
        Form1->BGM1->trigger();
        QVERIFY(!imgfrm->BgmEnabled);
        QVERIFY(!Form1->BGM1->isChecked());
        Form1->BGM1->trigger();
        QVERIFY(imgfrm->BgmEnabled);
    }

    void HelpOpensAtItsFirstTopicAndAMissingFileSaysSo()
    {
        GameFixture game;
        Form1->show();
        ModalDriver driver;
        // The viewer is not modal: trigger returns while it is still open, and no handler is
        // needed.
        Form1->Contents1->trigger();
        auto* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer"));
        QVERIFY(viewer && viewer->isVisible());
        auto* browser = Child<QTextBrowser>(viewer, QStringLiteral("HelpBrowser"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Korvantis")));
        // Every link inside the manual leads to an anchor it has, and
        // following one scrolls the viewer there.
        QFile file(ApplicationFolder() + QStringLiteral("Korvantis.hlp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        // Captures the anchor's name without the #, so a link to "#keys" is looked for as
        // name="keys".
        const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        int links = 0;
        for (auto it = link.globalMatch(source); it.hasNext(); ++links) {
            const QString anchor = it.next().captured(1);
            QVERIFY2(source.contains(QStringLiteral("name=\"%1\"").arg(anchor)), qPrintable(anchor));
        }
        // Guards the loop above, which would also pass if the pattern matched nothing at all.
        QVERIFY(links >= 10);
        browser->setSource(QUrl(QStringLiteral("#keys")));
        // A value above 0 shows that the view has left the top, where the manual opens.
        QVERIFY(browser->verticalScrollBar()->value() > 0);
        viewer->close();

        // The folder holds for the whole program. It is put back straight after the trigger and
        // before the checks, because a failing QVERIFY leaves the function at once and the later
        // cases would not find the manual.
        SetApplicationFolder(QStringLiteral("/nonexistent"));
        QString error;
        driver.Expect(AcceptMessageBox(QStringLiteral("HelpErrorBox"), error));
        Form1->Contents1->trigger();
        SetApplicationFolder(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources"));
        QVERIFY(error.contains(QStringLiteral("Korvantis.hlp")));
        // The viewer closed earlier must stay closed when the manual cannot be read; only the
        // error box appears.
        QVERIFY(!viewer->isVisible());
    }

    void VersionBox()
    {
        GameFixture game;
        Form1->show();
        ModalDriver driver;
        QString product, version;
        driver.Expect([&](QWidget* modal) -> std::function<void()> {
            if (modal->objectName() != QStringLiteral("AboutBox"))
                return {};
            // Both labels are read while the box is open, and Escape then closes it so that
            // trigger can return.
            product = Child<QLabel>(modal, QStringLiteral("ProductName"))->text();
            version = Child<QLabel>(modal, QStringLiteral("Version"))->text();
            return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
        });
        Form1->About1->trigger();
        QCOMPARE(product, QStringLiteral("Korvantis"));
        QCOMPARE(version, QStringLiteral("Version 0.9"));
    }
};

// Supplies main with a QApplication and runs the private slots. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
