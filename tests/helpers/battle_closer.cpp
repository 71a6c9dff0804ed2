// Starts the game with its autosave in FOLDER, begins a battle and closes
// the battle window, which ends the game at once (exit code 0). The test
// then looks at what the game left in FOLDER.
//
//   battle_closer FOLDER

#include "battle/frmbtl.h"
#include "campaign/autosave.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // From Qt, not argv, which loses non-ASCII folder names on Windows.
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    InitializeTestApplication();
    SetAutosaveFolder(args[1]);
    GameFixture game(5, 20.0);
    if (!ShowMainWindow()) // as a player's game is before any battle
        return 5;
    Game().CreateKokka();
    Game().PlayerKokka = 1;
    Army army1{Game().Kokka[1]->Bushou[1]};
    Army army2{Game().Kokka[2]->Bushou[1]};
    QTimer closer;
    closer.setInterval(1);
    const QString lock = QDir(args[1]).filePath(QStringLiteral("autosave.lock"));
    QObject::connect(&closer, &QTimer::timeout, [&lock] {
        if (!FrmBtl->isVisible())
            return;
        // Else the lock's absence afterwards would prove nothing.
        if (!QFileInfo::exists(lock)) {
            std::fprintf(stderr, "no lock in the autosave folder during the battle\n");
            std::_Exit(4);
        }
        FrmBtl->close();
    });
    closer.start();
    FrmBtl->StartBattle(1, 2, army1, army2);
    std::fprintf(stderr, "the battle went on after its window was closed\n");
    return 3;
}
