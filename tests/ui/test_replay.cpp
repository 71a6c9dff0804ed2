/*
 * Checks that a campaign's number and its recorded decisions are enough to reproduce it.
 * RecordCampaign lets a scripted player finish a campaign under a trace and takes the replay it
 * left; PlayBack runs that replay under another fixture seed, and the two lists of draws must
 * agree token for token. Rows that pass add their nation, outcome and file size to two shared
 * containers, which a later slot sums up, so the order of the slots matters. The remaining tests
 * feed bad numbers, key presses and damaged files to the same windows, with ModalDriver answering
 * the dialogs.
 */
#include "campaign/autosave.h"
#include "campaign/mainwindow.h"
#include "campaign/recordbook.h"
#include "campaign/replayfiles.h"
#include "campaign/replayplayer.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/startup.h"
#include "platform/battlepace.h"
#include "platform/gameclock.h"
#include "platform/settings.h"
#include "support/filebytes.h"
#include "support/gamefixture.h"
#include "support/modaldriver.h"
#include "support/scriptedplayer.h"
#include "support/tracerecorder.h"

#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <QTest>
#include <memory>
#include <set>

// Campaigns played with a number through the real windows, written down as
// replays when they end, and played again from the file by the replay
// player, draw for draw; the replay's keys; the files it refuses.
class ReplayTest : public QObject {
    Q_OBJECT
private slots:
    void numberEntryRefusesBadInput();
    void recordedCampaignsPlayAgain_data();
    void recordedCampaignsPlayAgain();
    // Must stay after recordedCampaignsPlayAgain: Qt Test runs the slots in the order of their
    // declaration, and this one reads what those rows stored.
    void everyNationAndOutcomeWasReplayed();
    void playbackKeys();
    void badReplaysGetOneMessage_data();
    void badReplaysGetOneMessage();
};

namespace {

// Bounds the loop in RecordCampaign, so that a campaign that does not end cannot hang the test.
constexpr int MaxTurns = 500;

void ShowTitle()
{
    QVERIFY(ShowMainWindow());
    QVERIFY(QTest::qWaitFor([] { return Form1->Image1 && Form1->Image1->isVisible(); }));
}

// Every draw of a trace, one token each, whatever lines the looks cut them into.
QStringList DrawTokens(TraceRecorder& recorder)
{
    recorder.Note(QStringLiteral("end")); // the draws not yet written out
    QStringList tokens;
    // Only lines that begin with "draw " count, and mid(5) cuts off exactly that prefix: "draw a
    // b" gives the tokens a and b. Joining them into one list makes the comparison independent of
    // where the lines were broken.
    for (const QString& line : recorder.Lines())
        if (line.startsWith(QLatin1String("draw ")))
            tokens << line.mid(5).split(QLatin1Char(' '));
    return tokens;
}

// The remainder runs from 0 to LastCampaignNumber - 1, so adding 1 keeps the result within 1 and
// LastCampaignNumber. While the sum stays below that limit, row 0 gives 12346 and row 1 gives
// 117075. The ULL factor makes the product 64 bits wide.
std::uint32_t NumberOf(int row) { return static_cast<std::uint32_t>(1 + (row * 104729ULL + 12345) % LastCampaignNumber); }

// What one recorded campaign left: the replay as read back, the draws of the whole campaign, with
// both halves joined if it was resumed, and the file's size in bytes.
struct Recorded {
    TReplay Replay;
    QStringList Draws;
    qint64 Size = 0;
};

// Plays a numbered campaign to its end (closing the game and resuming it
// after `resumeAfter` turns) and reads back the replay it left.
Recorded RecordCampaign(std::uint64_t seed, int nation, std::uint32_t number, int resumeAfter)
{
    Recorded out;
    // Fixture, trace and player are held by pointers because a resumed campaign has to destroy and
    // rebuild them halfway through.
    auto game = std::make_unique<GameFixture>(seed, InstantClockSpeed);
    ShowTitle();
    auto trace = std::make_unique<TraceRecorder>();
    auto player = std::make_unique<ScriptedPlayer>(seed * 5 + 1);
    player->MistakeRate = 0.1;
    player->StartGame(nation, [] { Form1->Number1->trigger(); }, QString::number(number));
    // QVERIFY returns without a value and so does not fit a function that returns Recorded; a
    // failed start ends the whole run instead.
    if (Game().Number != number)
        qFatal("the numbered campaign did not begin");
    for (int turn = 0; turn < MaxTurns && !Game().NotPlaying; ++turn) {
        // With resumeAfter 3, turns 0, 1 and 2 are played and the game is closed before the next
        // one. Zero means no break, and a campaign that ends earlier never gets here.
        if (resumeAfter > 0 && turn == resumeAfter) {
            // The first half's draws have to be taken before the trace is destroyed. The three
            // objects then go in the reverse of the order in which they were made.
            out.Draws << DrawTokens(*trace);
            player.reset();
            trace.reset();
            game.reset();
            // The second half runs under a different fixture seed, so its draws can match the
            // playback only if they do not depend on that seed.
            game = std::make_unique<GameFixture>(seed + 100000, InstantClockSpeed);
            ShowTitle();
            trace = std::make_unique<TraceRecorder>();
            Form1->R1->trigger();
            if (Game().NotPlaying || Game().Number != number)
                qFatal("続きから did not resume the numbered campaign");
            // The second script seed differs from the first and from those of neighbouring
            // campaigns: 9001 gives 45006 and 45007, 9002 starts at 45011. This player joins a
            // running campaign without StartGame, so its snapshot is taken by hand.
            player = std::make_unique<ScriptedPlayer>(seed * 5 + 2);
            player->TakeSnapshot();
        }
        player->PlayTurn();
    }
    // Violations are only reported here; the recording goes on and its replay is still used.
    if (!player->Violations.isEmpty())
        qWarning("%s", qPrintable(player->Violations.join(QLatin1Char('\n'))));
    out.Draws << DrawTokens(*trace);
    const std::vector<TReplayEntry> newest = ListReplays(1);
    if (newest.empty())
        qFatal("no replay was written");
    out.Replay = newest.front().Replay;
    out.Size = QFileInfo(newest.front().Path).size();
    return out;
}

// The result of one playback. Ending starts as Inconsistent, so a value never filled in cannot
// pass for a finished replay.
struct Replayed {
    TReplayPlayer::Ending Ending = TReplayPlayer::Ending::Inconsistent;
    QStringList Draws;
    int Turns = 0;
    bool Fell = false;
    QStringList Messages;
};

Replayed PlayBack(const TReplay& replay, std::uint64_t seed)
{
    Replayed out;
    GameFixture game(seed, InstantClockSpeed);
    ShowTitle();
    ModalDriver driver;
    // Boxes that appear while a replay is running are left alone. Others are noted and accepted,
    // so an unexpected message ends up in Messages instead of blocking the test. The QPointer
    // covers a box that is destroyed before the returned action runs.
    driver.SetFallback([&out](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || Form1->Campaign().Replaying)
            return {};
        out.Messages << box->text();
        return [box = QPointer<QMessageBox>(box)] {
            if (box)
                box->accept();
        };
    });
    TraceRecorder trace;
    out.Ending = Form1->PlayReplay(replay);
    out.Draws = DrawTokens(trace);
    out.Turns = Game().CampaignTurns;
    // The nation's entry is checked for null before the player is asked whether it has fallen.
    out.Fell = Game().Kokka[Game().PlayerKokka] && Game().Player().IsFallen();
    // Lets the event loop run on, so that a message arriving after the replay's end is still
    // caught while the driver and `out` exist.
    QTest::qWait(50);
    return out;
}

// Filled by the rows of recordedCampaignsPlayAgain and kept between slots for
// everyNationAndOutcomeWasReplayed.
std::set<std::pair<int, int>> NationsAndOutcomes;
std::vector<qint64> Sizes;

} // namespace

void ReplayTest::numberEntryRefusesBadInput()
{
    GameFixture game(5, InstantClockSpeed);
    ShowTitle();
    // Adding to the end of a deque leaves the earlier strings where they are; a vector could move
    // them and break those references.
    std::deque<QString> told; // the handlers keep references into it
    ModalDriver driver;
    // Cancelled: nothing begins.
    driver.Expect([](QWidget* modal) -> std::function<void()> {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return {};
        return [dialog] { dialog->reject(); };
    });
    Form1->Number1->trigger();
    QVERIFY(Game().NotPlaying);
    // Number1 is triggered once for all seven entries, so the entry dialog has to come back after
    // each refusal. Every entry but the last, which is accepted, also expects a message.
    for (const char* entry : {"", "abc", "12x", "-3", "0", "1000000000", "１２３"}) {
        driver.Expect([entry](QWidget* modal) -> std::function<void()> {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            if (!dialog || modal->objectName() != QLatin1String("NumberEntry"))
                return {};
            return [dialog, entry] {
                dialog->setTextValue(QString::fromUtf8(entry));
                dialog->accept();
            };
        });
        if (QByteArray(entry) != "１２３")
            driver.Expect(AcceptMessageBox(QStringLiteral("InformBox"), told.emplace_back()));
    }
    driver.Expect(ClickIn(QStringLiteral("TForm5"), QStringLiteral("Button1")));
    Form1->Number1->trigger();
    QCOMPARE(driver.Pending(), std::size_t(0));
    // The messages keep the order of the refused entries: 0 is the empty one, 1 to 3 are those
    // that are not plain digits, 4 and 5 are digits out of range.
    QCOMPARE(told.size(), std::size_t(6));
    // One message for each kind of mistake, each naming the range.
    QCOMPARE(told[1], told[2]);
    QCOMPARE(told[1], told[3]);
    QCOMPARE(told[4], told[5]);
    QCOMPARE(QSet<QString>({told[0], told[1], told[4]}).size(), 3);
    for (const QString& text : told)
        QVERIFY2(text.contains(QLatin1String("999999999")), qPrintable(text));
    // Full-width digits are digits.
    QVERIFY(!Game().NotPlaying);
    QCOMPARE(Game().Number, 123u);
}

void ReplayTest::recordedCampaignsPlayAgain_data()
{
    QTest::addColumn<int>("row");
    // An unset, unreadable, zero or negative value falls back to 50 rows.
    const int rows = qEnvironmentVariableIntValue("KORVANTIS_REPLAY_CAMPAIGNS") > 0
                         ? qEnvironmentVariableIntValue("KORVANTIS_REPLAY_CAMPAIGNS")
                         : 50;
    for (int row = 0; row < rows; ++row)
        QTest::addRow("campaign %d", row) << row;
}

void ReplayTest::recordedCampaignsPlayAgain()
{
    QFETCH(int, row);
    const std::uint64_t seed = 9001 + static_cast<std::uint64_t>(row);
    const int nation = row % 3;
    // One row in five is closed and resumed, after one to three turns: row 2 after 3, row 7 after
    // 2, row 12 after 1. These rows also fall to different nations.
    const int resumeAfter = row % 5 == 2 ? 1 + row % 3 : 0;
    const Recorded first = RecordCampaign(seed, nation, NumberOf(row), resumeAfter);
    QCOMPARE(first.Replay.Number, NumberOf(row));
    QCOMPARE(int(first.Replay.Nation), nation);
    QVERIFY(first.Replay.Turns > 0);
    QVERIFY(!first.Draws.isEmpty());

    // Another fixture seed: only the number and the decisions decide.
    const Replayed again = PlayBack(first.Replay, seed + 777);
    QCOMPARE(again.Messages, QStringList());
    QCOMPARE(int(again.Ending), int(TReplayPlayer::Ending::Finished));
    QCOMPARE(again.Turns, first.Replay.Turns);
    QCOMPARE(again.Fell, first.Replay.Outcome == TReplayOutcome::Fallen);
    // Counts the draws that agree from the start. The check needs this count to equal both
    // lengths, so a playback that merely stops early fails too: 90 matching draws against 100 give
    // 90, not 100. The message shows up to twelve draws from each side where they part.
    qsizetype same = 0;
    while (same < first.Draws.size() && same < again.Draws.size() && first.Draws[same] == again.Draws[same])
        ++same;
    QVERIFY2(same == first.Draws.size() && same == again.Draws.size(),
             qPrintable(QStringLiteral("the draws part at %1 of %2 (replayed %3): %4 / %5")
                            .arg(same)
                            .arg(first.Draws.size())
                            .arg(again.Draws.size())
                            .arg(first.Draws.mid(same, 12).join(QLatin1Char(' ')),
                                 again.Draws.mid(same, 12).join(QLatin1Char(' ')))));
    // A failed check returns before this point, so only campaigns that replayed exactly are
    // counted.
    NationsAndOutcomes.insert({nation, int(first.Replay.Outcome)});
    Sizes.push_back(first.Size);
}

void ReplayTest::everyNationAndOutcomeWasReplayed()
{
    // Nations go round with row % 3, so fewer than three campaigns cannot cover them. Leaving here
    // also keeps front() and back() below from meeting an empty vector.
    if (Sizes.size() < 3)
        QSKIP("too few campaigns were played for every nation");
    std::set<int> nations;
    std::set<int> outcomes;
    for (const auto& [nation, outcome] : NationsAndOutcomes) {
        nations.insert(nation);
        outcomes.insert(outcome);
    }
    QCOMPARE(nations.size(), std::size_t(3));
    // Unifications are rarer than falls: the full fifty hold both.
    if (Sizes.size() >= 30)
        QCOMPARE(outcomes.size(), std::size_t(2));
    // Sorting puts the smallest size first and the largest last. The median is the element at size
    // / 2, which for 50 files is index 25, the upper of the two middle ones.
    std::sort(Sizes.begin(), Sizes.end());
    qInfo("replay files: %zu, smallest %lld bytes, median %lld, largest %lld", Sizes.size(),
          static_cast<long long>(Sizes.front()), static_cast<long long>(Sizes[Sizes.size() / 2]),
          static_cast<long long>(Sizes.back()));
    QVERIFY(Sizes.back() < 64 * 1024);
}

// Space pauses at the next choice, Ctrl+2 sets the pace, a click or another
// key changes nothing, Escape stops; no records are counted and the
// autosave is left as it was.
void ReplayTest::playbackKeys()
{
    // The recording uses a fixture of its own, which is gone before the next line builds another.
    const Recorded first = RecordCampaign(4242, 1, 77, 0);
    GameFixture game(4243, 200.0);
    ShowTitle();
    // A campaign of the player's own, saved, and its records.
    {
        ScriptedPlayer player(1);
        player.NewGame(0);
        player.PlayTurn();
    }
    QVERIFY(!Game().NotPlaying);
    const QByteArray saved = FileBytes(AutosavePath());
    QVERIFY(!saved.isEmpty());
    const TRecords records = ReadRecords(GameSettings());
    ModalDriver driver; // answers the question whether to leave the campaign
    driver.Expect(ClickIn(QStringLiteral("ConfirmBox"), QStringLiteral("Yes")));

    // The keys are pressed from a timer, never from a wait of the test's own:
    // the replay's dialogs run inside whatever loop is current.
    int taken = 0;
    int atPause = 0;
    int step = 0;
    bool pausedHeld = false;
    bool ignored = false;
    bool resumed = false;
    bool paced = false;
    QElapsedTimer clock;
    // Counts decisions as they are made; the steps below are timed by this count. The callback
    // refers to a local variable, so it is removed again once the replay ends.
    const int handle = Game().Decisions.Observe([&](const TDecision&) { ++taken; });
    QTimer keys;
    // Works as a small state machine: 0 waits for three decisions and pauses, 1 tests the pause
    // and resumes, 2 waits for progress and stops, 3 is done. If Space does not pause, the step
    // becomes 9, which matches no branch, and the final check shows it.
    connect(&keys, &QTimer::timeout, [&] {
        TReplayPlayer* playing = TReplayPlayer::Current();
        if (!playing)
            return;
        if (step == 0 && taken >= 3) {
            QTest::keyClick(Form1, Qt::Key_Space);
            atPause = taken;
            clock.start();
            step = playing->Paused() ? 1 : 9;
        } else if (step == 1 && clock.elapsed() > 1500) { // many decisions' time at this clock
            // One decision may still go through after Space, since the pause takes hold at the
            // next choice. If it was pressed at 3, the count may reach 4 but no more.
            pausedHeld = taken <= atPause + 1;
            const int turns = Game().CampaignTurns;
            QTest::mouseClick(Form1, Qt::LeftButton);
            QTest::keyClick(Form1, Qt::Key_Return);
            QTest::keyClick(Form1, Qt::Key_Z, Qt::AltModifier);
            // The click and both keys must leave the turn, the number of decisions and the pause
            // as they were.
            ignored = Game().CampaignTurns == turns && taken <= atPause + 1 && playing->Paused();
            QTest::keyClick(Form1, Qt::Key_Space);
            resumed = !playing->Paused();
            QTest::keyClick(Form1, Qt::Key_2, Qt::ControlModifier);
            paced = BattlePace() == TBattlePace::Fast;
            step = 2;
        } else if (step == 2 && taken > atPause + 2) {
            // Stops only after more decisions than the pause could let through: with a pause at 3
            // the count must reach 6, which proves that the replay went on.
            QTest::keyClick(Form1, Qt::Key_Escape);
            step = 3;
        }
    });
    // The timer must be running before PlayReplay, which returns only when the replay has ended.
    keys.start(20);
    const TReplayPlayer::Ending ending = Form1->PlayReplay(first.Replay);
    keys.stop();
    Game().Decisions.StopObserving(handle);
    // Checked first, because the step reached tells where the sequence got stuck.
    QCOMPARE(step, 3);
    QCOMPARE(int(ending), int(TReplayPlayer::Ending::Stopped));
    QVERIFY(pausedHeld);
    QVERIFY(ignored);
    QVERIFY(resumed);
    QVERIFY(paced);
    QVERIFY(Game().NotPlaying);
    QVERIFY(!Form1->Panel1->isVisible());
    QCOMPARE(FileBytes(AutosavePath()), saved);
    QCOMPARE(ReadRecords(GameSettings()), records);
    // The saved campaign is there to resume.
    QVERIFY(Form1->R1->isVisible());
    QVERIFY(Form1->R1->isEnabled());
    // Ctrl+2 left the pace at Fast; this sets it to Standard for what runs next.
    SetBattlePace(TBattlePace::Standard);
}

void ReplayTest::badReplaysGetOneMessage_data()
{
    QTest::addColumn<QString>("damage");
    for (const char* damage : {"bit", "version", "large", "number", "decision", "short"})
        QTest::newRow(damage) << QString::fromLatin1(damage);
}

// Each refused replay: one message, and nothing else changes.
void ReplayTest::badReplaysGetOneMessage()
{
    QFETCH(QString, damage);
    // Static, so the campaign is played once and each kind of damage starts from the same
    // recording.
    static const Recorded first = RecordCampaign(31337, 2, 4711, 0);
    TReplay replay = first.Replay;
    std::vector<std::uint8_t> bytes = EncodeReplay(replay);
    const auto encode = [&] { bytes = EncodeReplay(replay); };
    // The first three kinds damage the encoded bytes: one bit flipped in the middle, byte 8
    // overwritten, or zeros added until the file is ten bytes over MaxReplayBytes. The other three
    // change the replay and encode it again, so the bytes come straight from EncodeReplay and only
    // the contents are wrong.
    if (damage == QLatin1String("bit"))
        bytes[bytes.size() / 2] ^= 0x20;
    else if (damage == QLatin1String("version"))
        bytes[8] = 9;
    else if (damage == QLatin1String("large"))
        bytes.resize(MaxReplayBytes + 10, 0);
    else if (damage == QLatin1String("number"))
        replay.Number += 1, encode();
    else if (damage == QLatin1String("decision")) {
        // A general the position does not have, in the first turn.
        replay.Decisions[2] = {TDecisionKind::Generals, {60}};
        encode();
    } else if (damage == QLatin1String("short")) {
        // The last turn's decisions missing: the campaign does not end where it says.
        replay.Decisions.resize(replay.Decisions.size() - 3);
        encode();
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.kvr"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Closing writes out what is still buffered, so OpenReplayFile finds the complete file.
    file.close();

    GameFixture game(8, InstantClockSpeed);
    ShowTitle();
    // The state before the attempt, taken after the recording has finished, so that later
    // differences can come only from opening the bad file.
    const TRecords records = ReadRecords(GameSettings());
    const QStringList replays = QDir(ReplayFolder()).entryList(QDir::Files);
    QStringList told;
    ModalDriver driver;
    driver.SetFallback([&told](QWidget* modal) -> std::function<void()> {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || Form1->Campaign().Replaying)
            return {};
        told << box->text();
        return [box = QPointer<QMessageBox>(box)] {
            if (box)
                box->accept();
        };
    });
    Form1->OpenReplayFile(path);
    // Gives a second message time to appear, so that the count of one below means exactly one.
    QTest::qWait(100);
    QCOMPARE(told.size(), 1);
    QVERIFY(Game().NotPlaying);
    QVERIFY(!Form1->Panel1->isVisible());
    QCOMPARE(ReadRecords(GameSettings()), records);
    QCOMPARE(QDir(ReplayFolder()).entryList(QDir::Files), replays);
    // A refused replay must not leave an autosave behind either.
    QVERIFY(!QFile::exists(AutosavePath()));
}

QTEST_MAIN(ReplayTest)
#include "test_replay.moc"
