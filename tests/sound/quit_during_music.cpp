// Starts the game and begins a campaign, which starts the music; prints
// "playing", waits for a line on its input, and chooses ﾌｧｲﾙ → 終了 as a
// player would, so that the test can look at the music and then time the
// end. The sound server and the system bus are the ones its environment names.
//
//   quit_during_music

#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitializeTestApplication();
    GameFixture game(1);
    if (!ShowMainWindow())
        return 5;
    {
        ScriptedPlayer player(1);
        player.NewGame(0);
        if (!player.Violations.isEmpty())
            return 6;
    }
    // The music's output is up and its thread's priority asked for.
    QTest::qWait(1500);
    auto* exit = Form1->findChild<QAction*>(QStringLiteral("Exit1"));
    if (!exit)
        return 7;
    std::printf("playing\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 8;
    QTimer::singleShot(0, exit, &QAction::trigger);
    return app.exec();
}
