#include "battle/rules/battle.h"
#include "battle/rules/duel.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace {

// Draws from a seeded generator of the test's own and folds every draw (its
// range and value) into one fingerprint, with the duels' outcomes.
class TFingerprint final : public TRandomSource {
public:
    explicit TFingerprint(std::uint64_t seed) : Generator(seed) {}
    int Draw(int n) override
    {
        const int value = Generator.Draw(n);
        Add(n);
        Add(value);
        ++Draws;
        return value;
    }
    void Add(int value)
    {
        Hash ^= static_cast<std::uint32_t>(value);
        Hash *= 0x100000001b3ULL; // FNV-1a
    }
    void Add(const TDuelOutcome& o)
    {
        for (const int v : {o.Code1, o.Code2, o.Deployed1, o.Deployed2, o.Meisuu1, o.Meisuu2})
            Add(v);
    }

    std::uint64_t Hash = 0xcbf29ce484222325ULL;
    long Draws = 0;

private:
    GameRandom Generator;
};

// Every level with and without the ruler's flag, against every other.
TDuelGeneral GeneralOf(int index) { return {index % 6 + 1, index / 6 % 2 == 1}; }
constexpr int Pairs = 144;
constexpr int Rounds = 20;

// Side 1 played by hand, stopping at a value that changes from duel to duel,
// so that side 2 answers every value of side 1. `prepare` may give the duel
// its policies; the side-2 steps made are counted.
long PlayHandDuels(TFingerprint& fingerprint, const std::function<void(TDuel&)>& prepare = {})
{
    TRandomRedirect redirect(fingerprint);
    long steps2 = 0;
    for (int i = 0; i < Pairs * Rounds; ++i) {
        TDuel duel;
        duel.SetPlayerSide1(true);
        if (prepare)
            prepare(duel);
        duel.Setup(GeneralOf(i % Pairs % 12), GeneralOf(i % Pairs / 12));
        duel.DeployStep(1);
        while (duel.Side1CanDeploy() && duel.Side(1).Meisuu < i % 11)
            duel.DeployStep(1);
        const TDuelOutcome outcome = duel.Sortie();
        fingerprint.Add(outcome);
        steps2 += outcome.Deployed2;
    }
    return steps2;
}

// The computer's rule, counting how often it is asked.
class TCountingRule final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override
    {
        ++Asked[side - 1];
        return Rule.Choose(duel, side);
    }
    double DeployChance(const TDuel& duel, int side) const override { return Rule.DeployChance(duel, side); }
    bool DecidesOnValuesAlone() const override { return true; }

    std::array<long, 2> Asked{};

private:
    TComputerPolicy Rule;
};

constexpr long PlayerDraws = 55468;
constexpr std::uint64_t PlayerHash = 17612362254612950665u;

} // namespace

TEST(ComputerPolicy, SeededDuelsDrawAndDecideAsTheyAlwaysHave)
{
    // Between computers: side 1 on its own value, side 2 against side 1's.
    TFingerprint computers(2026);
    {
        TRandomRedirect redirect(computers);
        for (int i = 0; i < Pairs * Rounds; ++i)
            computers.Add(FightComputerDuel(GeneralOf(i % Pairs % 12), GeneralOf(i % Pairs / 12)));
    }
    TFingerprint player(7);
    PlayHandDuels(player);
    // The fingerprints of these duels as the game has always played them.
    EXPECT_EQ(computers.Draws, 58760);
    EXPECT_EQ(computers.Hash, 1814036473245303245u);
    EXPECT_EQ(player.Draws, PlayerDraws);
    EXPECT_EQ(player.Hash, PlayerHash);
}

TEST(ComputerPolicy, ABattleGivesItsDuelsThePolicyOfEachSide)
{
    TBattle battle;
    TDuel duel;
    battle.SetDuelPolicies(duel);
    EXPECT_EQ(&duel.Policy(1), &ComputerRule());
    EXPECT_EQ(&duel.Policy(2), &ComputerRule());

    // Side 2 by a rule of its own: the same draws, and asked once after
    // every step it makes, also the last.
    TCountingRule counting;
    battle.SetPolicy(2, &counting);
    TFingerprint player(7);
    const long steps2 = PlayHandDuels(player, [&](TDuel& d) { battle.SetDuelPolicies(d); });
    EXPECT_EQ(player.Draws, PlayerDraws);
    EXPECT_EQ(player.Hash, PlayerHash);
    EXPECT_EQ(counting.Asked[1], steps2);
    EXPECT_EQ(counting.Asked[0], 0); // side 1 was played by hand

    battle.SetPolicy(2, nullptr);
    battle.SetDuelPolicies(duel);
    EXPECT_EQ(&duel.Policy(2), &ComputerRule());
}
