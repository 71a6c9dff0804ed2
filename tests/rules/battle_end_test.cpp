/*
 * Checks what a finished battle does to the two nations, and the texts that report it. Fight feeds
 * chosen result codes into a TBattle in place of played duels: it starts the battle, records one
 * outcome for each pair of generals, and then calls Finish, which alone may move territories and
 * generals. The tests then read points, territories and lists of generals. The nations belong to
 * the global Game(), so the fixture builds them anew for every test and frees them afterwards.
 */
#include "battle/rules/battle.h"
#include "battle/rules/battletexts.h"
#include "campaign/rules/kokka.h"

#include "campaign_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 魏 (side 1, 8 territories) against 呉 (side 2, 4 territories).
struct BattleEnd : testing::Test {
    BattleEnd()
    {
        // Clears whatever an earlier test left in the shared game, so each test starts from 8 and
        // 4 territories and five generals a side.
        Game().FreeKokka();
        Game().CreateKokka();
        Wei = Game().Kokka[0].get();
        Wu = Game().Kokka[1].get();
    }
    ~BattleEnd() override { Game().FreeKokka(); }

    // Fights the duels with the given codes, general i of each side in duel i.
    TBattleResult Fight(Army army1, Army army2, const std::vector<std::pair<int, int>>& codes)
    {
        Army1 = std::move(army1);
        Army2 = std::move(army2);
        Battle.Start(0, 1, Army1, Army2, false);
        for (const auto& [code1, code2] : codes) {
            // DuelIndex picks the general and is raised only after RecordDuel, so general and
            // outcome belong to the same duel. Each army needs at least as many generals as there
            // are code pairs.
            Battle.Sent1.push_back(Army1[static_cast<std::size_t>(Battle.DuelIndex)]);
            TDuelOutcome outcome;
            outcome.Code1 = code1;
            outcome.Code2 = code2;
            Battle.RecordDuel(outcome);
            ++Battle.DuelIndex;
            EXPECT_EQ(Wei->Bushou.size(), 5u) << "nations change only at the end";
            EXPECT_EQ(Wu->Bushou.size(), 5u);
        }
        return Battle.Finish(Game().Kokka);
    }

    // Looks for the same card object, not for an equal name. Tests take their own CardPtr before
    // the battle, as positions in the list can shift when generals fall.
    bool Serves(const TKokka* kokka, const CardPtr& card)
    {
        return std::find(kokka->Bushou.begin(), kokka->Bushou.end(), card) != kokka->Bushou.end();
    }

    // Points into Game().Kokka, which owns the nations, and is valid only until FreeKokka.
    TKokka* Wei = nullptr;
    TKokka* Wu = nullptr;
    TBattle Battle;
    Army Army1;
    Army Army2;
};

} // namespace

TEST_F(BattleEnd, OneWonDuelScoresTwoAndTakesOneTerritory)
{
    const CardPtr loser = Wu->Bushou[1];
    EXPECT_EQ(Fight({Wei->Bushou[1]}, {loser}, {{CodeWon, CodeKilled}}), TBattleResult::Side1Won);
    EXPECT_EQ(Battle.Point1, 2);
    EXPECT_EQ(Battle.Point2, 0);
    EXPECT_EQ(Wei->Country, 9);
    EXPECT_EQ(Wu->Country, 3);
    EXPECT_FALSE(Serves(Wu, loser));
    EXPECT_EQ(KassenCaption(TBattleResult::Side1Won, Wei->KokkaName), "魏軍勝利!!");
    EXPECT_EQ(KassenInfo(TBattleResult::Side1Won, Wei->KokkaName, Wu->KokkaName), "魏軍が勝利しました。");
}

TEST_F(BattleEnd, DrawnDuelGivesOneEachAndWithdrawal)
{
    EXPECT_EQ(Fight({Wei->Bushou[1]}, {Wu->Bushou[1]}, {{CodeDrawn, CodeDrawn}}), TBattleResult::Withdrawn);
    EXPECT_EQ(Battle.Point1, 1);
    EXPECT_EQ(Battle.Point2, 1);
    EXPECT_EQ(Wei->Country, 8);
    EXPECT_EQ(Wu->Country, 4);
    EXPECT_EQ(Wei->Bushou.size(), 5u);
    EXPECT_EQ(Wu->Bushou.size(), 5u);
    EXPECT_EQ(KassenCaption(TBattleResult::Withdrawn, "魏"), "両軍撤退");
}

TEST_F(BattleEnd, WinLossDrawIsWithdrawalButLosersStillFall)
{
    const CardPtr killed = Wu->Bushou[1];
    const CardPtr captured = Wei->Bushou[2];
    const auto result = Fight({Wei->Bushou[1], captured, Wei->Bushou[3]}, {killed, Wu->Bushou[2], Wu->Bushou[3]},
                              {{CodeWon, CodeKilled}, {CodeCaptured, CodeWon}, {CodeDrawn, CodeDrawn}});
    EXPECT_EQ(result, TBattleResult::Withdrawn);
    // Two for the win, none for the loss and one for the draw make 3 on each side.
    EXPECT_EQ(Battle.Point1, 3);
    EXPECT_EQ(Battle.Point2, 3);
    EXPECT_EQ(Wei->Country, 8);
    EXPECT_EQ(Wu->Country, 4);
    EXPECT_FALSE(Serves(Wu, killed));
    EXPECT_FALSE(Serves(Wei, captured));
    // A captured general joins the end of his captor's list.
    EXPECT_EQ(Wu->Bushou.back(), captured);
    // Wu loses the killed general and gains the captured one, so it is back at five.
    EXPECT_EQ(Wu->Bushou.size(), 5u);
}

TEST_F(BattleEnd, WinnerOnPointsWhoseRulerDiedLosesAllTerritories)
{
    // Bushou[0] is the ruler. Wei wins by 4 points to 2, but his death hands all 8 territories to
    // Wu, which ends with 4 + 8 = 12.
    const auto result = Fight({Wei->Bushou[0], Wei->Bushou[1], Wei->Bushou[2]}, {Wu->Bushou[1], Wu->Bushou[2], Wu->Bushou[3]},
                              {{CodeKilled, CodeWon}, {CodeWon, CodeCaptured}, {CodeWon, CodeKilled}});
    EXPECT_EQ(result, TBattleResult::Side1Won);
    EXPECT_TRUE(Wei->IsFallen());
    EXPECT_EQ(Wei->Country, 0);
    EXPECT_EQ(Wu->Country, 12);
    EXPECT_EQ(KassenCaption(result, Wei->KokkaName), "魏軍勝利!!");
}

TEST_F(BattleEnd, LoserOnPointsWhoseRulerDiedTakesNothingMore)
{
    const auto result = Fight({Wei->Bushou[1]}, {Wu->Bushou[0]}, {{CodeWon, CodeKilled}});
    EXPECT_EQ(result, TBattleResult::Side1Won);
    // All 4 of Wu's territories pass over with the ruler's death. The usual one for the victory
    // isn't added on top, so the total stays 12.
    EXPECT_EQ(Wei->Country, 12);
    EXPECT_EQ(Wu->Country, 0);
}

TEST_F(BattleEnd, BothRulersKilledLeavesBothWithoutTerritory)
{
    const auto result = Fight({Wei->Bushou[0], Wei->Bushou[1]}, {Wu->Bushou[1], Wu->Bushou[0]},
                              {{CodeKilled, CodeWon}, {CodeWon, CodeKilled}});
    // One win each makes 2 points against 2. With both rulers dead, neither nation receives the
    // other's territories, so both end at 0.
    EXPECT_EQ(result, TBattleResult::Withdrawn);
    EXPECT_EQ(Wei->Country, 0);
    EXPECT_EQ(Wu->Country, 0);
}

TEST_F(BattleEnd, DefeatMovesOneTerritoryToSide2)
{
    const CardPtr captured = Wei->Bushou[4];
    EXPECT_EQ(Fight({captured}, {Wu->Bushou[4]}, {{CodeCaptured, CodeWon}}), TBattleResult::Side1Routed);
    EXPECT_EQ(Wei->Country, 7);
    EXPECT_EQ(Wu->Country, 5);
    EXPECT_EQ(Wu->Bushou.back(), captured);
    EXPECT_EQ(KassenCaption(TBattleResult::Side1Routed, "魏"), "魏軍敗走....");
    EXPECT_EQ(KassenInfo(TBattleResult::Side1Routed, "魏", "呉"), "呉軍が勝利しました。");
}

TEST(BattleTexts, ListLineFormats)
{
    const TCard ruler("曹操", 3, true);
    const TCard general("夏侯惇", 3, false);
    EXPECT_EQ(SortieLine(ruler), "  3     曹操     君主");
    EXPECT_EQ(SortieLine(general), "  3     夏侯惇");
    EXPECT_EQ(KekkaLine(CodeKilled, ruler), "討死    3   曹操  君主");
    EXPECT_EQ(KekkaLine(CodeCaptured, general), "捕縛    3   夏侯惇");
    EXPECT_EQ(KekkaLine(CodeDrawn, general), "引分    3   夏侯惇");
    EXPECT_EQ(KekkaLine(CodeWon, general), "勝利    3   夏侯惇");
    // A code that is none of the four above gets the same word as a killed general.
    EXPECT_EQ(KekkaLine(-7, general), "討死    3   夏侯惇");
    EXPECT_EQ(ScoutInfo2(general), "武将名：  夏侯惇     将器：  3");
}
