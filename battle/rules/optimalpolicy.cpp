/*
 * Answers for side 2 from one solver and for any other side value from the advisor, always as a
 * chance of 1 or 0, so Choose never draws.
 */
#include "battle/rules/optimalpolicy.h"

#include "battle/rules/advisorside2.h"

TOptimalPolicy::TOptimalPolicy() : Side2(std::make_unique<advisordetail::TSide2Best>()) {}
// Defined here, where TSide2Best is a complete type, which the unique_ptr needs in order to delete
// it.
TOptimalPolicy::~TOptimalPolicy() = default;

TDuelChoice TOptimalPolicy::Choose(const TDuel& duel, int side)
{
    return DeployChance(duel, side) > 0 ? TDuelChoice::Deploy : TDuelChoice::Sortie;
}

double TOptimalPolicy::DeployChance(const TDuel& duel, int side) const
{
    if (side == 2)
        return Side2->DeployIsBest(duel) ? 1 : 0;
    return Advisor.Advise(duel).DeployIsBest ? 1 : 0;
}
