/*
 * Checks the rules of a nation: its starting table, recruiting, falling, the size and choice of an
 * attacking army, and its target. The tests work on the one shared campaign, which the fixture
 * rebuilds before each test and empties after it. Where a rule redraws unusable values, the test
 * scripts the rejected draws too and then checks that the script is used up, which proves that
 * each was drawn and refused.
 */
#include "campaign/rules/kokka.h"
#include "platform/random.h"

#include "campaign_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> Names(const TKokka& nation)
{
    std::vector<std::string> names;
    for (const CardPtr& card : nation.Bushou)
        names.push_back(card->Name);
    return names;
}

// Counts the slots a recruit can still come from. Slot 0 is left out because draws start at slot
// 1. For 呉 this gives 12, the same number Recruit hands out before it fails.
int DrawableSlots(const TKokka& nation)
{
    return static_cast<int>(std::count_if(nation.Meibo.begin() + 1, nation.Meibo.end(),
                                          [](const TCardData& d) { return !d.Touyou; }));
}

class KokkaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A script left over from another test would be drawn before the seeded numbers, so it is
        // cleared first.
        Rng().ClearScript();
        Rng().Seed(3);
        // CreateKokka keeps nations that exist, so without freeing them a test would inherit the
        // changes of the one before.
        Game().FreeKokka();
        Game().CreateKokka();
    }
    void TearDown() override
    {
        Game().FreeKokka();
        Rng().ClearScript();
    }
};

} // namespace

TEST_F(KokkaTest, FreshNationsMatchTheirTables)
{
    struct Expected {
        std::vector<std::string> Names;
        int Country;
        int Drawable;
        const char* KokkaName;
        const char* KunshuName;
    };
    const Expected expected[] = {
        {{"曹操", "夏侯惇", "夏侯淵", "曹仁", "曹洪"}, 8, 25, "魏", "曹操"},
        {{"孫権", "周瑜", "黄蓋", "韓当", "程普"}, 4, 12, "呉", "孫権"},
        {{"劉備", "関羽", "張飛", "徐庶"}, 3, 25, "蜀", "劉備"},
    };
    for (int n = 0; n < KokkaCount; ++n) {
        const TKokka& nation = *Game().Kokka[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(Names(nation), expected[n].Names);
        EXPECT_EQ(nation.Country, expected[n].Country);
        EXPECT_EQ(DrawableSlots(nation), expected[n].Drawable);
        EXPECT_EQ(nation.KokkaName, expected[n].KokkaName);
        EXPECT_EQ(nation.KunshuName, expected[n].KunshuName);
        EXPECT_TRUE(nation.Bushou.front()->Kunshu);
        // One ruler and no more, and by the check above he stands first; other tests rely on that
        // when they trim the list or remove its front.
        EXPECT_EQ(std::count_if(nation.Bushou.begin(), nation.Bushou.end(), [](const CardPtr& c) { return c->Kunshu; }), 1);
        EXPECT_FALSE(nation.FallAnnounced);
        EXPECT_FALSE(nation.IsFallen());
        // The starting generals fill the first slots of the roster and are marked taken there, so
        // Recruit cannot hand them out a second time.
        for (std::size_t s = 1; s <= expected[n].Names.size(); ++s)
            EXPECT_TRUE(nation.Meibo[s].Touyou);
    }
    // 8 + 4 + 3: the three nations share out the whole map.
    EXPECT_EQ(Game().Kokka[0]->Country + Game().Kokka[1]->Country + Game().Kokka[2]->Country, TotalCountry);
}

TEST_F(KokkaTest, RecruitRedrawsTakenAndEmptySlots)
{
    TKokka& shu = *Game().Kokka[2];
    // Slot 1 (taken), slot 40 (empty), slot 4 (taken), then slot 6.
    Rng().Script({0, 39, 3, 5});
    std::string name;
    std::int32_t shouki = 0;
    ASSERT_TRUE(shu.Recruit(name, shouki, false));
    EXPECT_EQ(name, "諸葛亮");
    // The slot number comes back with the name: draw 5 is slot 6.
    EXPECT_EQ(shouki, 6);
    EXPECT_EQ(shu.Bushou.back()->Name, "諸葛亮");
    EXPECT_FALSE(shu.Bushou.back()->Kunshu);
    EXPECT_TRUE(shu.Meibo[6].Touyou);
    EXPECT_EQ(Rng().ScriptLeft(), 0u);
}

TEST_F(KokkaTest, ExhaustedRosterRecruitsNobody)
{
    TKokka& wu = *Game().Kokka[1];
    std::string name;
    std::int32_t shouki = 0;
    int recruited = 0;
    // Ends only because Recruit reports failure once no free slot is left, instead of redrawing
    // for ever.
    while (wu.Recruit(name, shouki, false))
        ++recruited;
    EXPECT_EQ(recruited, 12);
    const auto before = wu.Bushou.size();
    // Marker values, to show that a failed Recruit leaves the caller's variables as they were.
    name = "unchanged";
    shouki = 99;
    EXPECT_FALSE(wu.Recruit(name, shouki, false));
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(shouki, 99);
    EXPECT_EQ(wu.Bushou.size(), before);
}

TEST_F(KokkaTest, FallenWithoutRulerOrWithoutTerritory)
{
    TKokka& wei = *Game().Kokka[0];
    wei.Country = 0;
    EXPECT_TRUE(wei.IsFallen());
    // A fallen nation counts no generals although its list still holds all five, so the count and
    // the list size are not interchangeable.
    EXPECT_EQ(wei.BushouCount(), 0);
    EXPECT_EQ(wei.Bushou.size(), 5u);

    TKokka& wu = *Game().Kokka[1];
    // The front card is the ruler. Without him the nation is fallen even though it still has its 4
    // provinces.
    wu.RemoveBushou(wu.Bushou.front());
    EXPECT_FALSE(wu.HasKunshu());
    EXPECT_TRUE(wu.IsFallen());
    EXPECT_EQ(wu.BushouCount(), 0);
    EXPECT_EQ(wu.Bushou.size(), 4u);
}

TEST_F(KokkaTest, AttackSizeKeepsAGeneralAtHome)
{
    // The draw is the army's size, but at least one general goes: draws 0 and 1 both give 1, and 4
    // out of five gives 4. A nation's only general attacks too, leaving nobody at home.
    struct Case {
        int Own, Enemy, Draw, Expected;
    };
    // Own/enemy general counts are set by trimming the nations' lists.
    const Case cases[] = {
        {1, 5, 0, 1}, {2, 5, 0, 1}, {2, 5, 1, 1}, {5, 5, 0, 1}, {5, 5, 1, 1}, {5, 5, 4, 4}, {5, 3, 2, 2},
    };
    for (const Case& c : cases) {
        Game().FreeKokka();
        Game().CreateKokka();
        TKokka& wei = *Game().Kokka[0];
        TKokka& wu = *Game().Kokka[1];
        // Trimming cuts from the end, so the ruler at the front stays and the nation does not
        // count as fallen.
        wei.Bushou.resize(static_cast<std::size_t>(c.Own));
        wu.Bushou.resize(static_cast<std::size_t>(c.Enemy));
        Rng().Script({c.Draw});
        EXPECT_EQ(wei.AttackSize(wu), c.Expected) << c.Own << " vs " << c.Enemy << " draw " << c.Draw;
        EXPECT_EQ(Rng().ScriptLeft(), 0u);
    }
}

TEST_F(KokkaTest, PickBushouTakesTheRulerOnlyWithTheWholeNation)
{
    const TKokka& wei = *Game().Kokka[0];
    Army army;
    // Ruler (0) skipped, 3 taken, 3 again skipped, 1 taken.
    Rng().Script({0, 3, 3, 1});
    // Draws are positions in the nation's list, and the army keeps the order in which they were
    // drawn: 3 is 曹仁, 1 is 夏侯惇.
    wei.PickBushou(army, 2);
    ASSERT_EQ(army.size(), 2u);
    EXPECT_EQ(army[0]->Name, "曹仁");
    EXPECT_EQ(army[1]->Name, "夏侯惇");
    EXPECT_EQ(Rng().ScriptLeft(), 0u);

    // Over many seeds, five out of five must include the ruler and four must never do so.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Rng().Seed(seed);
        Army all;
        wei.PickBushou(all, 5);
        EXPECT_EQ(all.size(), 5u);
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const CardPtr& c) { return c->Kunshu; }), 1);
        Army some;
        wei.PickBushou(some, 4);
        EXPECT_EQ(std::count_if(some.begin(), some.end(), [](const CardPtr& c) { return c->Kunshu; }), 0);
    }
}

TEST_F(KokkaTest, ChooseTargetSkipsItselfAndFallenNations)
{
    Game().PlayerKokka = 2;
    // Without territory 呉 is fallen, though its generals are still listed.
    Game().Kokka[1]->Country = 0;
    // 魏 draws itself, the fallen 呉, then 蜀.
    Rng().Script({0, 1, 2});
    EXPECT_EQ(Game().Kokka[0]->ChooseTarget(Game().Kokka), 2);
    EXPECT_EQ(Rng().ScriptLeft(), 0u);
}

TEST_F(KokkaTest, CreateKeepsExistingNationsAndFreeEmptiesAll)
{
    TKokka* wei = Game().Kokka[0].get();
    // Marks the nation: had CreateKokka rebuilt it, the territory would be 8 again.
    wei->Country = 1;
    Game().CreateKokka();
    EXPECT_EQ(Game().Kokka[0].get(), wei);
    EXPECT_EQ(Game().Kokka[0]->Country, 1);

    // A second owner of the card, so that its use count can be read after the nations are gone.
    const CardPtr kept = Game().Kokka[0]->Bushou.front();
    Game().FreeKokka();
    for (const auto& nation : Game().Kokka)
        EXPECT_EQ(nation, nullptr);
    EXPECT_EQ(kept.use_count(), 1); // only this test still holds the card
    Game().CreateKokka();
    EXPECT_EQ(Game().Kokka[0]->Country, 8);
}
