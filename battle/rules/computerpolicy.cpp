/*
 * Lets the computer's rule serve as a duel policy in two forms: as a decision that draws, and as
 * the exact chance of that decision. Choose passes the position to WantMoreCards, while
 * DeployChance looks the answer up in a table built by running WantMoreCards itself over the
 * outcomes of its draws. Both get their values from ArgsFor, so decision and chance read the same
 * position.
 */
#include "battle/rules/duelpolicy.h"

#include "battle/rules/computer.h"
#include "battle/rules/drawwalker.h"
#include "battle/rules/duel.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MinLevel = 1;
constexpr int MaxLevel = 6;

struct TWantArgs {
    int Own;
    int Opponent;
    bool OwnOnly;
};

TWantArgs ArgsFor(const TDuel& duel, int side)
{
    const int own = duel.Side(side).Meisuu;
    // Side 1 gets 0 as the opponent's value, which is also the column its row of the table is
    // filled in.
    return side == 1 ? TWantArgs{own, 0, true} : TWantArgs{own, duel.Side(1).Meisuu, false};
}

// The chance that WantMoreCards says yes, walked through its own draws, by
// [level][ruler][own][opponent]; side 1's rule (own value alone) is row 0.
using TWantTable = std::array<std::array<std::array<std::array<double, 10>, 10>, 2>, MaxLevel + 1>;

TWantTable WalkWantMore()
{
    TWantTable table{};
    TDrawWalker walker;
    TRandomRedirect redirect(walker);
    const auto chance = [&](int own, int opp, int level, bool ruler, bool ownOnly) {
        double yes = 0;
        // Adds up the chances of the paths that end in yes: own value 5 alone walks 100 paths of
        // 0.01 each, and 85 of them agree, giving 0.85.
        walker.ForEachPath(1.0, {}, [&] {
            if (WantMoreCards(own, opp, level, ruler, ownOnly))
                yes += walker.Probability();
        });
        return yes;
    };
    // Level and ruler play no part when the own value decides alone, so one row serves all
    // generals of side 1.
    for (int own = 0; own < 10; ++own)
        table[0][0][static_cast<std::size_t>(own)][0] = chance(own, 0, MinLevel, false, true);
    for (int level = MinLevel; level <= MaxLevel; ++level)
        for (int ruler = 0; ruler < 2; ++ruler)
            for (int own = 0; own < 10; ++own)
                for (int opp = 0; opp < 10; ++opp)
                    table[static_cast<std::size_t>(level)][static_cast<std::size_t>(ruler)]
                         [static_cast<std::size_t>(own)][static_cast<std::size_t>(opp)] =
                             chance(own, opp, level, ruler != 0, false);
    return table;
}

} // namespace

TDuelChoice TComputerPolicy::Choose(const TDuel& duel, int side)
{
    const TWantArgs a = ArgsFor(duel, side);
    const TDuelGeneral& general = duel.Side(side).General;
    return WantMoreCards(a.Own, a.Opponent, general.Shouki, general.Kunshu, a.OwnOnly) ? TDuelChoice::Deploy
                                                                                      : TDuelChoice::Sortie;
}

double TComputerPolicy::DeployChance(const TDuel& duel, int side) const
{
    // Walked once, on the first call; later calls are only a lookup.
    static const TWantTable table = WalkWantMore();
    const TWantArgs a = ArgsFor(duel, side);
    // Values outside 0 to 9 cannot occur; the rule deploys on them.
    if (a.Own < 0 || a.Own > 9 || a.Opponent < 0 || a.Opponent > 9)
        return 1.0;
    const TDuelGeneral& general = duel.Side(side).General;
    // Row 0 is free for side 1 because the levels start at 1.
    const std::size_t level = a.OwnOnly ? 0 : static_cast<std::size_t>(std::clamp(general.Shouki, MinLevel, MaxLevel));
    const std::size_t ruler = a.OwnOnly ? 0 : general.Kunshu ? 1 : 0;
    return table[level][ruler][static_cast<std::size_t>(a.Own)][static_cast<std::size_t>(a.Opponent)];
}
