/*
 * Checks how the game clock turns game time into real time under a test speed and a player's pace,
 * and how it counts when set to manual. The clock is a single instance, so the fixture puts its
 * settings back after each test.
 */
#include "platform/gameclock.h"

#include <gtest/gtest.h>

namespace {

// Leaves the one clock as the other tests expect it.
class GameClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        GameClock& clock = GameClock::Instance();
        clock.SetManual(false);
        clock.SetPace(1);
        clock.SetSpeed(1);
    }
};

} // namespace

TEST_F(GameClockTest, PaceAndTestSpeedMultiply)
{
    GameClock& clock = GameClock::Instance();
    struct Case {
        double speed, pace;
        std::int64_t gameMs;
        std::int64_t realUs;
    };
    // Real time is game time divided by speed times pace: 1000 ms at 1000 and 4 is 1,000,000 /
    // 4000 = 250 µs.
    const Case cases[] = {
        {1, 1, 1000, 1000000}, {1, 2, 1000, 500000}, {1, 4, 1000, 250000},
        {1000, 1, 1000, 1000},  {1000, 2, 1000, 500},  {1000, 4, 1000, 250},
    };
    for (const Case& c : cases) {
        clock.SetSpeed(c.speed);
        clock.SetPace(c.pace);
        EXPECT_EQ(clock.RealDuration(c.gameMs).count(), c.realUs) << c.speed << " " << c.pace;
    }
    clock.SetPace(0); // not a pace: standard
    EXPECT_EQ(clock.Pace(), 1.0);
}

TEST_F(GameClockTest, ManualClockMovesOnlyByItsWaitsAndMeasuresUnpacedTime)
{
    GameClock& clock = GameClock::Instance();
    clock.SetSpeed(1000);
    clock.SetManual(true);
    const std::int64_t game = clock.NowMs();
    const double unpaced = clock.UnpacedMs();
    // A manual clock never makes anyone wait, whatever the duration.
    EXPECT_EQ(clock.RealDuration(500).count(), 0);
    clock.Advance(1000);
    clock.SetPace(4); // the clock does not jump when the pace changes
    EXPECT_EQ(clock.NowMs(), game + 1000);
    clock.Advance(1000);
    clock.SetPace(2);
    clock.Advance(300);
    EXPECT_EQ(clock.NowMs(), game + 2300);
    // Each wait is divided by the pace in force when it was made: 1000/1, 1000/4 and 300/2.
    EXPECT_DOUBLE_EQ(clock.UnpacedMs() - unpaced, 1000 + 250 + 150);
    clock.SetManual(false);
    // Back on real time the clock may have run on, but it must not fall behind what was waited
    // manually.
    EXPECT_GE(clock.NowMs(), game + 2300);
}
