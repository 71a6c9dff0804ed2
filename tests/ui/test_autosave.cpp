// The autosave through the real windows: campaigns resumed from it play on
// exactly as if never interrupted; 続きから is offered only for a file that
// can be resumed; a new campaign asks before it replaces one; a second game
// leaves the file alone; a writer killed at random moments always leaves a
// whole file behind. (Files refused and folders that cannot be written:
// test_autosave_refusals.)
#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"
#include "campaign/startup.h"
#include "presentation/imgfrm.h"
#include "support/autosavefiles.h"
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

using namespace AutosaveTexts;

namespace {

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

// Opens the file menu with Alt+F, as a player without a mouse does.
QWidget* OpenFileMenu()
{
    QTest::keyClick(Form1, Qt::Key_F, Qt::AltModifier);
    return QApplication::activePopupWidget();
}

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
    void newCampaignAsksBeforeReplacingTheSavedOne();
    void secondGameNeitherSavesNorResumes();
    void folderLockedOnceTheTitleIsPainted();
    void killedWriterLeavesPreviousOrNewFile();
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
    TCampaign saved;
    saved.CreateKokka();
    // 呉 has taken one of 魏's generals and a territory.
    const CardPtr captured = saved.Kokka[0]->GetBushou(3);
    saved.Kokka[1]->AppendBushou(captured);
    saved.Kokka[0]->RemoveBushou(captured);
    saved.Kokka[0]->Country -= 1;
    saved.Kokka[1]->Country += 1;
    SavedCampaign campaign = *CaptureCampaign(saved);
    campaign.PlayerKokka = 1;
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
