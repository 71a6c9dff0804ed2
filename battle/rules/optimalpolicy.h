#pragma once

#include "battle/rules/advisor.h"

#include <memory>

namespace advisordetail {
class TSide2Best;
}

// The best choice, exactly worked out. As side 1, the advisor's best choice
// against the duel's side-2 policy, as a player who always follows the
// advice would play. As side 2, once side 1 has stopped, the choice that
// leaves side 1 the fewest points, knowing side 1's value and largest luck
// number.
class TOptimalPolicy final : public TDuelPolicy {
public:
    TOptimalPolicy();
    ~TOptimalPolicy() override;

    TDuelChoice Choose(const TDuel& duel, int side) override;
    // 1 where 布陣 is the better choice, else 0.
    double DeployChance(const TDuel& duel, int side) const override;
    bool ReadsOpponentLuck() const override { return true; }

private:
    mutable TDuelAdvisor Advisor;
    std::unique_ptr<advisordetail::TSide2Best> Side2;
};
