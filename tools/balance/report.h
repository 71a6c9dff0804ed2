#pragma once

#include "tools/balance/simulation.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TBalanceRun {
    std::int64_t DuelsPerPair = 0;
    std::uint64_t Seed = 0;
    std::vector<TPairResult> Results;
    // With the optimal policy: the same pairs played by the computer's rule,
    // for comparison.
    TPolicy Policy = TPolicy::Computer;
    std::int64_t RuleDuelsPerPair = 0;
    std::vector<TPairResult> RuleResults = {};
};

// An aligned table for people, one section per group of pairs.
void WriteTable(std::ostream& out, const TBalanceRun& run);

// One JSON document: the run's settings and one object per pair.
void WriteJson(std::ostream& out, const TBalanceRun& run);

// "Speed: ... duels per second (one core)", without a line end.
std::string SpeedLine(std::int64_t duels, double seconds);
