#pragma once

#include "campaign/rules/campaign.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A general in service, named by the roster slot he was recruited from: a
// captured general keeps his home nation's slot.
struct SavedGeneral {
    std::uint8_t Kokka = 0;
    std::uint8_t Slot = 0;    // 1 .. 40
    std::int32_t Shouki = 0; // must match the roster; a check on the file
    bool operator==(const SavedGeneral&) const = default;
};

struct SavedNation {
    std::array<bool, MeiboSize + 1> Touyou{}; // roster slots 1..40 taken; [0] unused
    std::vector<SavedGeneral> Bushou;         // in service, in joining order
    std::int32_t Country = 0;
    bool FallAnnounced = false;
    bool operator==(const SavedNation&) const = default;
};

// The whole state of a campaign between two turns: the nations, the
// player's nation and the random generator's exact position.
struct SavedCampaign {
    std::array<SavedNation, KokkaCount> Nations;
    std::uint8_t PlayerKokka = 0;
    std::uint64_t RandomState = 0;
    // Turns played since the campaign began; -1 in files of the first
    // version, which did not keep them.
    std::int32_t Turns = 0;
    // The player's battles and duels in this campaign; zero in files of
    // earlier versions, which did not keep them.
    TTally Battles;
    TTally Duels;
    // Its replay so far (from version 4; none in earlier files): its number
    // (0: none), the generator's position when it began, and its decisions.
    std::uint32_t Number = 0;
    std::uint32_t Day = 0; // today's campaign's date (yyyymmdd), else 0
    bool StartKnown = false;
    std::uint64_t StartState = 0;
    std::vector<TDecision> Decisions;
    bool operator==(const SavedCampaign&) const = default;
};

// More turns than any campaign lasts (each turn takes at least one battle).
constexpr std::int32_t MaxSavedTurns = 1'000'000;
// More battles or duels than that many turns can hold.
constexpr std::int32_t MaxSavedFights = 100'000'000;

// The running campaign as it stands. Nothing when there are no nations,
// when a general cannot be traced to a roster slot, or while scripted
// random numbers wait (tests only): such a state cannot be restored exactly.
std::optional<SavedCampaign> CaptureCampaign(const TCampaign& campaign);

// Why this state cannot be one the game reaches between two turns, or an
// empty string when it can. Only a state that passes may be restored.
std::string ImpossibleState(const SavedCampaign& saved);

// Why a campaign's number, start and decisions cannot belong together, or
// an empty string when they can: a numbered campaign started from its
// number's position, and the decisions begin with the player's nation.
std::string ImpossibleReplayStart(int playerKokka, std::uint32_t number, bool startKnown, std::uint64_t startState,
                                  const std::vector<TDecision>& decisions);

// Replaces the nations, the player's nation, the turns, battles and duels
// played and the generator's position with the saved ones. Requires ImpossibleState(saved) to be empty.
void RestoreCampaign(TCampaign& campaign, const SavedCampaign& saved);
