#include "gamefixture.h"

#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/gameclock.h"
#include "platform/random.h"

#include <QTemporaryDir>
#include <QTest>

void InitializeTestApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    InitializeApplication();
    SetApplicationFolder(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources"));
    // Campaigns played by tests save into a folder of their own test
    // program, never the player's, and never another test's.
    static QTemporaryDir autosaves;
    SetAutosaveFolder(autosaves.path());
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
