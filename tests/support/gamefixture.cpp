#include "gamefixture.h"

#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/language.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "presentation/fluidsynthplayer.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tests never read or write the player's own settings: each test program
// keeps its settings in a folder of its own, removed when it ends.
QString TestSettingsFile()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("settings.ini"));
}

} // namespace

void InitializeTestApplication()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QStandardPaths::setTestModeEnabled(true);
    // A first start follows the system's language: every test machine is
    // taken for a Japanese one, and so are the game processes tests start.
    if (qEnvironmentVariableIsEmpty("KORVANTIS_SYSTEM_LOCALE"))
        qputenv("KORVANTIS_SYSTEM_LOCALE", "ja_JP");
    UseSettingsFile(TestSettingsFile());
    InitializeApplication();
    // The language is the one the run asks for: a code of the language
    // table, the game's own language otherwise.
    ApplyLanguage(Language(qEnvironmentVariable("KORVANTIS_TEST_LANGUAGE")));
    SetApplicationFolder(QStringLiteral(KORVANTIS_SOURCE_DIR "/resources"));
    // Campaigns played by tests save into a folder of their own test
    // program, never the player's, and never another test's.
    static QTemporaryDir autosaves;
    SetAutosaveFolder(autosaves.path());
    // So do the music's rendered copies: every test program renders its own.
    static QTemporaryDir musicCopies;
    TFluidSynthPlayer::SetCopyFolder(musicCopies.path());
}

GameFixture::GameFixture(std::uint64_t seed, double clockSpeed)
{
    InitializeTestApplication();
    GameClock::Instance().SetSpeed(clockSpeed);
    // Every game starts from the default settings and empty records.
    QFile::remove(TestSettingsFile());
    GameSettings().Load();
    CreateGameWindows();
    Rng().ClearScript();
    TCampaign::FixGenerator(seed);
}

GameFixture::~GameFixture()
{
    DestroyGameWindows();
    Rng().ClearScript();
    SetBattlePace(TBattlePace::Standard);
    GameClock::Instance().SetSpeed(1.0);
}

TCampaign& Game()
{
    if (!Form1)
        qFatal("Game() asked for while no game windows exist");
    return Form1->Campaign();
}

bool ActivateWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

bool ShowMainWindow()
{
    Form1->show();
    return QTest::qWaitFor([] { return Form1->AutosaveTaken(); });
}
