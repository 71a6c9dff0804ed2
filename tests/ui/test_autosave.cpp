// The autosave through the real windows: campaigns resumed from it play on
// exactly as if never interrupted; a damaged file is refused, kept aside and
// reported once; a folder that cannot be written is reported once; a second
// game leaves the file alone; a writer killed at random moments always
// leaves a whole file behind.
#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/startup.h"
#include "presentation/imgfrm.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

const QString CannotRead = QStringLiteral("保存されていた戦いの記録が壊れているため、続きから始めることができません。");
const QString CannotSave = QStringLiteral("戦いの記録を保存できません。");
const QString OtherGame = QStringLiteral("別のKorvantisが起動しています。");
const QString CannotSaveSettings = QStringLiteral("設定と戦績を保存できません。");

// Points the autosave at a fresh folder for as long as it lives.
class AutosaveFolderScope {
public:
    AutosaveFolderScope() { SetAutosaveFolder(Dir.path()); }
    explicit AutosaveFolderScope(const QString& folder) { SetAutosaveFolder(folder); }
    ~AutosaveFolderScope() { SetAutosaveFolder(Previous); }
    AutosaveFolderScope(const AutosaveFolderScope&) = delete;
    AutosaveFolderScope& operator=(const AutosaveFolderScope&) = delete;

    QString Path() const { return Dir.path(); }

private:
    QString Previous = AutosaveFolder();
    QTemporaryDir Dir;
};

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray ToBytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A fresh campaign's file, as the game would write it.
QByteArray FreshSave(std::uint8_t player, std::uint64_t randomState)
{
    Game().FreeKokka();
    Game().CreateKokka();
    SavedCampaign campaign = *CaptureCampaign(Game());
    Game().FreeKokka();
    campaign.PlayerKokka = player;
    campaign.RandomState = randomState;
    return ToBytes(EncodeCampaign(campaign));
}

void Reseal(QByteArray& file)
{
    const auto body = static_cast<std::uint32_t>(file.size() - 18);
    for (int i = 0; i < 4; ++i)
        file[10 + i] = static_cast<char>(body >> (8 * i));
    const std::uint32_t crc =
        Crc32(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()), static_cast<std::size_t>(file.size() - 4)));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
}

// One turn's events as comparable text; how long a notice stayed on
// screen depends on the machine's load and is left out.
QStringList Describe(const std::vector<std::vector<TurnEvent>>& log)
{
    QStringList lines;
    for (std::size_t t = 0; t < log.size(); ++t)
        for (const TurnEvent& e : log[t])
            lines << QStringLiteral("%1: %2 %3-%4 army %5 defence %6 shown %7 %8")
                         .arg(t)
                         .arg(static_cast<int>(e.What))
                         .arg(e.Kokka1)
                         .arg(e.Kokka2)
                         .arg(e.ArmySize)
                         .arg(e.DefenceCount)
                         .arg(e.Shown)
                         .arg(e.Text);
    return lines;
}

bool HasFall(const std::vector<std::vector<TurnEvent>>& log)
{
    for (const auto& turn : log)
        for (const TurnEvent& e : turn)
            if (e.What == TurnEvent::Kind::Fall)
                return true;
    return false;
}

// Music players that only count: is music playing, and was it started?
struct MusicRecord {
    bool Playing = false;
    int Plays = 0;
};
MusicRecord Music;

class CountingPlayer : public TMusicPlayer {
public:
    bool Open(const QString&) override { return true; }
    bool Play() override
    {
        ++Music.Plays;
        Music.Playing = true;
        return true;
    }
    bool IsPlaying() const override { return Music.Playing; }
    void Stop() override { Music.Playing = false; }
    void Close() override { Music.Playing = false; }
};

// What the campaign looks like after a run: the nations, whether it runs.
struct Outcome {
    QStringList Events;
    std::optional<SavedCampaign> State;
    bool Playing = false;
    QString Ending; // "running", "fall" (the player's) or "unified"
    bool AutosaveLeft = false;
    bool FallBefore = false; // a nation fell before the break
    bool FallAfter = false;  // a nation fell after it
    QStringList Violations;
};

} // namespace

class AutosaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void resumedCampaignPlaysOnAsIfNeverInterrupted_data();
    void resumedCampaignPlaysOnAsIfNeverInterrupted();
    void resumeItemOnlyForReadableAutosave();
    void resumeRestoresPanelAndMusicAsSet();
    void damagedFileRefusedKeptAsideAndReportedOnce_data();
    void damagedFileRefusedKeptAsideAndReportedOnce();
    void fileDamagedWhileRunningRefusedOnResume();
    void unwritableFolderReportedOncePerRun_data();
    void unwritableFolderReportedOncePerRun();
#ifdef Q_OS_UNIX
    void fullDiskKeepsPreviousAutosave();
#endif
    void secondGameNeitherSavesNorResumes();
    void folderLockedOnceTheTitleIsPainted();
    void killedWriterLeavesPreviousOrNewFile();
    void newCampaignAsksBeforeReplacingTheSavedOne();
    void lockThatIsAFolderStopsSavingOnly();
#ifdef Q_OS_UNIX
    void onlyRegularFilesAreReplaced_data();
    void onlyRegularFilesAreReplaced();
#endif
    void closingTheBattleWindowReleasesTheLock();

private:
    Outcome Play(std::uint64_t seed, int kokka, int turnsBefore, int turnsAfter, bool interrupt);
    bool RealBattles = false;
};

void AutosaveTest::initTestCase()
{
    RealBattles = BattlesAreReal();
    Timgfrm::SetPlayerFactory([] { return std::make_unique<CountingPlayer>(); });
}

void AutosaveTest::cleanup()
{
    // The campaign goes with the windows of the test's fixture.
}

// Plays `turnsBefore` turns with one player, then `turnsAfter` with a second
// one; with `interrupt`, the game is closed between the two and the second
// player starts a new game (seeded differently) with "続きから(&R)".
Outcome AutosaveTest::Play(std::uint64_t seed, int kokka, int turnsBefore, int turnsAfter, bool interrupt)
{
    AutosaveFolderScope folder;
    auto game = std::make_unique<GameFixture>(seed);
    auto first = std::make_unique<ScriptedPlayer>(seed * 7 + 1);
    first->NewGame(kokka);
    for (int t = 0; t < turnsBefore; ++t)
        if (!first->PlayTurn())
            qFatal("campaign %llu ended in its first part", static_cast<unsigned long long>(seed));
    Outcome outcome;
    outcome.Violations << first->Violations;
    outcome.Events << Describe(first->TurnLog);
    outcome.FallBefore = HasFall(first->TurnLog);
    first.reset();

    if (interrupt) {
        // The file holds the campaign exactly as it stands between turns.
        const DecodedCampaign saved = ReadAutosaveFile(AutosavePath());
        if (!saved.Campaign || *saved.Campaign != CaptureCampaign(Game()))
            outcome.Violations << QStringLiteral("the autosave differs from the campaign: %1").arg(QString::fromStdString(saved.Detail));
        game.reset();
        game = std::make_unique<GameFixture>(seed + 1000);
        if (!ShowMainWindow())
            outcome.Violations << QStringLiteral("the title never came");
        if (!Form1->R1->isVisible() || !Form1->R1->isEnabled())
            outcome.Violations << QStringLiteral("続きから not offered");
        Form1->R1->trigger();
        if (Game().NotPlaying)
            outcome.Violations << QStringLiteral("続きから did not resume");
    }
    ScriptedPlayer second(seed * 7 + 2);
    for (int t = 0; t < turnsAfter; ++t)
        if (!second.PlayTurn())
            break;
    outcome.Violations << second.Violations;
    outcome.Events << Describe(second.TurnLog);
    outcome.FallAfter = HasFall(second.TurnLog);
    outcome.State = CaptureCampaign(Game());
    outcome.Playing = !Game().NotPlaying;
    outcome.Ending = outcome.Playing                    ? QStringLiteral("running")
                     : Game().Kokka[Game().PlayerKokka]->IsFallen() ? QStringLiteral("fall")
                                                        : QStringLiteral("unified");
    outcome.AutosaveLeft = QFileInfo::exists(AutosavePath());
    return outcome;
}

void AutosaveTest::resumedCampaignPlaysOnAsIfNeverInterrupted_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("kokka");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("fallBefore"); // a nation fell before the autosave
    QTest::addColumn<bool>("fallAfter");  // a nation falls after the resume
    QTest::addColumn<QString>("ending");  // how the campaign stands at the end
    // Seeds picked for what happens around the break, as the last columns say.
    QTest::newRow("seed 3 魏 0+4") << quint64(3) << 0 << 0 << 4 << false << false << QStringLiteral("running");
    QTest::newRow("seed 33 魏 1+10") << quint64(33) << 0 << 1 << 10 << true << false << QStringLiteral("running");
    QTest::newRow("seed 6 魏 2+15") << quint64(6) << 0 << 2 << 15 << true << true << QStringLiteral("fall");
    QTest::newRow("seed 2 蜀 3+10") << quint64(2) << 2 << 3 << 10 << false << true << QStringLiteral("fall");
    QTest::newRow("seed 9 魏 5+10") << quint64(9) << 0 << 5 << 10 << false << true << QStringLiteral("fall");
}

void AutosaveTest::resumedCampaignPlaysOnAsIfNeverInterrupted()
{
    if (!RealBattles)
        QSKIP("battles change nothing yet");
    QFETCH(quint64, seed);
    QFETCH(int, kokka);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, fallBefore);
    QFETCH(bool, fallAfter);
    QFETCH(QString, ending);

    const Outcome straight = Play(seed, kokka, before, after, false);
    const Outcome resumed = Play(seed, kokka, before, after, true);
    QVERIFY2(straight.Violations.isEmpty(), qPrintable(straight.Violations.join(QLatin1Char('\n'))));
    QVERIFY2(resumed.Violations.isEmpty(), qPrintable(resumed.Violations.join(QLatin1Char('\n'))));
    QCOMPARE(resumed.Events, straight.Events);
    QVERIFY(straight.State);
    QVERIFY(resumed.State == straight.State);
    QCOMPARE(resumed.Playing, straight.Playing);
    // The end of a campaign removes its autosave.
    QCOMPARE(resumed.AutosaveLeft, resumed.Playing);
    QCOMPARE(straight.AutosaveLeft, straight.Playing);

    // The table covers what it claims to.
    const auto story = [](bool before, bool after, const QString& end) {
        return QStringLiteral("fall before %1, fall after %2, %3").arg(before).arg(after).arg(end);
    };
    QCOMPARE(story(straight.FallBefore, straight.FallAfter, straight.Ending), story(fallBefore, fallAfter, ending));
}

namespace {

// Opens the file menu with Alt+F, as a player without a mouse does.
QWidget* OpenFileMenu()
{
    QTest::keyClick(Form1, Qt::Key_F, Qt::AltModifier);
    return QApplication::activePopupWidget();
}

QStringList Starting(const QStringList& texts, const QString& head)
{
    QStringList found;
    for (const QString& text : texts)
        if (text.startsWith(head))
            found << text;
    return found;
}

QStringList SetAside(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("autosave-unreadable-*.dat")}, QDir::Files);
}

} // namespace

void AutosaveTest::resumeItemOnlyForReadableAutosave()
{
    AutosaveFolderScope folder;
    {
        // No autosave: the menu is the game's own, without the item.
        GameFixture game;
        QVERIFY(ActivateWindow(Form1));
        QWidget* menu = OpenFileMenu();
        QVERIFY(menu);
        QVERIFY(!Form1->R1->isVisible());
        QTest::keyClick(menu, Qt::Key_R);
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(Game().NotPlaying);
    }
    WriteBytes(AutosavePath(), FreshSave(2, 77));
    {
        // A readable autosave: Alt+F, R resumes it.
        GameFixture game;
        QVERIFY(ActivateWindow(Form1));
        QWidget* menu = OpenFileMenu();
        QVERIFY(menu);
        QVERIFY(Form1->R1->isVisible());
        QVERIFY(Form1->R1->isEnabled());
        QTest::keyClick(menu, Qt::Key_R);
        QTRY_VERIFY(!Game().NotPlaying);
        QCOMPARE(Game().PlayerKokka, 2);

        // While the campaign runs it is its own autosave: shown, not offered.
        menu = OpenFileMenu();
        QVERIFY(menu);
        QVERIFY(Form1->R1->isVisible());
        QVERIFY(!Form1->R1->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
    }
}

void AutosaveTest::resumeRestoresPanelAndMusicAsSet()
{
    AutosaveFolderScope folder;
    Game().FreeKokka();
    Game().CreateKokka();
    // 呉 has taken one of 魏's generals and a territory.
    const CardPtr captured = Game().Kokka[0]->GetBushou(3);
    Game().Kokka[1]->AppendBushou(captured);
    Game().Kokka[0]->RemoveBushou(captured);
    Game().Kokka[0]->Country -= 1;
    Game().Kokka[1]->Country += 1;
    SavedCampaign campaign = *CaptureCampaign(Game());
    campaign.PlayerKokka = 1;
    Game().FreeKokka();
    WriteBytes(AutosavePath(), ToBytes(EncodeCampaign(campaign)));

    for (const bool bgm : {true, false}) {
        GameFixture game;
        Music = {};
        Form1->show();
        if (!bgm)
            Form1->BGM1->trigger();
        QCOMPARE(imgfrm->BgmEnabled, bgm);
        Form1->R1->trigger();
        QVERIFY(!Game().NotPlaying);
        QVERIFY(Form1->Panel1->isVisible());
        QCOMPARE(Form1->Country1->text(), QStringLiteral("7ｶ国"));
        QCOMPARE(Form1->Country2->text(), QStringLiteral("5ｶ国"));
        QCOMPARE(Form1->Bushou1->text(), QStringLiteral("4将"));
        QCOMPARE(Form1->Bushou2->text(), QStringLiteral("6将"));
        QCOMPARE(Form1->Bar2->value(), 5);
        QCOMPARE(Game().Kokka[1]->Bushou.back()->Name, captured->Name);
        QVERIFY(!Game().Kokka[1]->Bushou.back()->Kunshu);
        QCOMPARE(Music.Playing, bgm);
        QCOMPARE(imgfrm->MusicFile.endsWith(QStringLiteral("main.mid")), true);
        if (!bgm) {
            // Switched on later, the music starts as in any campaign.
            Form1->BGM1->trigger();
            QVERIFY(Music.Playing);
        }
    }
}

void AutosaveTest::damagedFileRefusedKeptAsideAndReportedOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = FreshSave(0, 5);
    QByteArray wrongVersion = good;
    wrongVersion[8] = 9;
    Reseal(wrongVersion);
    QByteArray wrongChecksum = good;
    wrongChecksum[40] = static_cast<char>(wrongChecksum[40] ^ 0x01);
    QByteArray random(300, '\0');
    GameRandom noise(3);
    for (char& c : random)
        c = static_cast<char>(noise.Draw(256));

    Game().FreeKokka();
    Game().CreateKokka();
    SavedCampaign twice = *CaptureCampaign(Game());
    Game().FreeKokka();
    twice.Nations[1].Bushou.push_back(twice.Nations[0].Bushou[1]); // one general in two nations
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("wrong version") << wrongVersion;
    QTest::newRow("wrong checksum") << wrongChecksum;
    QTest::newRow("impossible state") << ToBytes(EncodeCampaign(twice));
}

void AutosaveTest::damagedFileRefusedKeptAsideAndReportedOnce()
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

void AutosaveTest::fileDamagedWhileRunningRefusedOnResume()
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

void AutosaveTest::unwritableFolderReportedOncePerRun_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("folder cannot be made") << true;
    QTest::newRow("file cannot be replaced") << false;
}

void AutosaveTest::unwritableFolderReportedOncePerRun()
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
void AutosaveTest::fullDiskKeepsPreviousAutosave()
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

void AutosaveTest::secondGameNeitherSavesNorResumes()
{
    AutosaveFolderScope folder;
    const QByteArray saved = FreshSave(1, 33);
    WriteBytes(AutosavePath(), saved);
    // Another game holds the autosave.
    QLockFile other(QDir(folder.Path()).filePath(QStringLiteral("autosave.lock")));
    QVERIFY(other.tryLock(0));

    GameFixture game;
    ScriptedPlayer player(3);
    player.MistakeRate = 0;
    Form1->show();
    // The item is not offered where it cannot work; the player hears why
    // his campaign is not saved once it begins.
    emit Form1->File1->aboutToShow();
    QVERIFY(!Form1->R1->isVisible());
    QVERIFY(player.InformTexts.isEmpty());

    player.NewGame(0);
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY(player.InformTexts[0].startsWith(OtherGame));
    player.PlayTurn();
    QCOMPARE(FileBytes(AutosavePath()), saved);
    QCOMPARE(player.InformTexts.size(), 1);
    QVERIFY(SetAside(folder.Path()).isEmpty());
}

void AutosaveTest::folderLockedOnceTheTitleIsPainted()
{
    AutosaveFolderScope folder;
    const QString lock = QDir(folder.Path()).filePath(QStringLiteral("autosave.lock"));
    GameFixture game;
    // Building the windows writes nothing: the lock is written and synced
    // once the window is on screen, with no action of the player's.
    QVERIFY(!QFileInfo::exists(lock));
    Form1->show();
    QTRY_VERIFY(QFileInfo::exists(lock));
    QLockFile other(lock);
    QVERIFY(!other.tryLock(0));
}

void AutosaveTest::killedWriterLeavesPreviousOrNewFile()
{
#ifndef KORVANTIS_AUTOSAVE_WRITER
    QSKIP("the writer child is not built");
#else
    AutosaveFolderScope folder;
    const QByteArray roundsText = qgetenv("KORVANTIS_KILL_ROUNDS");
    const int rounds = roundsText.isEmpty() ? 40 : roundsText.toInt();
    GameRandom pick(2026);
    std::uint64_t onDisk = 0; // the number of the file in place; 0 for none
    int killedMidWay = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.start(QStringLiteral(KORVANTIS_AUTOSAVE_WRITER), {folder.Path(), QString::number(onDisk + 1)});
        QVERIFY(child.waitForStarted());
        // Let it commit a random number of files (none, at times), then kill
        // it wherever it is: it does not wait for us.
        std::uint64_t reported = onDisk;
        for (int wanted = pick.Draw(12); wanted > 0;) {
            if (!child.canReadLine())
                QVERIFY2(child.waitForReadyRead(60000), "the writer stopped writing");
            while (child.canReadLine() && wanted > 0) {
                reported = child.readLine().trimmed().toULongLong();
                --wanted;
            }
        }
        child.kill();
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        while (child.canReadLine())
            reported = child.readLine().trimmed().toULongLong();

        if (reported == 0 && !QFileInfo::exists(AutosavePath()))
            continue; // killed before its first file was in place
        const DecodedCampaign left = ReadAutosaveFile(AutosavePath());
        QVERIFY2(left.Campaign, left.Detail.c_str());
        const std::uint64_t number = left.Campaign->RandomState;
        QVERIFY2(number == reported || number == reported + 1,
                 qPrintable(QStringLiteral("file %1 after %2 reported").arg(number).arg(reported)));
        killedMidWay += number == reported + 1 ? 1 : 0;
        onDisk = number;
    }
    qInfo("%d kills, the file of every kill whole; %d kills came after a file was in place but before it was reported",
          rounds, killedMidWay);
    QVERIFY(onDisk > 0);

    // Temporary files of killed writes (named ones, where the system has no
    // unnamed ones) are cleared by the next game to own the folder.
    WriteBytes(QDir(folder.Path()).filePath(QStringLiteral("autosave.dat.Xy12Zw")), "cut short");
    { CampaignAutosave owner; }
    const QStringList left = QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral("autosave.dat")});
#endif
}

void AutosaveTest::newCampaignAsksBeforeReplacingTheSavedOne()
{
    AutosaveFolderScope folder;
    const QByteArray saved = FreshSave(2, 77);
    WriteBytes(AutosavePath(), saved);
    GameFixture game;
    Form1->show();
    {
        // Escape, then Return: the default answer keeps the saved campaign.
        ModalDriver driver;
        QStringList texts, defaults;
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
            driver.Expect([&, key](QWidget* modal) -> std::function<void()> {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box || modal->objectName() != QLatin1String("ConfirmBox"))
                    return {};
                texts << box->text();
                defaults << (box->defaultButton() ? box->defaultButton()->objectName() : QString());
                return [modal, key] { QTest::keyClick(modal, key); };
            });
        driver.SetFallback([](QWidget* modal) -> std::function<void()> {
            return [modal] { modal->close(); };
        });
        Form1->S1->trigger();
        Form1->S1->trigger();
        QCOMPARE(texts, QStringList(2, QStringLiteral("中断した戦いの記録が残っています。"
                                                      "新しく始めると、その記録は上書きされます。よろしいですか？")));
        QCOMPARE(defaults, (QStringList{QStringLiteral("No"), QStringLiteral("No")}));
        QCOMPARE(driver.Log.size(), 2);
    }
    QVERIFY(Game().NotPlaying);
    QCOMPARE(FileBytes(AutosavePath()), saved);
    emit Form1->File1->aboutToShow();
    QVERIFY(Form1->R1->isVisible() && Form1->R1->isEnabled());

    // Yes: the kingdom is chosen and the new campaign takes the file's place.
    {
        ScriptedPlayer player(4);
        player.NewGame(0);
    }
    QVERIFY(!Game().NotPlaying);
    QCOMPARE(ReadAutosaveFile(AutosavePath()).Campaign->PlayerKokka, 0);
    // A running campaign asks only whether to start over.
    ModalDriver driver;
    QStringList texts;
    driver.Expect([&](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return {};
        texts << box->text();
        return [modal] { QTest::keyClick(modal, Qt::Key_Escape); };
    });
    Form1->S1->trigger();
    QCOMPARE(texts, QStringList{QStringLiteral("最初からやり直します。よろしいですか？")});
    QVERIFY(!Game().NotPlaying);
}

void AutosaveTest::lockThatIsAFolderStopsSavingOnly()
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
void AutosaveTest::onlyRegularFilesAreReplaced_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"FIFO", "folder", "dangling link", "link to a device", "link to a regular file"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void AutosaveTest::onlyRegularFilesAreReplaced()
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

void AutosaveTest::closingTheBattleWindowReleasesTheLock()
{
#ifndef KORVANTIS_BATTLE_CLOSER
    QSKIP("the battle closer is not built");
#else
    QTemporaryDir folder;
    QProcess game;
    game.setProcessChannelMode(QProcess::ForwardedChannels);
    game.start(QStringLiteral(KORVANTIS_BATTLE_CLOSER), {folder.path()});
    QVERIFY(game.waitForFinished(300000));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("autosave.lock"))));
#endif
}

QTEST_MAIN(AutosaveTest)
#include "test_autosave.moc"
