/*
 * Tests the exact win, draw and loss chances that the duel advisor gives side 1 against duels the
 * engine really plays. A position comes from a fixed table or is dealt at random; the advisor is
 * asked about 出陣 now and about one more card, then copies of the duel are played out and their
 * shares must lie within a few standard errors. The play helpers first put a TRandomRedirect in
 * place, so their draws come from a seeded generator. Further tests compare advisors with one
 * another, check that advice uses up no draws, and check how positions are validated and valued.
 */
#include "battle/rules/advisor.h"
#include "battle/rules/optimalpolicy.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Draws for the duel engine from a generator of the test's own.
class TSeededDraws final : public TRandomSource {
public:
    explicit TSeededDraws(std::uint64_t seed) : Generator(seed) {}
    int Draw(int n) override
    {
        // Counted on every call, so a test can show that nothing drew from this source by finding
        // 0 here.
        ++Count;
        return Generator.Draw(n);
    }
    long Count = 0;

private:
    GameRandom Generator;
};

// Results from side 1's point of view. A draw is sorted out first and after that only Code1 is
// read, so a captured and a killed side 1 both count as lost.
struct TTally {
    long Won = 0;
    long Drawn = 0;
    long Lost = 0;

    void Add(const TDuelOutcome& outcome)
    {
        if (outcome.Drawn())
            ++Drawn;
        else if (outcome.Code1 == CodeWon)
            ++Won;
        else
            ++Lost;
    }
};

// Every share within `errors` standard errors of its exact chance; a chance
// of exactly 0 or 1 must be met exactly.
void ExpectWithinSe(const TDuelChances& exact, const TTally& tally, long duels, const std::string& what,
                    double errors)
{
    // The allowed gap shrinks with the root of the number of duels. For p = 0.5 and 1,000,000
    // duels the standard error is 0.0005, so three errors allow a share from 0.4985 to 0.5015. At
    // p = 0 or 1 the error is 0 and so is the gap.
    const auto check = [&](double p, long count, const char* name) {
        const double share = static_cast<double>(count) / static_cast<double>(duels);
        const double se = std::sqrt(p * (1 - p) / static_cast<double>(duels));
        EXPECT_LE(std::abs(share - p), errors * se) << what << ' ' << name << ": exact " << p << ", played " << share;
    };
    check(exact.Win, tally.Won, "win");
    check(exact.Draw, tally.Drawn, "draw");
    check(exact.Loss, tally.Lost, "loss");
}

void ExpectWithin3Se(const TDuelChances& exact, const TTally& tally, long duels, const std::string& what)
{
    ExpectWithinSe(exact, tally, duels, what, 3);
}

// The sum may miss 1 by rounding, but a share below zero is refused with no tolerance at all.
void ExpectSumsToOne(const TDuelChances& c, const std::string& what)
{
    EXPECT_NEAR(c.Win + c.Draw + c.Loss, 1.0, 1e-12) << what;
    EXPECT_GE(c.Win, 0.0) << what;
    EXPECT_GE(c.Draw, 0.0) << what;
    EXPECT_GE(c.Loss, 0.0) << what;
}

TDuelPosition Position(std::vector<int> ownLuck, std::vector<int> ownCards, int ownTroops, int ownSteps,
                       TDuelGeneral own, std::vector<int> oppLuck, int oppTroops, TDuelGeneral opp)
{
    return {std::move(ownLuck), std::move(ownCards), ownTroops, ownSteps, own, std::move(oppLuck), oppTroops, opp};
}

// Duels is the size of the sample for each of the two choices, and Name goes into the failure
// messages.
struct TCase {
    const char* Name;
    TDuelPosition Position;
    long Duels;
};

constexpr long Million = 1'000'000;

// Positions covering every special card and the edges of the rules.
const std::vector<TCase>& Cases()
{
    // Built at the first call and kept. Entries are known by their index: test names and seeds are
    // made from it, and a later test picks 0, 5 and 11 and requires that side 1 can still deploy
    // there, so reordering the table changes what is tested.
    static const std::vector<TCase> cases = {
        {"number cards only", Position({3, 7}, {5, 6}, 2, 2, {3, false}, {2, 9}, 3, {4, false}), Million},
        {"天命 at eight luck numbers",
         Position({1, 2, 3, 4, 5, 6, 7, 8}, {4}, 3, 1, {6, true}, {1, 2, 3, 4, 5, 6, 7, 9}, 3, {6, false}), Million},
        {"level 1 facing 討伐 and 逆賊", Position({6}, {2}, 2, 1, {1, false}, {5}, 3, {1, false}), Million},
        {"一騎討 by either side, equal largest luck", Position({2, 9}, {7}, 3, 1, {2, false}, {9, 4}, 3, {5, false}),
         Million},
        {"天子奉戴 on the first step", Position({1, 5, 8}, {}, 3, 0, {4, false}, {2, 6}, 2, {3, false}), Million},
        {"troops at 1 against a ruler", Position({4, 8}, {3}, 1, 1, {2, false}, {1, 3, 7, 9}, 4, {5, true}), Million},
        {"the fifth step", Position({2, 5, 7}, {1, 9, 4, 3}, 2, 4, {3, false}, {6, 8}, 2, {2, false}), Million},
        {"five steps made", Position({2, 5, 7}, {1, 9, 4, 3, 5}, 1, 5, {3, false}, {6, 8}, 2, {2, false}), Million},
        {"no troops left", Position({5}, {2, 2}, 0, 2, {2, false}, {3, 4, 9}, 3, {3, false}), Million},
        {"a ruler against a general", Position({3, 6}, {8}, 4, 1, {3, true}, {1, 4, 7}, 3, {3, false}), Million},
        {"level 6 against a level-6 ruler",
         Position({1, 2, 4, 5, 7, 8}, {5}, 3, 1, {6, false}, {2, 3, 5, 6, 8, 9}, 4, {6, true}), Million},
        {"level 6 against level 6, first choice",
         Position({1, 2, 3, 4, 5, 6}, {3}, 2, 1, {6, false}, {4, 5, 6, 7, 8, 9}, 3, {6, false}), Million},
    };
    return cases;
}

// The duel engine plays on from the position: 出陣 at once, or one more card
// and then whatever the advisor says at every later choice.
TTally PlaySortie(const TDuel& start, long duels, std::uint64_t seed)
{
    // One generator serves the whole run, so the duels differ from each other while the same seed
    // gives the same tally again. It is declared before the redirect that refers to it and so
    // outlives it.
    TSeededDraws draws(seed);
    TRandomRedirect redirect(draws);
    TTally tally;
    for (long i = 0; i < duels; ++i) {
        // Each duel is played on a copy, which leaves the start untouched and carries along any
        // policy set on it.
        TDuel duel = start;
        tally.Add(duel.Sortie());
    }
    return tally;
}

// Plays the plan whose chances the advisor gives as Deploy. The first step is made without asking,
// so the caller must pass a position in which side 1 can still deploy.
TTally PlayDeploy(const TDuel& start, long duels, std::uint64_t seed, TDuelAdvisor& advisor)
{
    TSeededDraws draws(seed);
    TRandomRedirect redirect(draws);
    TTally tally;
    for (long i = 0; i < duels; ++i) {
        TDuel duel = start;
        duel.DeployStep(1);
        // Whether a step is possible is tested first, so the advisor is asked only where there is
        // a choice. The advisor works while the redirect is in place; if it drew numbers itself,
        // it would shift the draws of the duel being played.
        while (duel.Side1CanDeploy() && advisor.Advise(duel).DeployIsBest)
            duel.DeployStep(1);
        tally.Add(duel.Sortie());
    }
    return tally;
}

} // namespace

TEST(DuelAdvisor, PositionsTableCoversEveryCase)
{
    // An empty text from PositionError means the position is valid, so a slip in the table shows
    // up here under its own name.
    for (const TCase& c : Cases())
        EXPECT_EQ(PositionError(c.Position), "") << c.Name;
}

// The parameter is an index into Cases().
class DuelAdvisorAgainstEngine : public testing::TestWithParam<std::size_t> {};

TEST_P(DuelAdvisorAgainstEngine, ExactChancesMatchPlayedDuels)
{
    const TCase& c = Cases()[GetParam()];
    const TDuel start = DuelAt(c.Position);
    TDuelAdvisor advisor;
    const TDuelAdvice advice = advisor.Advise(start);
    ExpectSumsToOne(advice.Sortie, std::string(c.Name) + " 出陣");
    // The seeds 1000 + index and 2000 + index keep the two samples of a position, and those of
    // different positions, on different sequences.
    ExpectWithin3Se(advice.Sortie, PlaySortie(start, c.Duels, 1000 + GetParam()), c.Duels,
                    std::string(c.Name) + " 出陣");
    // Deploy must be present exactly when the engine would allow a step. Without it only 出陣 is
    // left, which has been checked by now.
    ASSERT_EQ(advice.Deploy.has_value(), start.Side1CanDeploy()) << c.Name;
    if (!advice.Deploy)
        return;
    ExpectSumsToOne(*advice.Deploy, std::string(c.Name) + " 布陣");
    // The comparison is strict: with equal points the advice is 出陣.
    EXPECT_EQ(advice.DeployIsBest, advice.Deploy->Points() > advice.Sortie.Points()) << c.Name;
    ExpectWithin3Se(*advice.Deploy, PlayDeploy(start, c.Duels, 2000 + GetParam(), advisor), c.Duels,
                    std::string(c.Name) + " 布陣");
}

INSTANTIATE_TEST_SUITE_P(Positions, DuelAdvisorAgainstEngine, testing::Range<std::size_t>(0, Cases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so the index is used rather than Name, which holds
                             // spaces and kanji.
                             return "Position" + std::to_string(info.param);
                         });

// Random positions as the engine deals them: set-up, side 1's first step,
// then a few more by a simple rule.
std::vector<TDuel> RandomPositions(int count, std::uint64_t seed)
{
    TSeededDraws draws(seed);
    TRandomRedirect redirect(draws);
    // Levels and step counts come from a second generator, so choosing them takes nothing from the
    // draws the engine uses.
    GameRandom pick(seed + 1);
    std::vector<TDuel> duels;
    while (static_cast<int>(duels.size()) < count) {
        // Levels run from 1 to 6, and one general in four is a ruler on average.
        const TDuelGeneral own(pick.Draw(6) + 1, pick.Draw(4) == 0);
        const TDuelGeneral opp(pick.Draw(6) + 1, pick.Draw(4) == 0);
        TDuel duel;
        duel.Setup(own, opp);
        duel.DeployStep(1);
        // Up to two further steps are made, fewer if deployment ends sooner.
        const int more = pick.Draw(3);
        for (int i = 0; i < more && duel.Side1CanDeploy(); ++i)
            duel.DeployStep(1);
        // Only positions where side 1 can still deploy are kept, and the outer loop goes on until
        // there are enough. Callers rely on this when they read Deploy.
        if (duel.Side1CanDeploy())
            duels.push_back(duel);
    }
    return duels;
}

// The advisor's better choice is compared with the simple rules "stop once the value reaches a
// fixed number". Such a rule is one way of playing on, so best play can't score less than it.
TEST(DuelAdvisor, BestChoiceScoresAtLeastEveryFixedFate)
{
    TDuelAdvisor advisor;
    int deployBest = 0;
    constexpr int positions = 80;
    for (const TDuel& duel : RandomPositions(positions, 77)) {
        const TDuelAdvice advice = advisor.Advise(duel);
        ASSERT_TRUE(advice.Deploy);
        ExpectSumsToOne(advice.Sortie, "random 出陣");
        ExpectSumsToOne(*advice.Deploy, "random 布陣");
        const double best = std::max(advice.Sortie.Points(), advice.Deploy->Points());
        deployBest += advice.DeployIsBest;
        // The limits run from 0, which stops at once, to 10, which is above the largest last
        // digit. The slack of 1e-12 is for rounding only.
        for (int fate = 0; fate <= 10; ++fate) {
            const TDuelChances rule = advisor.StopAtFate(duel, fate);
            ExpectSumsToOne(rule, "fixed fate");
            EXPECT_GE(best, rule.Points() - 1e-12) << "stop at fate " << fate;
        }
        // Stopping at once is the rule "stop at any fate".
        const TDuelChances stopNow = advisor.StopAtFate(duel, 0);
        EXPECT_NEAR(stopNow.Points(), advice.Sortie.Points(), 1e-12);
    }
    // Both choices must really occur among the positions.
    EXPECT_GT(deployBest, positions / 10);
    // With 80 positions, positions / 10 is 8, so between 9 and 71 of them must favour deploying.
    // An advisor that gave the same answer everywhere would fail.
    EXPECT_LT(deployBest, positions - positions / 10);
}

TEST(DuelAdvisor, NeverDrawsFromTheGamesGenerator)
{
    Rng().Seed(4242);
    const auto before = Rng().ExportState();
    // Without a state to compare, the final check would prove nothing, so the test stops here if
    // none was exported.
    ASSERT_TRUE(before);
    TSeededDraws outer(5);
    {
        // Two kinds of stray draw are looked for. One made through the redirect raises
        // outer.Count, and one made on the game's generator directly changes its exported state.
        TRandomRedirect redirect(outer);
        for (const TCase& c : Cases()) {
            TDuelAdvisor advisor;
            const TDuel duel = DuelAt(c.Position);
            advisor.Advise(duel);
            advisor.StopAtFate(duel, 7);
            AdviseDuel(duel);
        }
    }
    EXPECT_EQ(Rng().ExportState(), before);
    // Nor from any other source that happens to be in place.
    EXPECT_EQ(outer.Count, 0);
}

TEST(DuelAdvisor, SeededDuelsPlayTheSameWithAdviceAsWithout)
{
    // Plays 60 duels from the same seed and returns their trace. Advice is asked for but its
    // answer is dropped, so both runs make the same choices and can differ only if asking disturbs
    // the draws or the duel.
    const auto play = [](bool advise) {
        Rng().Seed(99);
        std::vector<int> trace;
        const TDuelGeneral generals[] = {{1, false}, {6, true}, {3, false}, {5, false}, {2, true}, {4, false}};
        for (int i = 0; i < 60; ++i) {
            TDuel duel;
            duel.SetPlayerSide1(true);
            // The opponent moves on after every six duels: duel 0 sets general 0 against 1, and
            // duel 6 sets general 0 against 2.
            duel.Setup(generals[i % 6], generals[(i / 6 + 1) % 6]);
            duel.DeployStep(1);
            while (duel.Side1CanDeploy()) {
                if (advise)
                    AdviseDuel(duel);
                // Side 1 stops by a plain rule of its own, at a value of 6 or more.
                if (duel.Side(1).Meisuu >= 6)
                    break;
                duel.DeployStep(1);
            }
            const TDuelOutcome outcome = duel.Sortie();
            trace.insert(trace.end(), {outcome.Code1, outcome.Code2, outcome.Deployed1, outcome.Deployed2,
                                       outcome.Meisuu1, outcome.Meisuu2});
        }
        // One last draw shows where the generator stands, which catches an extra draw that
        // happened to leave the outcomes alike.
        trace.push_back(Rng().Draw(1'000'000));
        return trace;
    };
    EXPECT_EQ(play(true), play(false));
}

// An advisor that has already answered for the start of a duel must answer for the next step just
// as a new one does, so nothing it keeps from the first question may spoil the second.
TEST(DuelAdvisor, AskingAgainInTheSameDuelAgreesWithAskingAfresh)
{
    for (const TDuel& start : RandomPositions(20, 31)) {
        TDuelAdvisor kept;
        kept.Advise(start);
        TSeededDraws draws(8);
        TDuel duel = start;
        {
            // The redirect covers the single step only; both advisors are asked after it has
            // ended.
            TRandomRedirect redirect(draws);
            duel.DeployStep(1);
        }
        // The step may have ended side 1's deployment, and then there are no two choices to
        // compare.
        if (!duel.Side1CanDeploy())
            continue;
        TDuelAdvisor fresh;
        const TDuelAdvice a = kept.Advise(duel);
        const TDuelAdvice b = fresh.Advise(duel);
        // Win and Loss are enough, since the three chances add up to one and Draw is what remains.
        EXPECT_NEAR(a.Sortie.Win, b.Sortie.Win, 1e-12);
        EXPECT_NEAR(a.Sortie.Loss, b.Sortie.Loss, 1e-12);
        ASSERT_TRUE(a.Deploy && b.Deploy);
        EXPECT_NEAR(a.Deploy->Win, b.Deploy->Win, 1e-12);
        EXPECT_NEAR(a.Deploy->Loss, b.Deploy->Loss, 1e-12);
        EXPECT_EQ(a.DeployIsBest, b.DeployIsBest);
    }
}

TEST(DuelPosition, BadPositionsAreNamed)
{
    const TDuelPosition good = Position({3, 7}, {5, 6}, 2, 2, {3, false}, {2, 9}, 3, {4, false});
    EXPECT_EQ(PositionError(good), "");
    struct TBad {
        TDuelPosition Position;
        // A piece of text that the error message must contain; the full wording is left free.
        const char* Says;
    };
    // Starts from the valid position each time and makes one change, so the error found belongs to
    // that change. For example, three cards are too many because `good` has made only two steps.
    auto with = [&](auto change) {
        TDuelPosition p = good;
        change(p);
        return p;
    };
    const TBad bad[] = {
        {with([](TDuelPosition& p) { p.OwnLuck = {0, 3}; }), "outside 1-9"},
        {with([](TDuelPosition& p) { p.OppLuck = {10}; }), "outside 1-9"},
        {with([](TDuelPosition& p) { p.OwnLuck = {3, 3}; }), "repeated"},
        {with([](TDuelPosition& p) { p.OppLuck = {}; }), "at least one"},
        {with([](TDuelPosition& p) { p.OwnSteps = 6; }), "steps"},
        {with([](TDuelPosition& p) { p.OwnTroops = 6; }), "troops"},
        {with([](TDuelPosition& p) { p.OppTroops = -1; }), "troops"},
        {with([](TDuelPosition& p) { p.Own.Shouki = 0; }), "level"},
        {with([](TDuelPosition& p) { p.Opp.Shouki = 7; }), "level"},
        {with([](TDuelPosition& p) { p.OwnCards = {5, 6, 1}; }), "more own cards"},
        {with([](TDuelPosition& p) { p.OwnCards = {10}; }), "card"},
    };
    for (const TBad& b : bad)
        EXPECT_NE(PositionError(b.Position).find(b.Says), std::string::npos) << PositionError(b.Position);
}

TEST(DuelPosition, BoardValueComesFromTheCards)
{
    // The example board: luck 3 and 7, cards 5 and 6: 8 from the 7.
    const TDuel duel = DuelAt(Position({3, 7}, {5, 6}, 2, 2, {3, false}, {2, 9}, 3, {4, false}));
    // The cards add up to 11. Luck 3 gives 14 and so 4, luck 7 gives 18 and so 8, and the larger
    // last digit counts.
    EXPECT_EQ(duel.Side(1).Meisuu, 8);
    EXPECT_EQ(duel.Side(1).CardSum, 11);
    EXPECT_EQ(duel.Side(2).Heiryoku, 3);
}

namespace {

// A side that deploys for its first `Sure` steps, and after them, while
// behind, on a coin toss from the game's generator. It reads the steps made
// and both values, unlike the computer's rule.
class TCoinWhileBehind final : public TDuelPolicy {
public:
    explicit TCoinWhileBehind(int sure) : Sure(sure) {}
    TDuelChoice Choose(const TDuel& duel, int side) override
    {
        const double p = DeployChance(duel, side);
        // A coin is tossed only for a chance between 0 and 1, so certain choices use up no draw.
        // The toss is fair, which fits the 0.5 that DeployChance gives; another chance there would
        // need another toss here.
        const bool deploy = p == 1 || (p > 0 && Random(2) == 0);
        return deploy ? TDuelChoice::Deploy : TDuelChoice::Sortie;
    }
    double DeployChance(const TDuel& duel, int side) const override
    {
        const TDuelSide& own = duel.Side(side);
        if (own.Deployed < Sure)
            return 1;
        // 3 - side turns 1 into 2 and 2 into 1. Level with the opponent counts as not behind.
        return own.Meisuu < duel.Side(3 - side).Meisuu ? 0.5 : 0;
    }

private:
    int Sure;
};

// Side 2 deploys while its value is below side 1's largest luck number.
class TBelowTheirLuck final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override
    {
        return DeployChance(duel, side) > 0 ? TDuelChoice::Deploy : TDuelChoice::Sortie;
    }
    double DeployChance(const TDuel& duel, int side) const override
    {
        const TBuunList& theirs = duel.Side(3 - side).BuunList;
        // With an empty list the largest stays 0, no value is below it, and the side doesn't
        // deploy.
        int largest = 0;
        for (int i = 0; i < theirs.Count(); ++i)
            largest = std::max(largest, theirs[i]);
        return duel.Side(side).Meisuu < largest ? 1 : 0;
    }
    // True because DeployChance looks through the other side's BuunList.
    bool ReadsOpponentLuck() const override { return true; }
};

// Side 1 goes on from the position by `side1` (asked first right there),
// side 2 by the duel's own policy.
TTally PlayBy(const TDuel& start, TDuelPolicy& side1, long duels, std::uint64_t seed)
{
    TSeededDraws draws(seed);
    TRandomRedirect redirect(draws);
    TTally tally;
    for (long i = 0; i < duels; ++i) {
        TDuel duel = start;
        duel.SetPolicy(1, &side1);
        // The first answer is taken here because the position is in the middle of a duel. If the
        // policy says 出陣, DeploySide1Auto isn't called and no further card is drawn for side 1.
        if (side1.Choose(duel, 1) == TDuelChoice::Deploy)
            duel.DeploySide1Auto();
        tally.Add(duel.Sortie());
    }
    return tally;
}

// Compares with no tolerance, not even for rounding.
void ExpectSameChances(const TDuelChances& a, const TDuelChances& b, const std::string& what)
{
    EXPECT_EQ(a.Win, b.Win) << what;
    EXPECT_EQ(a.Draw, b.Draw) << what;
    EXPECT_EQ(a.Loss, b.Loss) << what;
}

} // namespace

// Side 2 played by a policy other than the computer's rule (a coin-tossing
// rule that reads the steps made, a rule and the best choice that read side
// 1's largest luck number): the advice and the chances of a side 1 playing by a
// policy of its own match the duel engine played with those policies. One
// advisor answers for every side-2 policy in turn, and must agree exactly
// with a fresh one each time.
TEST(DuelAdvisor, ChancesAgainstOtherPoliciesMatchPlayedDuels)
{
    // 63 shares compared: four standard errors keep a sound advisor's chance
    // of failing below 0.4 %.
    constexpr long duels = 30'000;
    // The 63 shares are 3 positions by 3 policies by 2 choices by 3 results, which is 54, and 9
    // more for side 1 playing by coin. At p = 0.5, four standard errors of 30,000 duels are about
    // 0.0115.
    constexpr double errors = 4;
    TCoinWhileBehind coin2(2);
    TCoinWhileBehind coin1(1);
    TOptimalPolicy best2;
    TBelowTheirLuck luck2;
    TComputerPolicy computer;
    // Lives across all positions and policies on purpose, so that answers left over from an
    // earlier policy would show up as a difference from the fresh advisor.
    TDuelAdvisor kept;
    std::uint64_t seed = 500;
    for (const std::size_t index : {std::size_t{0}, std::size_t{5}, std::size_t{11}}) {
        const TCase& c = Cases()[index];
        for (TDuelPolicy* side2 : std::initializer_list<TDuelPolicy*>{&coin2, &best2, &luck2, &computer}) {
            TDuel start = DuelAt(c.Position);
            // The policy is set on the start itself, so every copy the play helpers make is played
            // against it.
            start.SetPolicy(2, side2);
            const std::string what = std::string(c.Name) + (side2 == &coin2   ? ", side 2 by coin"
                                                             : side2 == &best2 ? ", side 2 by best choice"
                                                             : side2 == &luck2 ? ", side 2 below luck"
                                                                               : ", side 2 by rule");
            const TDuelAdvice advice = kept.Advise(start);
            TDuelAdvisor fresh;
            const TDuelAdvice again = fresh.Advise(start);
            ExpectSameChances(advice.Sortie, again.Sortie, what + " 出陣");
            ASSERT_TRUE(advice.Deploy && again.Deploy) << what;
            ExpectSameChances(*advice.Deploy, *again.Deploy, what + " 布陣");
            // Played by the best choice, side 1 gets exactly the better plan.
            TOptimalPolicy optimal;
            // Play computes side 1's chances under a given policy. Under the best choice they must
            // equal the better of the two plans, but for rounding.
            EXPECT_NEAR(kept.Play(start, optimal).Points(), std::max(advice.Sortie.Points(), advice.Deploy->Points()),
                        1e-12)
                << what;
            if (side2 == &computer)
                continue; // played against at length in the tests above
            ExpectWithinSe(advice.Sortie, PlaySortie(start, duels, ++seed), duels, what + " 出陣", errors);
            ExpectWithinSe(*advice.Deploy, PlayDeploy(start, duels, ++seed, fresh), duels, what + " 布陣", errors);
            if (side2 != &coin2)
                continue;
            // Here side 1 follows coin1 from this very position, and PlayBy plays the same thing,
            // asking coin1 before the first step.
            const TDuelChances played = kept.Play(start, coin1);
            ExpectSumsToOne(played, what + " played");
            ExpectWithinSe(played, PlayBy(start, coin1, duels, ++seed), duels, what + " played by side 1", errors);
        }
    }
}

// Side 2's best choice leaves side 1 no more points than any other rule of
// side 2 does, whatever side 1 chooses, exactly computed.
TEST(DuelAdvisor, BestSide2LeavesSide1NoMorePoints)
{
    TOptimalPolicy best2;
    TCoinWhileBehind coin2(2);
    TDuelAdvisor advisor;
    int lower = 0;
    // Taken by copy because side 2's policy is changed twice. The first advice has to come before
    // that, while the duel still has its default rule.
    for (TDuel duel : RandomPositions(15, 123)) {
        const TDuelAdvice byRule = advisor.Advise(duel);
        duel.SetPolicy(2, &coin2);
        const TDuelAdvice byCoin = advisor.Advise(duel);
        duel.SetPolicy(2, &best2);
        const TDuelAdvice byBest = advisor.Advise(duel);
        ExpectSumsToOne(byBest.Sortie, "best side 2, 出陣");
        for (const TDuelAdvice* other : {&byRule, &byCoin}) {
            EXPECT_LE(byBest.Sortie.Points(), other->Sortie.Points() + 1e-12);
            // Deploy can be read without a test since RandomPositions keeps only duels in which
            // side 1 can still deploy.
            EXPECT_LE(byBest.Deploy->Points(), other->Deploy->Points() + 1e-12);
        }
        // Counts the positions where best play is clearly better for side 2; the margin of 1e-9
        // keeps rounding from counting. At least 4 of the 15 are needed.
        lower += byBest.Sortie.Points() < byRule.Sortie.Points() - 1e-9;
    }
    // The computer's rule is not the best side 2 can do.
    EXPECT_GT(lower, 3);
}
