#pragma once

#include "battle/rules/advisor.h"

// Side 1 by the advisor's best choice against the duel's side-2 policy, as a
// player who always follows the advice would play. It plays side 1 only.
class TOptimalPolicy final : public TDuelPolicy {
public:
    TDuelChoice Choose(const TDuel& duel, int side) override;
    // 1 where 布陣 is the better choice, else 0.
    double DeployChance(const TDuel& duel, int side) const override;

private:
    mutable TDuelAdvisor Advisor;
};
