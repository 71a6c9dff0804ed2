/*
 * Checks the computer's two decisions, whether to draw another card and which general to send
 * next, against scripted draws. WithDraws supplies the numbers in order, and an empty list marks a
 * decision made without a roll. The cases sit on both sides of each limit, so moving a limit by
 * one breaks a test.
 */
#include "battle/rules/computer.h"
#include "battle_support.h"

TEST(WantMoreCards, RulerDeploysExactlyWhileBehindWithoutDrawing)
{
    WithDraws({}, [] { EXPECT_FALSE(WantMoreCards(9, 9, 3, true, false)); });
    WithDraws({}, [] { EXPECT_TRUE(WantMoreCards(2, 7, 3, true, false)); });
    WithDraws({}, [] { EXPECT_FALSE(WantMoreCards(5, 4, 3, true, false)); });
}

TEST(WantMoreCards, WorkedExampleLevelTwoAtSixAgainstEight)
{
    // The level roll first (r <= 2 deploys), then the table's roll at 6 (p <= 68).
    WithDraws({1}, [] { EXPECT_TRUE(WantMoreCards(6, 8, 2, false, false)); });
    // Draws count from 0, so a 1 is r = 2 and deploys at once. A 2 is r = 3 and fails, and the 67
    // after it is p = 68, the last value that deploys.
    WithDraws({2, 67}, [] { EXPECT_TRUE(WantMoreCards(6, 8, 2, false, false)); });
    WithDraws({5, 68}, [] { EXPECT_FALSE(WantMoreCards(6, 8, 2, false, false)); });
}

TEST(WantMoreCards, LevelSixBehindAlwaysDeploys)
{
    WithDraws({5}, [] { EXPECT_TRUE(WantMoreCards(8, 9, 6, false, false)); });
}

TEST(WantMoreCards, TableByOwnValueAlone)
{
    // Side 1 between computers: the opponent's value plays no part.
    struct Case {
        int own;
        std::vector<int> draws;
        bool more;
    };
    const Case cases[] = {
        {0, {}, true},    {3, {}, true},    {4, {91}, true},  {4, {92}, false}, {5, {84}, true},
        {5, {85}, false}, {6, {67}, true},  {6, {68}, false}, {7, {54}, true},  {7, {55}, false},
        {8, {22}, true},  {8, {23}, false}, {9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        WithDraws(c.draws, [&] { EXPECT_EQ(WantMoreCards(c.own, 9, 1, false, true), c.more); });
        // Leading or level with the opponent, side 2 uses the same table.
        WithDraws(c.draws, [&] { EXPECT_EQ(WantMoreCards(c.own, 0, 1, false, false), c.more); });
    }
}

TEST(PickShutujinAuto, DrawsAmongUnsentGeneralsEvenWithOneLeft)
{
    const Army army{std::make_shared<TCard>("a", 1, false), std::make_shared<TCard>("b", 2, false),
                    std::make_shared<TCard>("c", 3, true)};
    Army sent{army[1]};
    // The draw is an index into the generals not yet sent: with b gone, 1 means c. A single one
    // left still costs a draw.
    WithDraws({1}, [&] { EXPECT_EQ(PickShutujinAuto(army, sent), army[2]); });
    sent.push_back(army[2]);
    WithDraws({0}, [&] { EXPECT_EQ(PickShutujinAuto(army, sent), army[0]); });
    sent.push_back(army[0]);
    WithDraws({}, [&] { EXPECT_EQ(PickShutujinAuto(army, sent), nullptr); });
}
