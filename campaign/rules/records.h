#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

// Won, drawn and lost, counted from the player's side.
struct TTally {
    int Won = 0;
    int Drawn = 0;
    int Lost = 0;
    bool operator==(const TTally&) const = default;
};

// The player's record over all his campaigns: how each began and ended,
// and how his battles and duels went. Counts only ever grow, until Reset,
// and stop at MaxCount: a count never wraps round to nothing.
struct TRecords {
    static constexpr int Nations = 3;
    // The most any count keeps: what the settings file has always held.
    static constexpr int MaxCount = std::numeric_limits<int>::max() / 2;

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

    // Wider than the counts: three counts at their most add up whole.
    std::int64_t TotalStarted() const;
    std::int64_t TotalUnified() const;
    std::int64_t TotalFallen() const;

    bool operator==(const TRecords&) const = default;
};

// Today's campaign's result on one day, kept as one number: the turns to
// unify (positive), the turns to fall (negative), 0 while none ended. The
// best stays: a unification before any fall, then the fewest turns.
int BetterDayResult(int kept, bool unified, int turns);
