#pragma once

#include "battle/rules/battle.h"
#include "campaign/rules/card.h"
#include "campaign/rules/records.h"

#include <array>
#include <vector>

class TKokka;

// One side of a finished battle, as the guide's report tells it.
struct TReportSide {
    int Kokka = 0;
    int Points = 0;
    int CountryBefore = 0;
    int CountryAfter = 0;
    bool Fell = false;              // fell in this battle
    std::vector<CardPtr> Slain;     // own generals killed
    std::vector<CardPtr> Captured;  // own generals taken by the other side
    TTally Duels;                   // won, drawn and lost by this side

    int Provinces() const { return CountryAfter - CountryBefore; }
};

struct TBattleReport {
    TBattleResult Result = TBattleResult::Withdrawn;
    bool AutoBattle = false;
    std::array<TReportSide, 2> Sides; // side 1, side 2
};

// The report of a battle whose end has just been applied to both nations:
// the losers and duels by the outcome codes, the points, and the provinces
// and falls from the nations as they stood before and stand now.
TBattleReport MakeBattleReport(const TBattle& battle, TBattleResult result, std::array<int, 2> countryBefore,
                               const TKokka& kokka1, const TKokka& kokka2);

// What the player's campaign has come to, for its ending.
struct TCampaignTally {
    int Turns = 0;  // turns begun
    TTally Battles; // the player's battles, won by points
    TTally Duels;   // the player's duels

    // A battle the player fought; he is always side 1.
    void BattleFought(const TBattleReport& report);
};
