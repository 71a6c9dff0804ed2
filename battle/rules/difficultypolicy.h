#pragma once

#include "battle/rules/duelpolicy.h"
#include "campaign/rules/difficulty.h"

#include <memory>

// The easy computer: as side 2 it decides on its own value alone, as the
// computer's rule does for side 1, so it never sees how far it is behind.
class TBlindComputerPolicy final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override;
    double DeployChance(const TDuel& duel, int side) const override;
    bool DecidesOnValuesAlone() const override { return true; }
};

// The policy the computer plays against the player at `difficulty`: the
// blind rule, its own rule, or the best choice. Null stands for the
// computer's own rule, which every duel has unless told otherwise.
std::unique_ptr<TDuelPolicy> MakeDifficultyPolicy(TDifficulty difficulty);
