#pragma once

// Side 2's best choice once side 1 has stopped: the one that leaves side 1
// the fewest points, knowing side 1's value and its largest luck number.

#include "battle/rules/advisorwalk.h"

#include <unordered_map>

namespace advisordetail {

class TSide2Best {
public:
    // 布陣 is the better choice for side 2 in the duel as it stands (a tie
    // goes to 出陣); false where side 2 cannot deploy.
    bool DeployIsBest(const TDuel& duel);

private:
    // Side 1's points for each of its values and largest luck numbers
    // ([value * 10 + luck]), all worked out at once.
    using TByOpponent = std::array<double, 100>;
    struct TChoices {
        TByOpponent Deploy; // side 2 deploys once, then chooses best
        TByOpponent Best;   // side 2 chooses best
    };

    // Side 2 at `steps` steps made, its state in `cell`.
    const TChoices& At(int steps, int cell);
    // The best choices summed over the ten card sums of a luck set and troops.
    const TByOpponent& SumOverCardSums(int steps, TMask mask, int troops);
    static const TByOpponent& Stop(int value);
    static const TByOpponent& Ikkiuchi(int luck2);

    TStepTable* Steps = nullptr;
    bool Ruler2 = false;
    // Kept across duels, as the same states come back often; emptied only
    // between two questions, so that what a search holds stays in place.
    static constexpr std::size_t MaxKept = 1 << 16;
    std::unordered_map<std::uint64_t, TChoices> Kept;
    std::unordered_map<std::uint64_t, TByOpponent> SumTotals;
};

} // namespace advisordetail
