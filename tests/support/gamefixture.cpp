#include "gamefixture.h"

#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/gameclock.h"
#include "platform/random.h"

#include <QTest>

void InitializeTestApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InitializeApplication();
    SetApplicationFolder(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources"));
}

GameFixture::GameFixture(std::uint64_t seed, double clockSpeed)
{
    InitializeTestApplication();
    GameClock::Instance().SetSpeed(clockSpeed);
    CreateGameWindows();
    Rng().ClearScript();
    Rng().Seed(seed);
}

GameFixture::~GameFixture()
{
    DestroyGameWindows();
    Rng().ClearScript();
    GameClock::Instance().SetSpeed(1.0);
}
