/*
 * Plays duels through the engine with scripted draws and checks the state after each step and the
 * final codes. Setup draws side 1's luck numbers, then side 2's, then both troops; DeployStep
 * draws a card, and Sortie lets side 2 play and settles the duel. Because the numbers are used
 * strictly in this order, a changed order of draws in the rules breaks these tests. A recording
 * display notes what is shown along the way, which reveals states that are gone by the end of a
 * step. The last tests run whole duels between computers.
 */
#include "battle/rules/battle.h"
#include "battle/rules/cardkind.h"
#include "battle/rules/duel.h"
#include "battle_support.h"

#include <string>

namespace {

// Notes what the duel asks its display to show, with the state it shows.
class TRecordingDisplay : public TDuelDisplay {
public:
    explicit TRecordingDisplay(const TDuel& duel) : Duel(duel) {}
    void ShowStatus() override { Log.push_back("status h1=" + std::to_string(Duel.Side(1).Heiryoku)); }
    void ShowCard(int kind, int side) override
    {
        // The slot is the number of steps made at the moment of showing, so slot0 means that the
        // card was shown before its step was counted.
        Log.push_back("card " + std::to_string(kind) + " side" + std::to_string(side) + " slot"
                      + std::to_string(Duel.Side(side).Deployed));
    }
    void HideCardImages(bool allTen) override { Log.push_back(allTen ? "hide ten" : "hide five"); }
    void EmptyMeiLabels(bool both) override { Log.push_back(both ? "empty both" : "empty mei1"); }
    void ShowMeisuu(int side, int value, int index) override
    {
        Log.push_back("mei" + std::to_string(side) + "=" + std::to_string(value) + " at " + std::to_string(index));
    }
    bool Logged(const std::string& line) const { return std::find(Log.begin(), Log.end(), line) != Log.end(); }

    const TDuel& Duel;
    std::vector<std::string> Log;
};

struct PlayerDuel : testing::Test {
    PlayerDuel()
    {
        Duel.SetDisplay(&Display);
        Duel.SetPlayerSide1(true);
    }
    // Declared before Display, which keeps a reference to it.
    TDuel Duel;
    TRecordingDisplay Display{Duel};
};

std::vector<int> Luck(const TDuelSide& side)
{
    std::vector<int> values;
    for (int i = 0; i < side.BuunList.Count(); ++i)
        values.push_back(side.BuunList[i]);
    return values;
}

} // namespace

TEST_F(PlayerDuel, SetupDrawsLuckSide1Side2ThenTroops)
{
    // A draw of n gives the number n + 1. Side 1's two draws are both 5 and are held once, side 2
    // gets 9, and the troop draws 1 and 2 are added to the base of 2.
    WithDraws({4, 4, 8, 1, 2}, [&] { Duel.Setup({2, false}, {1, true}); });
    EXPECT_EQ(Luck(Duel.Side(1)), (std::vector<int>{5}));
    EXPECT_EQ(Luck(Duel.Side(2)), (std::vector<int>{9}));
    EXPECT_EQ(Duel.Side(1).Heiryoku, 3); // 2 or 3 for a general
    EXPECT_EQ(Duel.Side(2).Heiryoku, 4); // 2 to 4 for a ruler
    EXPECT_EQ(Duel.Side(1).Meisuu, 0);
}

TEST_F(PlayerDuel, LevelOneLuckSurvivesToubatuAndGyakuzoku)
{
    for (const int s : {26, 40, 41, 50}) {
        SCOPED_TRACE(s);
        WithDraws({4, 2, 0, 1}, [&] { Duel.Setup({1, false}, {1, false}); });
        // The first draw leads to a special card, s - 1 picks which one, and 6 is the number card
        // 7 that comes with it. The step takes one troop, from 2 to 1.
        WithDraws({80, s - 1, 6}, [&] { Duel.DeployStep(1); });
        EXPECT_EQ(Luck(Duel.Side(1)), (std::vector<int>{5}));
        EXPECT_EQ(Duel.Side(1).Meisuu, 2); // (7 + 5) mod 10
        EXPECT_EQ(Duel.Side(1).Deployed, 1);
        EXPECT_EQ(Duel.Side(1).Heiryoku, 1);
    }
}

TEST_F(PlayerDuel, TenmeiReachesEightThenNineThenAddsNothing)
{
    WithDraws({0, 1, 2, 3, 4, 5, 0, 2, 0}, [&] { Duel.Setup({6, true}, {1, false}); });
    ASSERT_EQ(Duel.Side(1).BuunList.Count(), 6);
    ASSERT_EQ(Duel.Side(1).Heiryoku, 4);

    // Emptied so that the first entry belongs to the coming step and not to Setup.
    Display.Log.clear();
    WithDraws({60, 0, 6, 7, 0}, [&] { Duel.DeployStep(1); });
    EXPECT_EQ(Duel.Side(1).BuunList.Count(), 8);
    // The special card and its number card share one slot, one step, one troop.
    EXPECT_EQ(Display.Log[0], "card 10 side1 slot0");
    EXPECT_TRUE(Display.Logged("card 1 side1 slot0"));
    EXPECT_EQ(Duel.Side(1).Deployed, 1);
    EXPECT_EQ(Duel.Side(1).Heiryoku, 3);

    // Only 9 is still missing, so one luck draw follows instead of two, and the last number is
    // card 2.
    WithDraws({60, 0, 8, 1}, [&] { Duel.DeployStep(1); });
    EXPECT_EQ(Duel.Side(1).BuunList.Count(), 9);
    WithDraws({60, 30, 2}, [&] { Duel.DeployStep(1); }); // 勅命 with all nine held
    EXPECT_EQ(Duel.Side(1).BuunList.Count(), 9);
    EXPECT_EQ(Duel.Side(1).CardSum, 1 + 2 + 3);
}

TEST_F(PlayerDuel, ValueIsLargestLuckUntilTheFirstNumberCardWhichCanLowerIt)
{
    WithDraws({8, 0, 0, 0}, [&] { Duel.Setup({1, false}, {1, false}); });
    Duel.CalcMeisuu(1);
    EXPECT_EQ(Duel.Side(1).Meisuu, 9);
    // Luck 9 and card 5 make 14, so the value falls from 9 to 4.
    WithDraws({0, 4}, [&] { Duel.DeployStep(1); });
    EXPECT_EQ(Duel.Side(1).Meisuu, 4);
}

TEST_F(PlayerDuel, ValueIsLargestLastDigitAndNamesItsLuckNumber)
{
    WithDraws({2, 6, 0, 0, 0}, [&] { Duel.Setup({2, false}, {1, false}); }); // luck 3 7
    WithDraws({0, 4}, [&] { Duel.DeployStep(1); });                          // card 5
    EXPECT_TRUE(Display.Logged("mei1=8 at 0"));
    // Luck 3 now gives 14 and luck 7 gives 18. The value stays at 8 but comes from the other luck
    // number, so the index moves from 0 to 1.
    WithDraws({0, 5}, [&] { Duel.DeployStep(1); }); // card 6, sum 11
    EXPECT_TRUE(Display.Logged("mei1=8 at 1"));
}

TEST_F(PlayerDuel, HukuheiAndKakeiRaiseTroopsOnlyToFive)
{
    for (const int s : {61, 81}) {
        SCOPED_TRACE(s);
        Display.Log.clear();
        WithDraws({0, 0, 2, 0}, [&] { Duel.Setup({1, true}, {1, false}); });
        ASSERT_EQ(Duel.Side(1).Heiryoku, 4);
        WithDraws({60, s - 1, 0}, [&] { Duel.DeployStep(1); });
        // The 5 exists only in the middle of the step: the card raises the troops from 4, then the
        // step takes one away. The final 4 alone wouldn't show that the card did anything.
        EXPECT_TRUE(Display.Logged("status h1=5"));
        EXPECT_EQ(Duel.Side(1).Heiryoku, 4);
    }
}

TEST_F(PlayerDuel, IkkiuchiBySide1EndsDeploymentAndLargestLuckDecides)
{
    // Luck 1 5 against 2 7 3: side 2 wins; luck 1 5 against 2 5: a draw.
    WithDraws({0, 4, 1, 6, 2, 0, 0}, [&] { Duel.Setup({2, false}, {3, false}); });
    WithDraws({80, 90}, [&] { Duel.DeployStep(1); });
    EXPECT_TRUE(Display.Logged("hide five"));
    EXPECT_FALSE(Duel.Side1CanDeploy());
    TDuelOutcome outcome;
    // A decided duel takes two rolls, side 1's first and then side 2's. Side 1 lost, so its 10
    // means captured, and the winner's 0 has no effect.
    WithDraws({10, 0}, [&] { outcome = Duel.Sortie(); });
    EXPECT_EQ(Duel.Side(1).Meisuu, 5);
    EXPECT_EQ(Duel.Side(2).Meisuu, 7);
    EXPECT_EQ(outcome.Deployed2, 0);
    EXPECT_EQ(outcome.Code1, CodeCaptured);
    EXPECT_EQ(outcome.Code2, CodeWon);

    WithDraws({0, 4, 1, 4, 0, 0}, [&] { Duel.Setup({2, false}, {2, false}); });
    WithDraws({80, 90}, [&] { Duel.DeployStep(1); });
    WithDraws({}, [&] { outcome = Duel.Sortie(); }); // a draw rolls nothing
    EXPECT_TRUE(outcome.Drawn());
}

TEST_F(PlayerDuel, IkkiuchiBySide2RecomputesSide1OnLargestLuck)
{
    WithDraws({2, 5, 0, 0, 0}, [&] { Duel.Setup({1, false}, {2, false}); }); // 3 against 6 1
    WithDraws({0, 8}, [&] { Duel.DeployStep(1); });                          // card 9: value 2
    ASSERT_EQ(Duel.Side(1).Meisuu, 2);
    TDuelOutcome outcome;
    // Side 2 draws 一騎討; the computer is still asked (one roll) before the loop ends.
    WithDraws({80, 90, 0, 60, 0}, [&] { outcome = Duel.Sortie(); });
    EXPECT_TRUE(Display.Logged("hide ten"));
    // The number card no longer counts, so side 1 goes from 2 back to its luck number 3. That
    // still loses to 6, and its roll of 60 means killed.
    EXPECT_EQ(Duel.Side(1).Meisuu, 3);
    EXPECT_EQ(Duel.Side(2).Meisuu, 6);
    EXPECT_EQ(outcome.Deployed2, 1);
    EXPECT_EQ(outcome.Code1, CodeKilled);
    EXPECT_EQ(outcome.Code2, CodeWon);
}

TEST_F(PlayerDuel, TensiOnFirstStepWinsWithoutSide2Deploying)
{
    WithDraws({0, 8, 0, 0}, [&] { Duel.Setup({1, false}, {1, false}); }); // 1 against 9
    // By value side 1 would lose with 1 against 9, so the win below can come only from the card.
    WithDraws({80, 96}, [&] { Duel.DeployStep(1); });
    EXPECT_TRUE(Display.Logged("empty mei1"));
    EXPECT_EQ(Duel.Side(1).Deployed, 1);
    EXPECT_EQ(Duel.Side(1).Heiryoku, 1);
    TDuelOutcome outcome;
    WithDraws({0, 10}, [&] { outcome = Duel.Sortie(); });
    EXPECT_EQ(outcome.Deployed2, 0);
    EXPECT_EQ(outcome.Code1, CodeWon);
    EXPECT_EQ(outcome.Code2, CodeCaptured);

    TBattle battle;
    Army none;
    battle.Start(0, 1, none, none, false);
    battle.RecordDuel(outcome);
    EXPECT_EQ(battle.Point1, 2);
    EXPECT_EQ(battle.Point2, 0);
}

TEST_F(PlayerDuel, LoserKilledOrCapturedByTheRollButARulerAlwaysKilled)
{
    struct Case {
        bool ruler;
        int roll;
        int code;
    };
    for (const Case c : {Case{true, 0, CodeKilled}, Case{false, 49, CodeCaptured}, Case{false, 50, CodeKilled}}) {
        SCOPED_TRACE(c.roll);
        WithDraws({0, 0, 0, 0}, [&] { Duel.Setup({1, false}, {1, c.ruler}); });
        WithDraws({80, 96}, [&] { Duel.DeployStep(1); });
        TDuelOutcome outcome;
        // Side 1 has won, so its 99 changes nothing and the second roll decides. A 49 is the last
        // that captures and a 50 the first that kills, while a ruler is killed even on 0.
        WithDraws({99, c.roll}, [&] { outcome = Duel.Sortie(); });
        EXPECT_EQ(outcome.Code2, c.code);
    }
}

TEST(ComputerDuel, Side1OnItsOwnValueSide2AgainstSide1)
{
    // Side 1 holds 5 + 2 = 7. Side 2 reaches 3 + 4 = 7, which is only level, and then 3 + 4 + 1 =
    // 8.
    TDuelOutcome outcome;
    WithDraws({4, 2, 0, 0,  // luck 5 and 3, troops 2 and 2
               0, 1, 60,    // side 1: card 2, value 7, stops (61 > 55)
               0, 3, 0,     // side 2: card 4, value 7, not behind, goes on (1 <= 55)
               0, 0, 50,    // side 2: card 1, value 8, stops (51 > 23)
               49, 0},      // side 1 captured
              [&] { outcome = FightComputerDuel({1, false}, {1, false}); });
    EXPECT_EQ(outcome.Deployed1, 1);
    EXPECT_EQ(outcome.Deployed2, 2);
    EXPECT_EQ(outcome.Meisuu1, 7);
    EXPECT_EQ(outcome.Meisuu2, 8);
    EXPECT_EQ(outcome.Code1, CodeCaptured);
    EXPECT_EQ(outcome.Code2, CodeWon);
}

TEST(ComputerDuel, EveryDuelEndsWithinTheLimits)
{
    Rng().Seed(99);
    for (int i = 0; i < 20000; ++i) {
        // The remainders run at different speeds, so levels and rulers meet in many pairings; both
        // sides are rulers when i is a multiple of 77.
        const TDuelOutcome o = FightComputerDuel({1 + i % 6, i % 7 == 0}, {1 + i % 5, i % 11 == 0});
        // Side 1 makes at least one step, whereas side 2 may make none, so it has only an upper
        // limit.
        ASSERT_GE(o.Deployed1, 1);
        ASSERT_LE(o.Deployed1, MaxDeploy);
        ASSERT_LE(o.Deployed2, MaxDeploy);
        // Unless the duel is drawn, exactly one side has won.
        ASSERT_TRUE(o.Drawn() || (o.Code1 == CodeWon) != (o.Code2 == CodeWon));
    }
}
