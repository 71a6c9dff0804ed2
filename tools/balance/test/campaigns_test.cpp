/*
 * Runs whole campaigns on fixed seeds and checks three things: that a seed replays exactly, that
 * difficulty and play style shift the number of unifications the expected way, and that shares
 * come with sensible intervals. The comparisons go through one helper whose default seed is the
 * same for every run, so only the setup differs between the sides.
 */
#include "tools/balance/campaignrun.h"

#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

TCampaignRunResult RunOf(int nation, TDifficulty difficulty, TPlayerStyle player, std::int64_t campaigns,
                       std::uint64_t seed = 11)
{
    TCampaignRunOptions options;
    options.Setup = {nation, difficulty, player};
    options.Campaigns = campaigns;
    options.Seed = seed;
    return RunCampaigns(options);
}

} // namespace

TEST(CampaignSimulator, ASeedAlwaysGivesTheSameCampaign)
{
    for (const TDifficulty difficulty : {TDifficulty::Easy, TDifficulty::Normal, TDifficulty::Hard}) {
        const TCampaignSetup setup{2, difficulty, TPlayerStyle::Computer};
        TCampaignSimulator first(setup), second(setup);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const TCampaignResult a = first.Play(seed);
            // The generator's state is compared as well as the results, so a replay that made a
            // different number of draws fails even if it ended alike.
            const auto after = Rng().ExportState();
            // A fresh simulator, after other campaigns, plays it alike.
            second.Play(seed + 1000);
            const TCampaignResult b = second.Play(seed);
            EXPECT_EQ(a.Unified, b.Unified);
            EXPECT_EQ(a.Turns, b.Turns);
            EXPECT_EQ(a.Battles, b.Battles);
            EXPECT_EQ(after, Rng().ExportState());
            // Exactly one of the two must hold: a campaign that ends in neither or both fails.
            EXPECT_NE(a.Unified, a.Fallen) << "seed " << seed;
        }
    }
}

// The computer's choice of 布陣 or 出陣 against the player is all that the
// difficulty changes, and it shows in the campaigns' ends.
TEST(CampaignSimulator, EasierComputersLetThePlayerUnifyMoreOften)
{
    for (int nation = 0; nation < 3; ++nation) {
        const auto easy = RunOf(nation, TDifficulty::Easy, TPlayerStyle::Computer, 300);
        const auto normal = RunOf(nation, TDifficulty::Normal, TPlayerStyle::Computer, 300);
        const auto hard = RunOf(nation, TDifficulty::Hard, TPlayerStyle::Computer, 300);
        EXPECT_GT(easy.Unified, normal.Unified) << "nation " << nation;
        EXPECT_GT(normal.Unified, hard.Unified) << "nation " << nation;
        EXPECT_EQ(easy.Undecided + normal.Undecided + hard.Undecided, 0);
    }
}

TEST(CampaignSimulator, TheGuidesPlayerUnifiesMoreOftenThanOneWhoPlaysLikeTheComputer)
{
    const auto computer = RunOf(0, TDifficulty::Normal, TPlayerStyle::Computer, 50);
    const auto guide = RunOf(0, TDifficulty::Normal, TPlayerStyle::Guide, 50);
    // The margin keeps a narrow lead from passing: if the computer's style unifies 10 of 50, the
    // guide's needs at least 19.
    EXPECT_GT(guide.Unified, computer.Unified + 8);
}

TEST(CampaignSimulator, SharesCarryTheirIntervals)
{
    struct Case {
        std::int64_t Part, Whole;
        double Low, High;
    };
    // The bounds fit a 95% Wilson interval, which keeps some width at the extremes: for 0 of 100
    // the upper end is 3.84 / 103.84 = 0.037.
    for (const Case& c : {Case{0, 100, 0.0, 0.037}, Case{100, 100, 0.963, 1.0}, Case{50, 100, 0.404, 0.596},
                          Case{1, 2000, 0.0001, 0.0028}}) {
        const TShare share = ShareOf(c.Part, c.Whole);
        EXPECT_NEAR(share.Low, c.Low, 0.001) << c.Part << '/' << c.Whole;
        EXPECT_NEAR(share.High, c.High, 0.001) << c.Part << '/' << c.Whole;
        EXPECT_LE(share.Low, share.Value);
        EXPECT_GE(share.High, share.Value);
    }
    // An empty sample must give 0 rather than divide by zero.
    EXPECT_EQ(ShareOf(0, 0).High, 0.0);
}
