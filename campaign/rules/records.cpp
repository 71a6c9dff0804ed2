/*
 * Keeps the tallies of campaigns, battles and duels. CurrentKokka ties the campaign calls
 * together: a start or resume sets it, turns and endings count only while it names a nation, and
 * an ending puts it back to -1. Battles and duels are counted whatever it holds.
 */
#include "campaign/rules/records.h"

#include <algorithm>
#include <numeric>

namespace {
bool IsNation(int kokka) { return kokka >= 0 && kokka < TRecords::Nations; }

std::int64_t Sum(const std::array<int, TRecords::Nations>& counts)
{
    // The 64-bit start value makes accumulate add in 64 bits; three counts at 1073741823 give
    // 3221225469, more than a 32-bit int holds.
    return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

void CountOne(int& count)
{
    if (count < TRecords::MaxCount)
        ++count;
}
}

void TRecords::CampaignStarted(int kokka)
{
    if (!IsNation(kokka))
        return;
    CountOne(Started[static_cast<std::size_t>(kokka)]);
    CurrentKokka = kokka;
    CurrentTurns = 0;
}

void TRecords::CampaignResumed(int kokka, int turns)
{
    if (!IsNation(kokka) || turns < 0)
        return;
    CurrentKokka = kokka;
    CurrentTurns = turns;
}

void TRecords::TurnPlayed()
{
    if (IsNation(CurrentKokka))
        CountOne(CurrentTurns);
}

void TRecords::CampaignUnified()
{
    if (!IsNation(CurrentKokka))
        return;
    CountOne(Unified[static_cast<std::size_t>(CurrentKokka)]);
    // 0 stands for no unification yet, so it is tested apart; no real result could be lower.
    if (FewestTurns == 0 || CurrentTurns < FewestTurns)
        FewestTurns = CurrentTurns;
    CurrentKokka = -1;
}

void TRecords::CampaignFallen()
{
    if (!IsNation(CurrentKokka))
        return;
    CountOne(Fallen[static_cast<std::size_t>(CurrentKokka)]);
    CurrentKokka = -1;
}

void TRecords::BattleFought(int point1, int point2, const std::vector<int>& kekka1)
{
    if (point1 > point2)
        CountOne(Battles.Won);
    else if (point1 < point2)
        CountOne(Battles.Lost);
    else
        CountOne(Battles.Drawn);
    for (const int code : kekka1) {
        if (code > 0)
            CountOne(Duels.Won);
        else if (code < 0)
            CountOne(Duels.Lost);
        else
            CountOne(Duels.Drawn);
    }
}

int BetterDayResult(int kept, bool unified, int turns)
{
    // A fall is negative, so one min serves both cases at the end: 12 against 9 keeps 9, and -5
    // against -8 keeps -8.
    const int result = unified ? turns : -turns;
    if (kept == 0)
        return result;
    if (unified != (kept > 0))
        return unified ? result : kept;
    // Both unified: the fewer turns; both fallen: the longer stand.
    return std::min(kept, result);
}

std::int64_t TRecords::TotalStarted() const { return Sum(Started); }
std::int64_t TRecords::TotalUnified() const { return Sum(Unified); }
std::int64_t TRecords::TotalFallen() const { return Sum(Fallen); }
