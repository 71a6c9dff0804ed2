#include "gamefixture.h"

#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/gameclock.h"
#include "platform/language.h"
#include "platform/random.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

void InitializeTestApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // Remembered settings go to a folder of this test run, never the
    // player's own; the language is the one the run asks for.
    static QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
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
