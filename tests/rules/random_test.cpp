/*
 * Checks that the generator repeats a seed's numbers exactly, stays in range and serves scripted
 * numbers first.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(GameRandom, SameSeedSameDrawsOnEveryCompiler)
{
    // Fixed expectations: PCG32 with rejection sampling is fully specified.
    GameRandom rng(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(rng.Draw(100));
    GameRandom again(42);
    for (int d : draws)
        EXPECT_EQ(again.Draw(100), d);
    EXPECT_EQ(draws, (std::vector<int>{26, 9, 35, 55, 57, 46, 0, 71}));
}

TEST(GameRandom, DrawsStayInRangeAndCoverIt)
{
    GameRandom rng(7);
    std::vector<int> seen(9, 0);
    for (int i = 0; i < 9000; ++i) {
        const int r = rng.Draw(9);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 9);
        ++seen[static_cast<std::size_t>(r)];
    }
    // 9000 draws over nine values average 1000 each; 150 is about five standard deviations.
    for (int count : seen)
        EXPECT_NEAR(count, 1000, 150);
    // A range of one leaves only 0.
    EXPECT_EQ(rng.Draw(1), 0);
}

TEST(GameRandom, ScriptedNumbersComeFirstAndAreChecked)
{
    GameRandom rng(1);
    rng.Script({3, 0, 8});
    EXPECT_EQ(rng.Draw(9), 3);
    EXPECT_EQ(rng.Draw(2), 0);
    // The scripted 8 does not fit a range of 5. It is refused rather than reduced, yet still used
    // up, as the empty script shows.
    EXPECT_THROW(rng.Draw(5), std::logic_error);
    EXPECT_EQ(rng.ScriptLeft(), 0u);
}
