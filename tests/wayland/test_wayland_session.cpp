// The game on a Wayland compositor, natively (no X server): a campaign is
// begun and played for a few turns through the real windows, and every
// window is attached to the one it was opened from before it appears, the
// only way a Wayland compositor can place a dialog over the main or battle
// window. Run by wayland_session.sh inside a private headless Weston.
#include "battle/frmbtl.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"
#include "support/transientwatch.h"

#include <QGuiApplication>
#include <QTest>

class WaylandSessionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void CampaignBeginsNativelyWithEveryWindowPlacedByItsOwner();
};

void WaylandSessionTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    InitializeTestApplication();
}

void WaylandSessionTest::CampaignBeginsNativelyWithEveryWindowPlacedByItsOwner()
{
    TransientWatch watch;
    GameFixture game(4, InstantClockSpeed);
    Form1->show();
    // The compositor maps the window and sends its first configure.
    QVERIFY(QTest::qWaitForWindowExposed(Form1));

    ScriptedPlayer player(4);
    player.ReportRate = 0.5;
    player.MistakeRate = 0.3;
    player.NewGame(1);
    QVERIFY(!Game().NotPlaying);
    QCOMPARE(int(Game().PlayerKokka), 1);
    int turns = 0;
    while (turns < 6 && player.PlayTurn())
        ++turns;
    QVERIFY(turns >= 1);
    QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
    qInfo("%d turns, %d windows checked: %s", turns, watch.Checked,
          qPrintable(QStringList(watch.Seen.begin(), watch.Seen.end()).join(QLatin1Char(' '))));
    QVERIFY2(watch.Violations.isEmpty(), qPrintable(watch.Violations.join(QLatin1Char('\n'))));
    for (const char* name : {"TForm5", "TForm10", "TForm11", "FrmBtl"})
        QVERIFY2(watch.Seen.contains(QLatin1String(name)), name);
}

QTEST_MAIN(WaylandSessionTest)
#include "test_wayland_session.moc"
