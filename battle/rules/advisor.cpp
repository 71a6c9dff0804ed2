#include "battle/rules/advisor.h"

// Placeholder until the exact computation lands.
TDuelAdvice AdviseDuel(const TDuel&)
{
    return {};
}
