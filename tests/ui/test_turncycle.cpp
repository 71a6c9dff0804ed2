/*
 * Plays whole campaign turns with a ScriptedPlayer and checks the events each turn leaves in
 * TurnLog, where the position of an event matters as much as its text. The game state is the
 * global Game() together with the forms, so a test first builds its GameFixture, then the player,
 * then calls NewGame() with the nation to play, and only then PlayTurn(). Situations are forced by
 * writing to Game() before a turn or inside the OnChosen hook; a Country of 0 makes a nation fall.
 * A false result from PlayTurn() is taken as the end of the campaign, after which a test stops or
 * begins a new one.
 */
#include "battle/frmbtl.h"
#include "campaign/form8.h"
#include "campaign/frmwait.h"
#include "campaign/mainwindow.h"
#include "campaign/rules/kokka.h"
#include "campaign/startup.h"
#include "support/gamefixture.h"
#include "support/scriptedplayer.h"

#include <QEvent>
#include <QTest>

// Turns through the real windows. They hold whatever the battles decide:
// where a battle could spoil the situation under test (the player falling
// in it, say) the test starts over with a fresh game.
namespace {

using Kind = TurnEvent::Kind;

// Bounds the fresh games a test may begin. When none of them gives a usable turn, `checked` stays
// false and the test fails instead of looping on.
constexpr int Attempts = 20;

QString FallText(int n)
{
    return QString::fromStdString(Game().Kokka[n]->KokkaName) + QStringLiteral("は滅亡した。")
           + QString::fromStdString(Game().Kokka[n]->KunshuName) + QStringLiteral("、中原の露と消える．．．");
}

// Counts slots 1 to MeiboSize, as the roster is used from 1. A recruitment is expected to lower
// the result by exactly one.
int FreeSlots(int n)
{
    int free = 0;
    for (int s = 1; s <= MeiboSize; ++s)
        if (!Game().Kokka[n]->Meibo[s].Touyou)
            ++free;
    return free;
}

// Keeps the log's order, so the i-th event kept can be compared with the i-th nation expected.
std::vector<TurnEvent> Only(const std::vector<TurnEvent>& events, Kind kind)
{
    std::vector<TurnEvent> kept;
    for (const TurnEvent& e : events)
        if (e.What == kind)
            kept.push_back(e);
    return kept;
}

// Looks at the last event only, because the player's fall ends a turn. An empty log counts as no
// fall, and that test must come before back().
bool PlayerFell(const std::vector<TurnEvent>& events)
{
    return !events.empty() && events.back().What == Kind::Fall && events.back().Kokka1 == Game().PlayerKokka;
}

// Closes the main window, as a window manager's close box does, while the
// invasion notice is up and the main window is disabled.
class CloseOnInvasion : public QObject {
public:
    // frmwait must exist by now and still exist when the destructor takes the filter off again.
    CloseOnInvasion() { frmwait->installEventFilter(this); }
    ~CloseOnInvasion() override { frmwait->removeEventFilter(this); }
    // Guards against a second close and also tells the test's loop to stop.
    bool Closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The window is recognised by its text, so the label has to be filled in before the window
        // is shown.
        if (!Closed && watched == frmwait && e->type() == QEvent::Show
            && frmwait->cominfo1->text().contains(QStringLiteral("侵攻"))) {
            // Set before the call is queued, so that a further Show event cannot queue another
            // close.
            Closed = true;
            // Queued, so the close runs from the event loop and not in the middle of delivering
            // the Show event.
            QMetaObject::invokeMethod(Form1, [] { Form1->close(); }, Qt::QueuedConnection);
        }
        // The event is passed on, so the notice appears as it would without the filter.
        return false;
    }
};

} // namespace

class TurnCycleTest : public QObject {
    Q_OBJECT
private slots:
    void invasionIsAnnouncedAndDefended();
    void recruitmentInNationOrder();
    void fallIsAnnouncedOnce();
    void playerFallsInHisAttack_data();
    void playerFallsInHisAttack();
    void computerFallsInPlayersAttack_data();
    void computerFallsInPlayersAttack();
    void turnKeepsNoGeneral();
    void closingDuringInvasionStartsNothingMore();
};

void TurnCycleTest::invasionIsAnnouncedAndDefended()
{
    GameFixture fixture(11, 1000.0);
    ScriptedPlayer player(11);
    player.NewGame(2);
    const TurnEvent* invasion = nullptr;
    const TurnEvent* defence = nullptr;
    for (int turn = 0; turn < 40 && !invasion; ++turn) {
        const bool goesOn = player.PlayTurn();
        const auto& events = player.TurnLog.back();
        // The invasion must have a successor in the log, which is taken as the defence. Writing i
        // + 1 < size() also keeps an empty log from wrapping around, as size() - 1 would.
        for (std::size_t i = 0; i + 1 < events.size(); ++i)
            if (events[i].What == Kind::Invasion) {
                invasion = &events[i];
                defence = &events[i + 1];
                break;
            }
        // No new campaign once the invasion is found: both pointers lead into the current log and
        // would dangle.
        if (!goesOn && !invasion)
            player.NewGame(2); // a new campaign starts a new log
    }
    QVERIFY2(invasion, "no computer nation invaded in 40 turns");
    QVERIFY(invasion->Kokka1 == 0 || invasion->Kokka1 == 1);
    QCOMPARE(invasion->Text,
             QString::fromStdString(Game().Kokka[invasion->Kokka1]->KokkaName) + QStringLiteral("軍が我が領内に侵攻しつつあります!"));
    QVERIFY2(invasion->ShownMs >= 1500, qPrintable(QString::number(invasion->ShownMs)));
    QCOMPARE(defence->What, Kind::Battle);
    QCOMPARE(defence->Kokka1, 2); // the defender goes first
    QCOMPARE(defence->Kokka2, invasion->Kokka1);
    QVERIFY(defence->DefenceCount >= 1);
    QCOMPARE(defence->ArmySize, defence->DefenceCount);
    QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
}

void TurnCycleTest::recruitmentInNationOrder()
{
    GameFixture fixture(5, 1000.0);
    ScriptedPlayer player(5);
    bool checked = false;
    for (int attempt = 0; attempt < Attempts && !checked; ++attempt) {
        player.NewGame(0);
        // 呉's roster is used up: it is skipped without a notice.
        for (int s = 1; s <= MeiboSize; ++s)
            Game().Kokka[1]->Meibo[s].Touyou = true;
        // Counted before the turn, which uses slots up. Nation 1 gets 0 because its slots have all
        // just been taken.
        const int free[3] = {FreeSlots(0), 0, FreeSlots(2)};
        if (!player.PlayTurn())
            continue;
        const auto notices = Only(player.TurnLog.back(), Kind::Touyou);
        // Worked out after the turn, so a nation that fell during it is left out. With 0 and 2
        // standing and slots free in both, this is {0, 2}: the first notice must be nation 0's and
        // the second nation 2's.
        std::vector<int> expected;
        for (int n = 0; n < 3; ++n)
            if (!Game().Kokka[n]->IsFallen() && free[n] > 0)
                expected.push_back(n);
        QCOMPARE(notices.size(), expected.size());
        for (std::size_t i = 0; i < notices.size(); ++i) {
            const int n = expected[i];
            // Relies on a recruit being appended to Bushou and on nothing being added after him in
            // the same turn.
            const CardPtr& recruit = Game().Kokka[n]->Bushou.back();
            const QString text = QString::fromStdString(Game().Kokka[n]->KokkaName)
                                 + QStringLiteral("国で、次の在野武将が新たに登用されました。|")
                                 + QString::fromStdString(recruit->Name) + QLatin1Char('|')
                                 + QString::number(recruit->Shouki);
            QCOMPARE(notices[i].Text, text);
            QCOMPARE(FreeSlots(n), free[n] - 1);
        }
        QVERIFY(std::find(expected.begin(), expected.end(), 1) == expected.end());
        QCOMPARE(Form8->bushou->text(), QString::fromStdString(Game().Kokka[expected.back()]->Bushou.back()->Name));
        checked = true;
    }
    QVERIFY(checked);
    QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
}

void TurnCycleTest::fallIsAnnouncedOnce()
{
    GameFixture fixture(3, 1000.0);
    ScriptedPlayer player(3);
    bool checked = false;
    for (int attempt = 0; attempt < Attempts && !checked; ++attempt) {
        player.NewGame(0);
        Game().Kokka[1]->Country = 0; // 呉 has lost its land
        // Only a turn that ends in the player's own fall is thrown away. One that ends the
        // campaign by unification still has its events checked below.
        if (!player.PlayTurn() && PlayerFell(player.TurnLog.back()))
            continue;
        // A reference into the log, not to be read after the next PlayTurn(), which may move the
        // log's storage.
        const auto& first = player.TurnLog.back();
        QVERIFY(first.size() >= 2);
        QCOMPARE(first[0].What, Kind::Battle);
        QCOMPARE(first[0].Kokka2, 2); // 呉 cannot be attacked
        QCOMPARE(first[1].What, Kind::Fall);
        QCOMPARE(first[1].Text, FallText(1));
        QVERIFY(Game().Kokka[1]->FallAnnounced);
        for (const TurnEvent& e : first)
            QVERIFY(e.What != Kind::Battle || (e.Kokka1 != 1 && e.Kokka2 != 1));
        if (Game().NotPlaying)
            continue; // unified or fallen already: no second turn to look at
        // The result does not matter: however this turn ends, it must not announce nation 1's fall
        // again.
        player.PlayTurn();
        for (const TurnEvent& e : player.TurnLog.back())
            QVERIFY(e.What != Kind::Fall || e.Kokka1 != 1);
        checked = true;
    }
    QVERIFY(checked);
}

void TurnCycleTest::playerFallsInHisAttack_data()
{
    QTest::addColumn<bool>("targetFallsToo");
    QTest::newRow("alone") << false;
    QTest::newRow("with the target") << true;
}

void TurnCycleTest::playerFallsInHisAttack()
{
    QFETCH(bool, targetFallsToo);
    GameFixture fixture(8, 1000.0);
    ScriptedPlayer player(8);
    player.NewGame(1);
    int target = -1;
    // The hook gets false when the player has chosen his attack and true for a defence, which is
    // left alone here.
    player.OnChosen = [&](bool geigeki) {
        if (geigeki)
            return;
        // The player loses everything in the battle about to start.
        Game().Kokka[Game().PlayerKokka]->Country = 0;
        // Both other nations lose their land, so the target has fallen whichever one was chosen.
        if (targetFallsToo)
            for (int n : {0, 2})
                Game().Kokka[n]->Country = 0;
    };
    QVERIFY(!player.PlayTurn());
    const auto& events = player.TurnLog.back();
    // Exactly the battle and the player's fall: no further move, no recruitment and no unification
    // may follow.
    QCOMPARE(events.size(), std::size_t{2});
    QCOMPARE(events[0].What, Kind::Battle);
    target = events[0].Kokka2;
    QCOMPARE(events[1].What, Kind::Fall);
    QCOMPARE(events[1].Text, FallText(1));
    QVERIFY(Game().NotPlaying);
    QVERIFY(!Form1->Panel1->isVisible());
    QVERIFY(Form1->isEnabled());
    // Holds in both rows: the player's fall ends the turn before a target that fell with him is
    // announced.
    QCOMPARE(Game().Kokka[target]->FallAnnounced, false);
    QVERIFY(Form8->bushou->text().isEmpty()); // nobody recruited
}

void TurnCycleTest::computerFallsInPlayersAttack_data()
{
    QTest::addColumn<bool>("otherFallen");
    QTest::newRow("the other stands") << false;
    QTest::newRow("the other fell before") << true;
}

void TurnCycleTest::computerFallsInPlayersAttack()
{
    QFETCH(bool, otherFallen);
    GameFixture fixture(21, 1000.0);
    ScriptedPlayer player(21);
    bool checked = false;
    for (int attempt = 0; attempt < Attempts && !checked; ++attempt) {
        player.NewGame(0);
        // Marking the earlier fall as announced keeps it out of this turn's log. Nation 1 is then
        // the only target left, and the log should read battle, fall of 1, unification.
        if (otherFallen) {
            Game().Kokka[2]->Country = 0;
            Game().Kokka[2]->FallAnnounced = true;
        }
        // LastTarget is read when the hook runs, not when it is set, so it names the nation just
        // chosen.
        player.OnChosen = [&player](bool geigeki) {
            if (!geigeki)
                Game().Kokka[player.LastTarget]->Country = 0; // the target loses everything
        };
        player.PlayTurn();
        const auto& events = player.TurnLog.back();
        if (PlayerFell(events))
            continue;
        const int target = events[0].Kokka2;
        QCOMPARE(events[1].What, Kind::Fall);
        QCOMPARE(events[1].Text, FallText(target));
        QVERIFY(Only(events, Kind::Fall).size() == 1);
        // Starts at 1 because event 0 is the player's own attack, which does name the target.
        for (std::size_t i = 1; i < events.size(); ++i)
            QVERIFY(events[i].What != Kind::Battle || (events[i].Kokka1 != target && events[i].Kokka2 != target));
        if (otherFallen) {
            // Both others have fallen: unification, nobody moves or recruits.
            QCOMPARE(events.size(), std::size_t{3});
            QCOMPARE(events[2].What, Kind::Unification);
            QCOMPARE(events[2].Text,
                     QStringLiteral("魏は天下を統一した。曹操孟徳、中原に覇を唱え、中華一千年の基礎を築く．．．"));
            QVERIFY(Game().NotPlaying);
            QVERIFY(!Form1->Panel1->isVisible());
        } else {
            // With one rival still standing the campaign must go on; games the player lost were
            // dropped above.
            QVERIFY(!Game().NotPlaying || PlayerFell(events));
        }
        checked = true;
    }
    QVERIFY(checked);
}

void TurnCycleTest::turnKeepsNoGeneral()
{
    GameFixture fixture(13, 1000.0);
    std::vector<std::weak_ptr<TCard>> seen;
    // Holds weak pointers only, so watching a general does not keep him alive. Called before each
    // turn and once at the end, it also catches those who join or leave on the way; a general
    // noted twice does no harm.
    const auto remember = [&seen] {
        for (const auto& nation : Game().Kokka)
            for (const CardPtr& card : nation->Bushou)
                seen.push_back(card);
    };
    {
        // The player lives in an inner scope so that nothing he may hold counts when the generals
        // are checked.
        ScriptedPlayer player(13);
        player.NewGame(0);
        for (int turn = 0; turn < 3; ++turn) {
            remember();
            if (!player.PlayTurn())
                break;
        }
        remember();
        QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
    }
    // Once the nations let go of their generals nobody else holds one: the
    // turn's armies and the dialogs' lists are all released.
    Game().FreeKokka();
    for (const auto& card : seen)
        QVERIFY(card.expired());
}

void TurnCycleTest::closingDuringInvasionStartsNothingMore()
{
    GameFixture fixture(11, 1000.0);
    ScriptedPlayer player(11);
    player.NewGame(2);
    std::vector<TurnEvent> events;
    {
        CloseOnInvasion closer;
        // Stops as soon as the window has been closed, so the log's last turn is the one that was
        // interrupted.
        for (int turn = 0; turn < 40 && !closer.Closed; ++turn) {
            const bool goesOn = player.PlayTurn();
            // After the close no new campaign may begin, since it would replace the log that is
            // read below.
            if (!goesOn && !closer.Closed)
                player.NewGame(2);
        }
        QVERIFY2(closer.Closed, "no computer nation invaded in 40 turns");
    }
    events = player.TurnLog.back();
    // The turn ends with the notice: no defence, no battle with an empty
    // army, no recruitment after it.
    QVERIFY(!events.empty());
    QCOMPARE(events.back().What, Kind::Invasion);
    QVERIFY(!Form1->isVisible());
    QVERIFY(!FrmBtl->isVisible());
    QVERIFY2(player.Violations.isEmpty(), qPrintable(player.Violations.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TurnCycleTest)
#include "test_turncycle.moc"
