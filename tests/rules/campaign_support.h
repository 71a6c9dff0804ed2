#pragma once

#include "campaign/rules/campaign.h"

// The campaign the rules tests play with: one per test program, reset by the
// tests that need fresh nations.
inline TCampaign& Game()
{
    static TCampaign campaign;
    return campaign;
}
