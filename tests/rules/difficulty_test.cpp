/*
 * Checks the computer's play at each difficulty, first by comparing exact chances and then by
 * playing duels. RandomPositions deals seeded positions in which side 1 may still choose, and the
 * advisor works out what stopping there is worth against a given side 2 policy. The hard policy
 * has to hold side 1 to no more points than the plain rule and the easy one has to give more on
 * average. The last test plays each position a million times and expects the shares to match the
 * advisor's chances.
 */
#include "battle/rules/advisor.h"
#include "battle/rules/difficultypolicy.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A source that TRandomRedirect can put behind the engine's draws, so that a seed repeats the same
// duels.
class TSeededDraws final : public TRandomSource {
public:
    explicit TSeededDraws(std::uint64_t seed) : Generator(seed) {}
    int Draw(int n) override { return Generator.Draw(n); }

private:
    GameRandom Generator;
};

// Positions as the engine deals them: side 1 after one to four steps, still
// free to choose.
std::vector<TDuel> RandomPositions(int count, std::uint64_t seed)
{
    // Declared before the redirect that refers to it, so it is destroyed after it.
    TSeededDraws draws(seed);
    TRandomRedirect redirect(draws);
    // Levels, flags and step counts come from a generator of their own, so they do not depend on
    // how many draws the engine makes.
    GameRandom pick(seed + 1);
    std::vector<TDuel> duels;
    while (static_cast<int>(duels.size()) < count) {
        TDuel duel;
        duel.Setup(TDuelGeneral(pick.Draw(6) + 1, pick.Draw(4) == 0), TDuelGeneral(pick.Draw(6) + 1, pick.Draw(4) == 0));
        duel.DeployStep(1);
        // None to three further steps, fewer when side 1 can no longer deploy.
        for (int i = pick.Draw(4); i > 0 && duel.Side1CanDeploy(); --i)
            duel.DeployStep(1);
        // A position with no choice left is thrown away and another dealt, so the loop runs on the
        // number kept, not on the number tried.
        if (duel.Side1CanDeploy())
            duels.push_back(duel);
    }
    return duels;
}

// Side 1's points when it stops here and side 2 plays `policy` (null: the
// computer's own rule), exactly.
TDuelChances SortieAgainst(TDuel duel, TDuelPolicy* policy, TDuelAdvisor& advisor)
{
    // The duel is a copy, so the caller's position keeps its own policy and can be asked again
    // with another.
    duel.SetPolicy(2, policy);
    return advisor.Advise(duel).Sortie;
}

} // namespace

TEST(Difficulty, KeysReadBack)
{
    for (const TDifficulty d : {TDifficulty::Easy, TDifficulty::Normal, TDifficulty::Hard})
        EXPECT_EQ(DifficultyFromKey(DifficultyKey(d)), d);
    EXPECT_FALSE(DifficultyFromKey("Hard"));
    EXPECT_FALSE(DifficultyFromKey(""));
}

// Whatever side 1 stopped at, the hard computer leaves it no more points than
// the computer's own rule does, and the easy one on average more.
TEST(Difficulty, HardComputerNeverScoresLessThanItsRuleAndEasyScoresLess)
{
    const std::unique_ptr<TDuelPolicy> hard = MakeDifficultyPolicy(TDifficulty::Hard);
    const std::unique_ptr<TDuelPolicy> easy = MakeDifficultyPolicy(TDifficulty::Easy);
    // Normal has no policy object: null stands for the computer's own rule, as SortieAgainst takes
    // it.
    ASSERT_FALSE(MakeDifficultyPolicy(TDifficulty::Normal));
    TDuelAdvisor normalAdvisor, hardAdvisor, easyAdvisor;
    double normalSum = 0, hardSum = 0, easySum = 0;
    int hardBetter = 0;
    constexpr int positions = 150;
    for (const TDuel& duel : RandomPositions(positions, 2024)) {
        const double normal = SortieAgainst(duel, nullptr, normalAdvisor).Points();
        const double versusHard = SortieAgainst(duel, hard.get(), hardAdvisor).Points();
        // The margin only absorbs rounding. This must hold in every single position, while the
        // easy policy is judged by its sum.
        EXPECT_LE(versusHard, normal + 1e-12);
        // Adds one only when the gain is clearly larger than rounding noise.
        hardBetter += versusHard < normal - 1e-9;
        normalSum += normal;
        hardSum += versusHard;
        easySum += SortieAgainst(duel, easy.get(), easyAdvisor).Points();
    }
    // The difference must be real, not a policy that copies the rule.
    EXPECT_GT(hardBetter, positions / 10);
    // An average of 0.02 points a position, so 3 points over the 150.
    EXPECT_LT(hardSum, normalSum - 0.02 * positions);
    EXPECT_GT(easySum, normalSum + 0.02 * positions);
}

// The advice at every difficulty is exact against what the engine plays.
class DifficultyAgainstEngine : public testing::TestWithParam<TDifficulty> {};

TEST_P(DifficultyAgainstEngine, AdviceMatchesPlayedDuels)
{
    const std::unique_ptr<TDuelPolicy> policy = MakeDifficultyPolicy(GetParam());
    constexpr long duels = 1'000'000;
    for (const TDuel& start : RandomPositions(3, 99 + static_cast<int>(GetParam()))) {
        TDuel asked = start;
        asked.SetPolicy(2, policy.get());
        const TDuelChances exact = AdviseDuel(asked).Sortie;
        TSeededDraws draws(7);
        TRandomRedirect redirect(draws);
        long won = 0, drawn = 0, lost = 0;
        for (long i = 0; i < duels; ++i) {
            // Sortie plays the duel to its end, so every round needs a fresh copy; the copy brings
            // side 2's policy with it.
            TDuel duel = asked;
            const TDuelOutcome outcome = duel.Sortie();
            (outcome.Drawn() ? drawn : outcome.Code1 == CodeWon ? won : lost) += 1;
        }
        const auto check = [&](double p, long count, const char* name) {
            const double share = double(count) / duels;
            // Three standard errors: at p = 0.5 and a million duels that is 0.0015. The small
            // constant leaves room for rounding when p is 0 or 1 and the error is zero. Seeds are
            // fixed, so a pass does not vary from run to run.
            EXPECT_LE(std::abs(share - p), 3 * std::sqrt(p * (1 - p) / duels) + 1e-12)
                << DifficultyKey(GetParam()) << ' ' << name << ": exact " << p << ", played " << share;
        };
        check(exact.Win, won, "win");
        check(exact.Draw, drawn, "draw");
        check(exact.Loss, lost, "loss");
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyAgainstEngine,
                         testing::Values(TDifficulty::Easy, TDifficulty::Normal, TDifficulty::Hard),
                         [](const testing::TestParamInfo<TDifficulty>& info) {
                             return std::string(DifficultyKey(info.param));
                         });
