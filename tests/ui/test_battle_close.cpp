// Closing the battle window during a battle with the player ends the game at
// once with exit code 0: this program passes only by being ended that way.
#include "battle/frmbtl.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GameFixture game(5, 20.0);
    Game().CreateKokka();
    Game().PlayerKokka = 1;
    Army army1{Game().Kokka[1]->Bushou[1]};
    Army army2{Game().Kokka[2]->Bushou[1]};

    // Close as soon as the window is up (during a wait or a choice alike),
    // as with the close box or Alt+F4.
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
