#pragma once

#include <cstdint>
#include <string_view>

// A campaign's number: the generator is seeded from it when the campaign
// begins, so that the same number and the same decisions make the same
// campaign on every system.
constexpr std::uint32_t FirstCampaignNumber = 1;
constexpr std::uint32_t LastCampaignNumber = 999'999'999;

enum class TNumberEntry { Valid, Empty, NotDigits, OutOfRange };

struct TParsedNumber {
    TNumberEntry Result = TNumberEntry::Empty;
    std::uint32_t Number = 0; // set when Valid
};

// A number the player typed: ASCII digits only (spaces around them aside),
// from FirstCampaignNumber to LastCampaignNumber; leading zeros are allowed.
TParsedNumber ParseCampaignNumber(std::string_view text);

// The generator's seed for a numbered campaign.
std::uint64_t NumberSeed(std::uint32_t number);
// The generator's position right after it was seeded from `number`.
std::uint64_t NumberStartState(std::uint32_t number);

// A number for a campaign the player gave none. It comes from the system's
// entropy, not from the game's generator, whose draws it leaves alone.
std::uint32_t DrawCampaignNumber();

// Today's campaign: the same number and nation for every player on a date.
struct TDailyCampaign {
    std::uint32_t Number = 0;
    int Nation = 0;
    bool operator==(const TDailyCampaign&) const = default;
};
TDailyCampaign DailyCampaign(int year, int month, int day);
// The date as one number, yyyymmdd, for records of days.
int DayKey(int year, int month, int day);
