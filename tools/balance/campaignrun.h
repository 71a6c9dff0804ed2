#pragma once

#include "tools/balance/campaignsim.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

struct TCampaignRunOptions {
    TCampaignSetup Setup;
    std::int64_t Campaigns = 2'000;
    std::uint64_t Seed = 20'240'601;
    bool Json = false;
    bool Help = false;
};

// What a run of campaigns came to.
struct TCampaignRunResult {
    TCampaignRunOptions Options;
    std::int64_t Unified = 0;
    std::int64_t Fallen = 0;
    std::int64_t Undecided = 0; // still running at the turn limit
    double MedianTurns = 0;
    double AverageBattles = 0;
    double CpuSeconds = 0; // of the campaigns alone
};

// A share with its 95 % (Wilson) interval.
struct TShare {
    double Value = 0, Low = 0, High = 0;
};
TShare ShareOf(std::int64_t part, std::int64_t whole);

// The seed of campaign `index` of a run: fixed by the run's seed and the index.
std::uint64_t CampaignSeed(std::uint64_t seed, std::int64_t index);

// Reads `campaigns …` (without the word itself).
std::optional<TCampaignRunOptions> ParseCampaignOptions(std::span<const std::string> args, std::string& error);
std::string CampaignUsage();

// Plays the run's campaigns in order; `afterCampaign` hears how many are done.
TCampaignRunResult RunCampaigns(const TCampaignRunOptions& options,
                                const std::function<void(std::int64_t done)>& afterCampaign = {});

// The text report ends with the speed; the JSON document holds no speed, so
// that a seed always gives the same document.
void WriteCampaignReport(std::ostream& out, const TCampaignRunResult& result);
void WriteCampaignJson(std::ostream& out, const TCampaignRunResult& result);
std::string CampaignSpeedLine(const TCampaignRunResult& result);
