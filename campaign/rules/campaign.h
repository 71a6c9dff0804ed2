#pragma once

#include "campaign/rules/decisions.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/records.h"

#include <cstdint>
#include <optional>
#include <vector>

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

    // The campaign's number (0: none, the generator kept a test's seed),
    // the generator's position when it began (when known), and every
    // decision it has taken, its nation first: together, its replay.
    std::uint32_t Number = 0;
    std::uint64_t StartState = 0;
    bool StartKnown = false;
    std::vector<TDecision> Played;
    // Today's campaign's date (yyyymmdd), else 0.
    std::uint32_t Day = 0;
    // A replay is playing: nothing is counted or saved.
    bool Replaying = false;

    // Three fresh nations (only where none exists), or none at all.
    void CreateKokka();
    void FreeKokka();

    // A new campaign's start: fresh nations for the player's nation; the
    // counts start from nothing. The generator is seeded from `number`, or
    // from a number drawn now when none is given, unless a test fixed its
    // seed (FixGenerator). A replay of an unnumbered campaign gives the
    // generator's position instead.
    void Begin(int playerKokka, std::uint32_t number = 0, std::optional<std::uint64_t> startState = {});

    TKokka& Nation(int n) const { return *Kokka[static_cast<std::size_t>(n)]; }
    TKokka& Player() const { return Nation(PlayerKokka); }
    bool Running() const { return !NotPlaying && Kokka[PlayerKokka] != nullptr; }

    // Sets the game's generator going from `seed`.
    static void SeedGenerator(std::uint64_t seed);
    // Seeds the generator for a test that plays from a fixed seed: from now
    // on a campaign begun without a number goes on from the generator as it
    // stands, and has no number.
    static void FixGenerator(std::uint64_t seed);
};
