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
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    InitializeTestApplication();
    SetAutosaveFolder(QString::fromLocal8Bit(argv[1]));
    GameFixture game(5, 20.0);
    CreateKokka();
    PlayerKokka = 1;
    Army army1{Kokka[1]->Bushou[1]};
    Army army2{Kokka[2]->Bushou[1]};
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (FrmBtl->isVisible())
            FrmBtl->close();
    });
    closer.start();
    FrmBtl->StartBattle(1, 2, army1, army2);
    std::fprintf(stderr, "the battle went on after its window was closed\n");
    return 3;
}
