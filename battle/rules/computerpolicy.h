#pragma once

#include "battle/rules/duelpolicy.h"

// The computer's own rule (WantMoreCards): side 2 against side 1's value,
// side 1 on its own value alone, as in a war between two computers. Its
// draws are those of WantMoreCards, made where the duel asks.
class TComputerPolicy final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override;
    double DeployChance(const TDuel& duel, int side) const override;
    bool DecidesOnValuesAlone() const override { return true; }
};

// The one instance every duel and battle uses unless given another policy.
inline TComputerPolicy TheComputerRule;
inline TDuelPolicy& ComputerRule() { return TheComputerRule; }
