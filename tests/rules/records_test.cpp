#include "campaign/rules/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TRecords Campaign(int kokka, int turns, bool unified)
{
    TRecords records;
    records.CampaignStarted(kokka);
    for (int t = 0; t < turns; ++t)
        records.TurnPlayed();
    if (unified)
        records.CampaignUnified();
    else
        records.CampaignFallen();
    return records;
}

} // namespace

TEST(Records, CampaignsCountPerNationAndInTotal)
{
    TRecords records;
    records.CampaignStarted(2);
    records.TurnPlayed();
    records.CampaignFallen();
    records.CampaignStarted(0);
    records.CampaignStarted(0); // the first one abandoned by a new game
    records.TurnPlayed();
    records.TurnPlayed();
    records.CampaignUnified();
    EXPECT_EQ(records.Started, (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(records.Unified, (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(records.Fallen, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(records.TotalStarted(), 3);
    EXPECT_EQ(records.TotalUnified(), 1);
    EXPECT_EQ(records.TotalFallen(), 1);
    EXPECT_EQ(records.FewestTurns, 2);
    EXPECT_EQ(records.CurrentKokka, -1);
}

TEST(Records, FewestTurnsKeepsTheShortestUnification)
{
    struct Case {
        std::vector<std::pair<int, bool>> campaigns; // turns, unified
        int fewest;
    };
    const Case cases[] = {
        {{}, 0},
        {{{12, false}}, 0},                         // a fall sets no record
        {{{12, true}}, 12},
        {{{12, true}, {7, true}, {9, true}}, 7},
        {{{5, false}, {30, true}, {40, true}}, 30},
    };
    for (const Case& c : cases) {
        TRecords records;
        for (const auto& [turns, unified] : c.campaigns) {
            records.CampaignStarted(1);
            for (int t = 0; t < turns; ++t)
                records.TurnPlayed();
            unified ? records.CampaignUnified() : records.CampaignFallen();
        }
        EXPECT_EQ(records.FewestTurns, c.fewest);
    }
}

// A resumed campaign is no new one, and its unification counts every turn
// it took, before the break and after.
TEST(Records, AResumedCampaignCountsOnFromItsTurns)
{
    TRecords records;
    records.CampaignStarted(2);
    records.CampaignStarted(0); // another campaign began meanwhile
    records.CampaignResumed(2, 9);
    records.TurnPlayed();
    records.CampaignUnified();
    EXPECT_EQ(records.TotalStarted(), 2);
    EXPECT_EQ(records.Unified[2], 1);
    EXPECT_EQ(records.FewestTurns, 10);

    const TRecords before = records;
    records.CampaignResumed(3, 1);  // no such nation
    records.CampaignResumed(1, -1); // turns unknown
    EXPECT_EQ(records, before);
}

TEST(Records, AnEndCountsOnceAndOnlyForACampaignUnderWay)
{
    TRecords records = Campaign(1, 3, true);
    records.CampaignUnified();
    records.CampaignFallen();
    records.TurnPlayed();
    EXPECT_EQ(records, Campaign(1, 3, true));

    TRecords none;
    none.CampaignFallen();
    none.CampaignUnified();
    none.TurnPlayed();
    none.CampaignStarted(3); // no such nation
    EXPECT_EQ(none, TRecords());
}

TEST(Records, BattlesAndDuelsFromThePlayersSide)
{
    TRecords records;
    records.BattleFought(3, 3, {1, -1, 0});   // win, captured, draw: withdrawn
    records.BattleFought(4, 0, {1, 1});
    records.BattleFought(0, 4, {-2, -1});
    records.BattleFought(1, 1, {0});
    EXPECT_EQ(records.Battles, (TTally{1, 2, 1}));
    EXPECT_EQ(records.Duels, (TTally{3, 2, 3}));
}

TEST(Records, ResetClearsEverythingAndTheCampaignUnderWay)
{
    TRecords records = Campaign(0, 4, true);
    records.BattleFought(2, 0, {1});
    records.CampaignStarted(2);
    records.TurnPlayed();
    records.Reset();
    EXPECT_EQ(records, TRecords());
    records.CampaignFallen(); // the campaign begun before the reset no longer counts
    EXPECT_EQ(records.TotalFallen(), 0);
}

// A count at the most the game keeps stays there: it never wraps round to a
// negative or to nothing, and the totals of three such counts are whole.
TEST(Records, CountsStopAtTheMostKeptAndTotalsNeverOverflow)
{
    constexpr int Most = std::numeric_limits<int>::max() / 2; // as the settings file has always kept them
    static_assert(TRecords::MaxCount == Most);
    TRecords records;
    records.Started.fill(Most);
    records.Unified.fill(Most);
    records.Fallen.fill(Most);
    records.Battles = {Most, Most, Most};
    records.Duels = records.Battles;
    records.FewestTurns = 5;
    for (int kokka = 0; kokka < TRecords::Nations; ++kokka) {
        records.CampaignStarted(kokka);
        records.CurrentTurns = Most;
        records.TurnPlayed();
        EXPECT_EQ(records.CurrentTurns, Most);
        kokka == 1 ? records.CampaignFallen() : records.CampaignUnified();
    }
    records.BattleFought(2, 0, {1, 0, -1});
    records.BattleFought(0, 2, {-2});
    records.BattleFought(1, 1, {0});
    const std::array<int, 3> most{Most, Most, Most};
    EXPECT_EQ(records.Started, most);
    EXPECT_EQ(records.Unified, most);
    EXPECT_EQ(records.Fallen, most);
    EXPECT_EQ(records.Battles, (TTally{Most, Most, Most}));
    EXPECT_EQ(records.Duels, records.Battles);
    EXPECT_EQ(records.FewestTurns, 5);
    const std::int64_t total = 3 * std::int64_t{Most};
    EXPECT_EQ(records.TotalStarted(), total);
    EXPECT_EQ(records.TotalUnified(), total);
    EXPECT_EQ(records.TotalFallen(), total);
}
