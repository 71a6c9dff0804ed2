#pragma once

#include <array>
#include <vector>

// Won, drawn and lost, counted from the player's side.
struct TTally {
    int Won = 0;
    int Drawn = 0;
    int Lost = 0;
    bool operator==(const TTally&) const = default;
};

// The player's record over all his campaigns: how each began and ended,
// and how his battles and duels went. Counts only ever grow, until Reset.
struct TRecords {
    static constexpr int Nations = 3;

    std::array<int, Nations> Started{}; // campaigns begun with each nation
    std::array<int, Nations> Unified{};
    std::array<int, Nations> Fallen{};
    int FewestTurns = 0; // to unify the realm; 0 while it never was
    TTally Battles;
    TTally Duels;
    // The campaign under way: its nation (-1: none) and the turns played.
    int CurrentKokka = -1;
    int CurrentTurns = 0;

    void CampaignStarted(int kokka);
    // A campaign taken up again from the autosave: not a new one; its turns
    // go on from those it had played.
    void CampaignResumed(int kokka, int turns);
    void TurnPlayed();
    // The end of the campaign under way; a second call for it counts nothing.
    void CampaignUnified();
    void CampaignFallen();
    // A battle the player fought as side 1: the points and side 1's outcome
    // codes (1 won, 0 drawn, -1 captured, -2 killed) of every duel.
    void BattleFought(int point1, int point2, const std::vector<int>& kekka1);
    void Reset() { *this = TRecords(); }

    int TotalStarted() const;
    int TotalUnified() const;
    int TotalFallen() const;

    bool operator==(const TRecords&) const = default;
};
