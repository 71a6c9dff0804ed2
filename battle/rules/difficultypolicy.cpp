/*
 * Supplies the policies for the difficulty settings; the blind one defined here calls the
 * computer's rule with the own value only, both when it chooses and when its chances are tabled.
 */
#include "battle/rules/difficultypolicy.h"

#include "battle/rules/computer.h"
#include "battle/rules/drawwalker.h"
#include "battle/rules/duel.h"
#include "battle/rules/optimalpolicy.h"

#include <array>

namespace {

// The chance that the rule on its own value says yes, by value, walked
// through the rule's own draws.
std::array<double, 10> WalkBlindRule()
{
    std::array<double, 10> table{};
    TDrawWalker walker;
    TRandomRedirect redirect(walker);
    for (int own = 0; own < 10; ++own)
        walker.ForEachPath(1.0, {}, [&] {
            // Opponent 0, level 1 and no ruler only fill the parameters, since the last argument
            // makes the rule skip them. Value 8 collects 23 of its 100 equal paths, 0.23.
            if (WantMoreCards(own, 0, 1, false, true))
                table[static_cast<std::size_t>(own)] += walker.Probability();
        });
    return table;
}

} // namespace

TDuelChoice TBlindComputerPolicy::Choose(const TDuel& duel, int side)
{
    return WantMoreCards(duel.Side(side).Meisuu, 0, 1, false, true) ? TDuelChoice::Deploy : TDuelChoice::Sortie;
}

double TBlindComputerPolicy::DeployChance(const TDuel& duel, int side) const
{
    static const std::array<double, 10> table = WalkBlindRule();
    const int own = duel.Side(side).Meisuu;
    // Outside 0 to 9 the rule itself says yes, hence 1.0, and the table is not indexed.
    return own < 0 || own > 9 ? 1.0 : table[static_cast<std::size_t>(own)];
}

std::unique_ptr<TDuelPolicy> MakeDifficultyPolicy(TDifficulty difficulty)
{
    switch (difficulty) {
    case TDifficulty::Easy: return std::make_unique<TBlindComputerPolicy>();
    case TDifficulty::Hard: return std::make_unique<TOptimalPolicy>();
    case TDifficulty::Normal: break;
    }
    // TDuel::SetPolicy turns this null into ComputerRule.
    return nullptr;
}
