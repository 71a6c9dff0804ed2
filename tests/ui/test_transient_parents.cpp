// Every window the game shows is attached to the window it was opened from
// before it appears: notices and the battle to the main window, the sortie
// choice and the report to the battle, a message box to the dialog that asked.
// On Wayland the compositor places a dialog only through that attachment.
#include "battle/frmbtl.h"
#include "campaign/mainwindow.h"
#include "campaign/notices.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"
#include "support/transientwatch.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Closes whatever modal window opens next by its only button.
void CloseNextModal(ModalDriver& driver)
{
    driver.Expect([](QWidget* modal) -> std::function<void()> {
        return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
    });
}

QString Report(const TransientWatch& watch)
{
    return watch.Violations.join(QLatin1Char('\n'));
}

} // namespace

class TransientParentTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeTestApplication(); }
    void WindowsOfTheMenusBelongToTheMainWindow();
    void EveryWindowOfCampaignsBelongsToTheWindowItWasOpenedFrom();
    void HelpErrorInsideABattleBelongsToTheBattle();
};

void TransientParentTest::WindowsOfTheMenusBelongToTheMainWindow()
{
    GameFixture game(5, InstantClockSpeed);
    QVERIFY(ActivateWindow(Form1));
    TransientWatch watch;
    {
        ModalDriver driver;
        CloseNextModal(driver);
        Form1->About1->trigger();
        CloseNextModal(driver);
        Form1->Records1->trigger();
    }
    ScriptedPlayer(5).NewGame(1);
    {
        ModalDriver driver;
        CloseNextModal(driver);
        Form1->Info1->click();
    }
    // A new game during a campaign asks first.
    ScriptedPlayer(6).NewGame(2);
    QTest::keyClick(Form1, Qt::Key_F1);
    QVERIFY2(watch.Violations.isEmpty(), qPrintable(Report(watch)));
    for (const char* name : {"AboutBox", "FrmSenseki", "TForm5", "TForm4", "ConfirmBox", "HelpViewer"})
        QVERIFY2(watch.Seen.contains(QLatin1String(name)), name);
}

void TransientParentTest::EveryWindowOfCampaignsBelongsToTheWindowItWasOpenedFrom()
{
    TransientWatch watch;
    // Seed 1 falls in its first turn; the others play on for a while.
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        GameFixture game(seed, InstantClockSpeed);
        QVERIFY(ActivateWindow(Form1));
        ScriptedPlayer player(seed);
        player.ReportRate = 0.3;
        player.MistakeRate = 0.3;
        // The manual asked for from inside a battle belongs to the battle.
        bool helpAsked = false;
        player.BeforeAnswer = [&helpAsked](QWidget* modal) {
            if (helpAsked || modal != FrmBtl)
                return;
            helpAsked = true;
            QTest::keyClick(modal, Qt::Key_F1);
            if (auto* viewer = Form1->findChild<QWidget*>(QStringLiteral("HelpViewer")))
                viewer->close();
        };
        const CampaignReport report = player.PlayCampaign(static_cast<int>(seed % 3), 8);
        qInfo("seed %d: %s", int(seed), qPrintable(report.Describe()));
        QVERIFY2(watch.Violations.isEmpty(), qPrintable(Report(watch)));
        if (seed == 3) {
            // Unification takes long campaigns; its notice is shown as the turn shows it.
            ModalDriver driver;
            CloseNextModal(driver);
            ShowUnification(Game().PlayerKokka);
        }
    }
    qInfo("%d windows checked", watch.Checked);
    QVERIFY2(watch.Violations.isEmpty(), qPrintable(Report(watch)));
    for (const char* name : {"TForm5", "TForm10", "TForm11", "FrmBtl", "TfrmSelect", "TfrmKekka", "Form8", "frmwait",
                             "InformBox", "TForm6", "TForm7", "HelpViewer"})
        QVERIFY2(watch.Seen.contains(QLatin1String(name)), name);
}

void TransientParentTest::HelpErrorInsideABattleBelongsToTheBattle()
{
    GameFixture game(9, InstantClockSpeed);
    QVERIFY(ActivateWindow(Form1));
    // No manual beside the game.
    QTemporaryDir empty;
    const QString gameFolder = ApplicationFolder();
    SetApplicationFolder(empty.path());
    TransientWatch watch;
    ScriptedPlayer player(9);
    bool asked = false;
    player.BeforeAnswer = [&asked](QWidget* modal) {
        if (asked || modal != FrmBtl)
            return;
        asked = true;
        ModalDriver errors;
        errors.Expect([](QWidget* box) -> std::function<void()> {
            if (box->objectName() != QLatin1String("HelpErrorBox"))
                return {};
            return [box] { QTest::keyClick(box, Qt::Key_Return); };
        });
        QTest::keyClick(modal, Qt::Key_F1);
    };
    player.NewGame(0);
    player.PlayTurn();
    SetApplicationFolder(gameFolder);
    QVERIFY(asked);
    QVERIFY2(watch.Seen.contains(QStringLiteral("HelpErrorBox")), "no error box");
    QVERIFY2(watch.Violations.isEmpty(), qPrintable(Report(watch)));
}

QTEST_MAIN(TransientParentTest)
#include "test_transient_parents.moc"
