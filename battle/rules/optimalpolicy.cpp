#include "battle/rules/optimalpolicy.h"

#include <stdexcept>

TDuelChoice TOptimalPolicy::Choose(const TDuel& duel, int side)
{
    return DeployChance(duel, side) > 0 ? TDuelChoice::Deploy : TDuelChoice::Sortie;
}

double TOptimalPolicy::DeployChance(const TDuel& duel, int side) const
{
    if (side != 1)
        throw std::logic_error("the best choice is worked out for side 1 only");
    return Advisor.Advise(duel).DeployIsBest ? 1 : 0;
}
