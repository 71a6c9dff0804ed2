// Autosave files the game cannot use or cannot write, through the real
// windows: a damaged file is refused, kept aside and reported once; a file
// of a newer version is left as it is; a folder that cannot be written, a
// full disk and anything but a regular file in the file's place are
// reported once, and the previous file stays whole.
#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"
#include "campaign/startup.h"
#include "platform/random.h"
#include "presentation/imgfrm.h"
#include "support/autosavefiles.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace AutosaveTexts;

namespace {

// No sound: these tests are about files.
class SilentPlayer : public TMusicPlayer {
public:
    bool Open(const QString&) override { return true; }
    bool Play() override { return Playing = true; }
    bool IsPlaying() const override { return Playing; }
    void Stop() override { Playing = false; }
    void Close() override { Playing = false; }

private:
    bool Playing = false;
};

} // namespace

class AutosaveRefusalsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void damagedFileRefusedKeptAsideAndReportedOnce_data();
    void damagedFileRefusedKeptAsideAndReportedOnce();
    void fileDamagedWhileRunningRefusedOnResume();
    void newerVersionLeftAsItIsUnlessReplacedByChoice();
    void unwritableFolderReportedOncePerRun_data();
    void unwritableFolderReportedOncePerRun();
#ifdef Q_OS_UNIX
    void fullDiskKeepsPreviousAutosave();
#endif
    void lockThatIsAFolderStopsSavingOnly();
#ifdef Q_OS_UNIX
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
#endif
};

void AutosaveRefusalsTest::initTestCase()
{
    // Before any test points the autosave at a folder of its own: the
    // first game would otherwise point it back at the program's.
    InitializeTestApplication();
    Timgfrm::SetPlayerFactory([] { return std::make_unique<SilentPlayer>(); });
}

void AutosaveRefusalsTest::cleanup()
{
    // The campaign goes with the windows of the test's fixture.
}

void AutosaveRefusalsTest::damagedFileRefusedKeptAsideAndReportedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = FreshSave(0, 5);
    QByteArray wrongVersion = good; // 0: older than any version of the game
    wrongVersion[8] = 0;
    Reseal(wrongVersion);
    QByteArray wrongChecksum = good;
    wrongChecksum[40] = static_cast<char>(wrongChecksum[40] ^ 0x01);
    QByteArray random(300, '\0');
    GameRandom noise(3);
    for (char& c : random)
        c = static_cast<char>(noise.Draw(256));

    TCampaign game;
    game.CreateKokka();
    SavedCampaign twice = *CaptureCampaign(game);
    twice.Nations[1].Bushou.push_back(twice.Nations[0].Bushou[1]); // one general in two nations
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("wrong version") << wrongVersion;
    QTest::newRow("wrong checksum") << wrongChecksum;
    QTest::newRow("impossible state") << ToBytes(EncodeCampaign(twice));
}

void AutosaveRefusalsTest::damagedFileRefusedKeptAsideAndReportedOnce()
{
    QFETCH(QByteArray, bytes);
    AutosaveFolderScope folder;
    WriteBytes(AutosavePath(), bytes);

    GameFixture game;
    ScriptedPlayer player(1);
    player.MistakeRate = 0;
    QVERIFY(!Form1->R1->isVisible());
    Form1->show();
    QTRY_COMPARE(player.InformTexts.size(), 1);
    QVERIFY2(player.InformTexts[0].startsWith(CannotRead), qPrintable(player.InformTexts[0]));

    // Kept aside under another name, byte for byte; the game goes on without it.
    QVERIFY(!QFileInfo::exists(AutosavePath()));
    const QStringList aside = SetAside(folder.Path());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(FileBytes(QDir(folder.Path()).filePath(aside[0])), bytes);
    QVERIFY(player.InformTexts[0].contains(aside[0]));
    player.NewGame(0);
    QVERIFY(player.PlayTurn() || Game().NotPlaying);
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY(ReadAutosaveFile(AutosavePath()).Campaign);
    QCOMPARE(SetAside(folder.Path()).size(), 1);
}

void AutosaveRefusalsTest::fileDamagedWhileRunningRefusedOnResume()
{
    AutosaveFolderScope folder;
    const QByteArray good = FreshSave(1, 9);
    WriteBytes(AutosavePath(), good);
    GameFixture game;
    ScriptedPlayer player(1);
    QVERIFY(ShowMainWindow());
    QVERIFY(Form1->R1->isEnabled());
    WriteBytes(AutosavePath(), good.left(good.size() - 1));

    Form1->R1->trigger();
    QVERIFY(Game().NotPlaying);
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY(player.InformTexts[0].startsWith(CannotRead));
    QCOMPARE(SetAside(folder.Path()).size(), 1);
    QVERIFY(!Form1->R1->isVisible());
}

// A file of a later version of the game, whole and sound: this version
// cannot resume it, says why, and leaves it as it is; only a new campaign
// the player agrees to replace it with takes its place.
void AutosaveRefusalsTest::newerVersionLeftAsItIsUnlessReplacedByChoice()
{
    AutosaveFolderScope folder;
    QByteArray newer = FreshSave(1, 21);
    newer[8] = static_cast<char>(SaveFormatVersion + 1);
    Reseal(newer);
    WriteBytes(AutosavePath(), newer);

    GameFixture game;
    {
        ScriptedPlayer player(1);
        QVERIFY(ShowMainWindow());
        QTRY_COMPARE(player.InformTexts.size(), 1);
        QVERIFY2(player.InformTexts[0].startsWith(Newer), qPrintable(player.InformTexts[0]));
        QVERIFY(player.InformTexts[0].contains(QDir::toNativeSeparators(AutosavePath())));
    }
    QCOMPARE(FileBytes(AutosavePath()), newer);
    QVERIFY(SetAside(folder.Path()).isEmpty());
    emit Form1->File1->aboutToShow();
    QVERIFY(!Form1->R1->isVisible());

    {
        // 創業 asks first; the default answer keeps the file.
        ModalDriver driver;
        QStringList texts;
        driver.Expect([&](QWidget* modal) -> std::function<void()> {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || modal->objectName() != QLatin1String("ConfirmBox"))
                return {};
            texts << box->text();
            return [modal] { QTest::keyClick(modal, Qt::Key_Return); };
        });
        Form1->S1->trigger();
        QCOMPARE(texts, QStringList{Replace});
    }
    QVERIFY(Game().NotPlaying);
    QCOMPARE(FileBytes(AutosavePath()), newer);

    // Agreed to: the new campaign takes its place, and nothing more is said.
    ScriptedPlayer player(2);
    player.MistakeRate = 0;
    player.NewGame(2);
    QVERIFY(!Game().NotPlaying);
    QCOMPARE(ReadAutosaveFile(AutosavePath()).Campaign->PlayerKokka, 2);
    QVERIFY(player.InformTexts.isEmpty());
    QVERIFY(SetAside(folder.Path()).isEmpty());
}

void AutosaveRefusalsTest::unwritableFolderReportedOncePerRun_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("folder cannot be made") << true;
    QTest::newRow("file cannot be replaced") << false;
}

void AutosaveRefusalsTest::unwritableFolderReportedOncePerRun()
{
    QFETCH(bool, folderIsFile);
    QTemporaryDir dir;
    QString target;
    if (folderIsFile) {
        // The folder would have to go inside a plain file.
        WriteBytes(dir.filePath(QStringLiteral("plain")), "x");
        target = dir.filePath(QStringLiteral("plain/Korvantis"));
    } else {
        // Where the autosave should go stands a folder.
        target = dir.path();
        QVERIFY(QDir(target).mkpath(QStringLiteral("autosave.dat")));
    }
    AutosaveFolderScope folder(target);
    for (int run = 0; run < 2; ++run) {
        GameFixture game(static_cast<std::uint64_t>(run) + 4);
        ScriptedPlayer player(static_cast<std::uint64_t>(run) + 4);
        player.MistakeRate = 0; // no messages of its own making
        player.NewGame(run);
        for (int t = 0; t < 3 && player.PlayTurn(); ++t) {
        }
        player.NewGame(run);
        QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
        // Told once in each run, at the first save, however many follow.
        QCOMPARE(Starting(player.InformTexts, CannotSave).size(), 1);
        QCOMPARE(player.InformTexts.size(), 1);
        QVERIFY(!Form1->R1->isVisible());
    }
}

#ifdef Q_OS_UNIX
void AutosaveRefusalsTest::fullDiskKeepsPreviousAutosave()
{
    AutosaveFolderScope folder;
    const QByteArray previous = FreshSave(2, 12);
    WriteBytes(AutosavePath(), previous);
    GameFixture game;
    ScriptedPlayer player(2);
    player.MistakeRate = 0;
    QVERIFY(ShowMainWindow()); // the disk fills while the game runs

    // Files may not grow past 64 bytes: every write of a save fails as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tight);
    player.NewGame(0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(Starting(player.InformTexts, CannotSave).size(), 1);
    QCOMPARE(FileBytes(AutosavePath()), previous);
    // With room again the next turn saves, and nobody is told twice.
    player.PlayTurn();
    // The records could not be written either: said once too.
    QCOMPARE(player.InformTexts.size(), 2);
    QCOMPARE(Starting(player.InformTexts, CannotSaveSettings).size(), 1);
    if (!Game().NotPlaying)
        QCOMPARE(*ReadAutosaveFile(AutosavePath()).Campaign, *CaptureCampaign(Game()));
}

#endif

void AutosaveRefusalsTest::lockThatIsAFolderStopsSavingOnly()
{
    AutosaveFolderScope folder;
    const QByteArray saved = FreshSave(1, 33);
    WriteBytes(AutosavePath(), saved);
    const QString lock = QDir(folder.Path()).filePath(QStringLiteral("autosave.lock"));
    QVERIFY(QDir().mkdir(lock));

    GameFixture game;
    ScriptedPlayer player(3);
    player.MistakeRate = 0;
    Form1->show();
    emit Form1->File1->aboutToShow();
    QVERIFY(Form1->R1->isVisible() && Form1->R1->isEnabled());
    // No other game is running: the campaign resumes...
    Form1->R1->trigger();
    QVERIFY(!Game().NotPlaying);
    QCOMPARE(Game().PlayerKokka, 1);
    // ...but cannot be saved, and the player is told at the first save.
    player.PlayTurn();
    player.PlayTurn();
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY2(player.InformTexts[0].startsWith(CannotSave), qPrintable(player.InformTexts[0]));
    QCOMPARE(FileBytes(AutosavePath()), saved);
    QVERIFY(QFileInfo(lock).isDir());
}

#ifdef Q_OS_UNIX
void AutosaveRefusalsTest::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"FIFO", "folder", "dangling link", "link to a device", "link to a regular file"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void AutosaveRefusalsTest::onlyRegularFilesAreReplaced()
{
    QFETCH(QString, kind);
    AutosaveFolderScope folder;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("autosave.dat"));
    const QString path = AutosavePath();
    const QByteArray previous = FreshSave(2, 5);
    if (kind == QLatin1String("FIFO"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(target, path));
    else if (kind == QLatin1String("link to a device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else {
        WriteBytes(target, previous);
        QVERIFY(QFile::link(target, path));
    }
    const auto same = [&] {
        const QFileInfo info(path);
        struct stat st {};
        if (kind == QLatin1String("FIFO"))
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
        if (kind == QLatin1String("folder"))
            return info.isDir() && QDir(path).isEmpty();
        if (kind == QLatin1String("dangling link"))
            return info.isSymLink() && !QFileInfo::exists(target);
        return info.isSymLink() && ::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode);
    };

    GameFixture game;
    ScriptedPlayer player(2);
    player.MistakeRate = 0;
    player.NewGame(0);
    player.PlayTurn();
    if (kind == QLatin1String("link to a regular file")) {
        // Written through the link, which stays a link.
        QVERIFY(player.InformTexts.isEmpty());
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        if (!Game().NotPlaying)
            QCOMPARE(*ReadAutosaveFile(path).Campaign, *CaptureCampaign(Game()));
        return;
    }
    QVERIFY2(same(), qPrintable(kind));
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY(player.InformTexts[0].startsWith(CannotSave));
    QVERIFY(!ReadAutosaveFile(path).Campaign);
}

#endif

QTEST_MAIN(AutosaveRefusalsTest)
#include "test_autosave_refusals.moc"
