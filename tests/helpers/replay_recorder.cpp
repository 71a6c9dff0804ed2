// Plays one campaign through the real windows to its end, as a scripted
// player, with the data folder and the settings file in FOLDER, and prints
// the replay file it left. For the tests of what one run leaves to another,
// and to record a replay on one system for another to play.
//
//   replay_recorder FOLDER number N NATION   a campaign begun with 番号で創業
//   replay_recorder FOLDER today             本日の戦

#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/replayfiles.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/startup.h"
#include "platform/settings.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTest>
#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool numbered = args.size() == 5 && args[2] == QLatin1String("number");
    if (!numbered && !(args.size() == 3 && args[2] == QLatin1String("today"))) {
        std::fprintf(stderr, "usage: replay_recorder FOLDER number N NATION | FOLDER today\n");
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    GameFixture game(1, InstantClockSpeed);
    SetAutosaveFolder(folder);
    UseSettingsFile(QDir(folder).filePath(QStringLiteral("settings.ini")));
    GameSettings().Load();
    if (!ShowMainWindow())
        return 3;
    ScriptedPlayer player(17);
    if (numbered)
        player.StartGame(args[4].toInt(), [] { Form1->Number1->trigger(); }, args[3]);
    else {
        const QDate today = QDate::currentDate();
        player.StartGame(DailyCampaign(today.year(), today.month(), today.day()).Nation,
                         [] { Form1->Today1->trigger(); });
    }
    for (int turn = 0; turn < 500 && !Game().NotPlaying; ++turn)
        player.PlayTurn();
    const std::vector<TReplayEntry> newest = ListReplays(1);
    if (!Game().NotPlaying || newest.empty())
        return 4;
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(newest.front().Path)));
    return 0;
}
