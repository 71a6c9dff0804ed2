#include "battle/rules/duel.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>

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
    // Side 1 played by hand, stopping at a value that changes from duel to
    // duel, so that side 2 answers every value of side 1.
    TFingerprint player(7);
    {
        TRandomRedirect redirect(player);
        for (int i = 0; i < Pairs * Rounds; ++i) {
            TDuel duel;
            duel.SetPlayerSide1(true);
            duel.Setup(GeneralOf(i % Pairs % 12), GeneralOf(i % Pairs / 12));
            duel.DeployStep(1);
            while (duel.Side1CanDeploy() && duel.Side(1).Meisuu < i % 11)
                duel.DeployStep(1);
            player.Add(duel.Sortie());
        }
    }
    // The fingerprints of these duels as the game has always played them.
    EXPECT_EQ(computers.Draws, 58760);
    EXPECT_EQ(computers.Hash, 1814036473245303245u);
    EXPECT_EQ(player.Draws, 55468);
    EXPECT_EQ(player.Hash, 17612362254612950665u);
}
