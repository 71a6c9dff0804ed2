#include "gamefixture.h"

#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/gameclock.h"
#include "platform/language.h"
#include "platform/random.h"

#include <QStandardPaths>
#include <QTest>

void InitializeTestApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Remembered settings go to a test folder, never the player's own; the
    // language is the one the test run asks for, whatever was remembered.
    QStandardPaths::setTestModeEnabled(true);
    InitializeApplication();
    ApplyLanguage(qEnvironmentVariable("KORVANTIS_TEST_LANGUAGE") == QLatin1String("en") ? Language::English
                                                                                         : Language::Japanese);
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
