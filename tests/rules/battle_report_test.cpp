/*
 * Feeds fixed duel outcomes through a battle without playing any duel, and checks that the report
 * made afterwards agrees with them. Each case builds fresh nations, records its outcome codes,
 * lets Finish move provinces and generals, and then compares the report with both the expected
 * facts and the changed nations. A second test adds finished reports to the campaign tally, which
 * counts from the first side's view.
 */
#include "battle/rules/battle.h"
#include "battle/rules/battlereport.h"
#include "campaign/rules/kokka.h"

#include "campaign_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 魏 (side 1, 8 provinces) against 呉 (side 2, 4 provinces). General 0 of
// each army is the nation's ruler, the others plain generals.
struct ReportCase {
    const char* Name;
    std::vector<std::pair<int, int>> Codes; // per duel, side 1's and side 2's code
    TBattleResult Result;
    // A won duel gives 2 points, a draw 1 to each side, a loss none: a draw and a win make 3 to 1.
    int Points1, Points2;
    // A side that falls loses all it had, so 魏 goes down by 8 even in the case it wins 4 to 2 on
    // points.
    int Provinces1, Provinces2; // the change
    bool Fell1, Fell2;
    // Duel i is fought by general i of each army, so these indexes also pick the cards out of the
    // armies.
    std::vector<int> Slain1, Captured1, Slain2, Captured2; // duel indexes
    // In the order won, drawn, lost, seen from side 1.
    TTally Duels1;
};

std::vector<ReportCase> Cases()
{
    return {
        {"won over a killed general", {{0, 0}, {CodeWon, CodeKilled}}, TBattleResult::Side1Won, 3, 1, 1, -1, false,
         false, {}, {}, {1}, {}, {1, 1, 0}},
        {"win, capture, draw", {{0, 0}, {CodeWon, CodeCaptured}, {CodeCaptured, CodeWon}}, TBattleResult::Withdrawn,
         3, 3, 0, 0, false, false, {}, {2}, {}, {1}, {1, 1, 1}},
        {"routed, two killed", {{CodeKilled, CodeWon}, {CodeKilled, CodeWon}}, TBattleResult::Side1Routed, 0, 4, -8,
         8, true, false, {0, 1}, {}, {}, {}, {0, 0, 2}},
        {"enemy ruler slain", {{CodeWon, CodeKilled}, {CodeCaptured, CodeWon}, {0, 0}}, TBattleResult::Withdrawn, 3,
         3, 4, -4, false, true, {}, {1}, {0}, {}, {1, 1, 1}},
        {"own ruler slain while winning on points",
         {{CodeKilled, CodeWon}, {CodeWon, CodeKilled}, {CodeWon, CodeCaptured}}, TBattleResult::Side1Won, 4, 2, -8, 8,
         true, false, {0}, {}, {1}, {2}, {2, 0, 1}}
    };
}

Army ArmyOf(const TKokka& kokka, std::size_t size)
{
    Army army;
    // The ruler goes in first, wherever he stands in the nation's list, because the cases count on
    // him at index 0. The second pass fills up to `size`, which includes him.
    for (const CardPtr& card : kokka.Bushou)
        if (card->Kunshu)
            army.push_back(card);
    for (const CardPtr& card : kokka.Bushou)
        if (!card->Kunshu && army.size() < size)
            army.push_back(card);
    return army;
}

// Keeps the order of the indexes, since the report's lists are compared element by element and
// must name the very same cards in duel order.
std::vector<CardPtr> Pick(const Army& army, const std::vector<int>& indexes)
{
    std::vector<CardPtr> cards;
    for (const int i : indexes)
        cards.push_back(army[static_cast<std::size_t>(i)]);
    return cards;
}

} // namespace

TEST(BattleReport, FactsFollowTheOutcomeCodes)
{
    for (const ReportCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        // Finish changes territory and generals, so no case may start from the nations of the one
        // before. CreateKokka leaves existing nations alone, hence the freeing first.
        Game().FreeKokka();
        Game().CreateKokka();
        Army army1 = ArmyOf(*Game().Kokka[0], c.Codes.size());
        Army army2 = ArmyOf(*Game().Kokka[1], c.Codes.size());
        TBattle battle;
        battle.Start(0, 1, army1, army2, false);
        for (const auto& [code1, code2] : c.Codes) {
            // The general sent and the outcome belong to the same duel, so the index may move on
            // only after RecordDuel.
            battle.Sent1.push_back(army1[static_cast<std::size_t>(battle.DuelIndex)]);
            TDuelOutcome outcome;
            outcome.Code1 = code1;
            outcome.Code2 = code2;
            battle.RecordDuel(outcome);
            ++battle.DuelIndex;
        }
        // Taken before Finish, which moves the provinces; read later, the change in the report
        // would come out as zero.
        const std::array<int, 2> before{Game().Kokka[0]->Country, Game().Kokka[1]->Country};
        const TBattleResult result = battle.Finish(Game().Kokka);
        const TBattleReport report = MakeBattleReport(battle, result, before, *Game().Kokka[0], *Game().Kokka[1]);

        EXPECT_EQ(report.Result, c.Result);
        EXPECT_FALSE(report.AutoBattle);
        const TReportSide& side1 = report.Sides[0];
        const TReportSide& side2 = report.Sides[1];
        EXPECT_EQ(side1.Kokka, 0);
        EXPECT_EQ(side2.Kokka, 1);
        EXPECT_EQ(side1.Points, c.Points1);
        EXPECT_EQ(side2.Points, c.Points2);
        EXPECT_EQ(side1.Provinces(), c.Provinces1);
        EXPECT_EQ(side2.Provinces(), c.Provinces2);
        EXPECT_EQ(side1.CountryAfter, Game().Kokka[0]->Country);
        EXPECT_EQ(side2.CountryAfter, Game().Kokka[1]->Country);
        EXPECT_EQ(side1.Fell, c.Fell1);
        EXPECT_EQ(side2.Fell, c.Fell2);
        EXPECT_EQ(side1.Slain, Pick(army1, c.Slain1));
        EXPECT_EQ(side1.Captured, Pick(army1, c.Captured1));
        EXPECT_EQ(side2.Slain, Pick(army2, c.Slain2));
        EXPECT_EQ(side2.Captured, Pick(army2, c.Captured2));
        EXPECT_EQ(side1.Duels, c.Duels1);
        // Side 2's duels mirror side 1's.
        EXPECT_EQ(side2.Duels, (TTally{c.Duels1.Lost, c.Duels1.Drawn, c.Duels1.Won}));
        // Whoever the report calls captured now serves the other side.
        for (const CardPtr& card : side1.Captured)
            EXPECT_NE(std::find(Game().Kokka[1]->Bushou.begin(), Game().Kokka[1]->Bushou.end(), card), Game().Kokka[1]->Bushou.end());
    }
    // The campaign is shared by the whole test program, so the last case's nations must not stay
    // behind.
    Game().FreeKokka();
}

TEST(BattleReport, CampaignTallyCountsThePlayersBattlesAndDuels)
{
    TCampaignTally tally;
    // Only points and duels are filled in, so the tally has to judge the battle by its points: 3
    // to 1 is won, 2 to 2 drawn, 0 to 6 lost.
    TBattleReport won;
    won.Sides[0].Points = 3;
    won.Sides[1].Points = 1;
    won.Sides[0].Duels = {1, 1, 0};
    TBattleReport drawn;
    drawn.Sides[0].Points = 2;
    drawn.Sides[1].Points = 2;
    drawn.Sides[0].Duels = {1, 0, 1};
    TBattleReport lost;
    lost.Sides[0].Points = 0;
    lost.Sides[1].Points = 6;
    lost.Sides[0].Duels = {0, 0, 3};
    // The won report goes in twice, so its duels count double: 1+1+1+0 won, 1+1+0+0 drawn, 0+0+1+3
    // lost.
    for (const TBattleReport* report : {&won, &drawn, &lost, &won})
        tally.BattleFought(*report);
    EXPECT_EQ(tally.Battles, (TTally{2, 1, 1}));
    EXPECT_EQ(tally.Duels, (TTally{3, 2, 4}));
    EXPECT_EQ(tally.Turns, 0);
}
