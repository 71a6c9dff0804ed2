/*
 * Pins the number and card drawing rules to exact random draws as well as to their results.
 * WithDraws queues the scripted values, runs the rule and checks that only its sentinel is left,
 * so a rule that draws once too often or too seldom fails even with the right result. Draws count
 * from zero and numbers from one, so a draw of 4 stands for number 5.
 */
#include "battle/rules/buun.h"
#include "battle/rules/cardkind.h"
#include "battle_support.h"

namespace {

std::vector<int> Values(const TBuunList& list)
{
    std::vector<int> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list[i]);
    return values;
}

} // namespace

TEST(DrawBuun, OneDrawPerLevelDuplicatesAreLost)
{
    TBuunList list;
    // The first 4 adds 5, the second is lost without a redraw and 0 adds 1, so three levels yield
    // two numbers.
    WithDraws({4, 4, 0}, [&] { DrawBuun(3, list); });
    EXPECT_EQ(Values(list), (std::vector<int>{5, 1}));
    // Drawing into a list already in use starts it afresh: 5 and 1 are gone.
    WithDraws({8}, [&] { DrawBuun(1, list); });
    EXPECT_EQ(Values(list), (std::vector<int>{9}));
}

TEST(AddBuun, DrawsUntilNewNumbersAreAddedAndStopsAtNine)
{
    TBuunList list;
    WithDraws({0, 1, 2, 3, 4, 5}, [&] { DrawBuun(6, list); });
    // A draw of a number already held is lost and drawn again.
    WithDraws({0, 6, 7}, [&] { AddBuun(list, 2); });
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Eight numbers are held, so one addition fills the list and the second is dropped without a
    // draw.
    WithDraws({8}, [&] { AddBuun(list, 2); });
    EXPECT_EQ(list.Count(), 9);
    WithDraws({}, [&] { AddBuun(list, 1); });
    EXPECT_EQ(list.Count(), 9);
}

TEST(RemoveBuun, DeletesByPositionButNeverTheLastNumber)
{
    TBuunList list;
    WithDraws({2, 6, 4}, [&] { DrawBuun(3, list); }); // 3 7 5
    // The draw is a zero-based position, not a number: 1 deletes the 7.
    WithDraws({1}, [&] { RemoveBuun(list, 1); });
    EXPECT_EQ(Values(list), (std::vector<int>{3, 5}));
    EXPECT_FALSE(list.Contains(7));
    WithDraws({0}, [&] { RemoveBuun(list, 2); });
    EXPECT_EQ(Values(list), (std::vector<int>{5}));
    WithDraws({}, [&] { RemoveBuun(list, 2); });
    EXPECT_EQ(Values(list), (std::vector<int>{5}));
}

TEST(DrawCard, NumberOnlyIsOneDraw)
{
    WithDraws({6}, [] { EXPECT_EQ(DrawCard(true, false), 7); });
    WithDraws({0}, [] { EXPECT_EQ(DrawCard(true, true), 1); });
}

TEST(DrawCard, NumberCardThresholdsForRulerAndOthers)
{
    // r = draw + 1: a ruler gets a number up to 60, any other general up to 80.
    WithDraws({59, 3}, [] { EXPECT_EQ(DrawCard(false, true), 4); });
    WithDraws({79, 8}, [] { EXPECT_EQ(DrawCard(false, false), 9); });
    WithDraws({60, 0}, [] { EXPECT_EQ(DrawCard(false, true), CardTenmei); });
    WithDraws({80, 0}, [] { EXPECT_EQ(DrawCard(false, false), CardTenmei); });
}

TEST(DrawCard, SpecialKindTablesAtEveryBoundary)
{
    struct Case {
        bool ruler;
        int s;
        int kind;
    };
    // Rows give the first and last s of each kind's range; a ruler has no range for 12, 16 or 17.
    const Case cases[] = {
        {true, 1, 10},   {true, 25, 10},  {true, 26, 11},  {true, 55, 11},  {true, 56, 13},  {true, 60, 13},
        {true, 61, 14},  {true, 80, 14},  {true, 81, 15},  {true, 100, 15}, {false, 1, 10},  {false, 10, 10},
        {false, 11, 11}, {false, 25, 11}, {false, 26, 12}, {false, 40, 12}, {false, 41, 13}, {false, 50, 13},
        {false, 51, 14}, {false, 70, 14}, {false, 71, 15}, {false, 85, 15}, {false, 86, 16}, {false, 95, 16},
        {false, 96, 17}, {false, 100, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ruler " << c.ruler << " s " << c.s);
        // A first draw of 99 gives r = 100, past both number limits, so the second draw picks the
        // kind.
        WithDraws({99, c.s - 1}, [&] { EXPECT_EQ(DrawCard(false, c.ruler), c.kind); });
    }
}
