#pragma once

#include "campaign/rules/decisions.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/records.h"

#include <cstdint>

// A campaign from the nation choice to its end, and between campaigns the
// game's state of "none running". It owns the three nations and what the
// campaign counts; the windows are given it and only show it. The game's
// one random generator is reseeded through it.
class TCampaign {
public:
    TCampaign() = default;
    TCampaign(const TCampaign&) = delete;
    TCampaign& operator=(const TCampaign&) = delete;

    TNations Kokka;               // 0 魏, 1 呉, 2 蜀; empty before the first campaign
    std::uint8_t PlayerKokka = 0; // the player's nation
    // Turns played since the campaign began, a resumed campaign's included.
    std::int32_t CampaignTurns = 0;
    // The player's battles and duels in this campaign.
    TTally CampaignBattles;
    TTally CampaignDuels;
    // No campaign in progress: before the first one, and once one has ended.
    bool NotPlaying = true;
    // The campaign the player's records count as this game's own (-1: none).
    int RecordedKokka = -1;

    // Every choice the player makes, on its way to the game.
    TDecisionPath Decisions;

    // Three fresh nations (only where none exists), or none at all.
    void CreateKokka();
    void FreeKokka();

    // A new campaign's start: fresh nations for the player's nation; the
    // counts start from nothing.
    void Begin(int playerKokka);

    TKokka& Nation(int n) const { return *Kokka[static_cast<std::size_t>(n)]; }
    TKokka& Player() const { return Nation(PlayerKokka); }
    bool Running() const { return !NotPlaying && Kokka[PlayerKokka] != nullptr; }

    // Sets the game's generator going from `seed`.
    static void SeedGenerator(std::uint64_t seed);
};
