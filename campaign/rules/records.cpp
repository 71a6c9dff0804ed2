#include "campaign/rules/records.h"

#include <numeric>

namespace {
bool IsNation(int kokka) { return kokka >= 0 && kokka < TRecords::Nations; }
int Sum(const std::array<int, TRecords::Nations>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }
}

void TRecords::CampaignStarted(int kokka)
{
    if (!IsNation(kokka))
        return;
    ++Started[static_cast<std::size_t>(kokka)];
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
        ++CurrentTurns;
}

void TRecords::CampaignUnified()
{
    if (!IsNation(CurrentKokka))
        return;
    ++Unified[static_cast<std::size_t>(CurrentKokka)];
    if (FewestTurns == 0 || CurrentTurns < FewestTurns)
        FewestTurns = CurrentTurns;
    CurrentKokka = -1;
}

void TRecords::CampaignFallen()
{
    if (!IsNation(CurrentKokka))
        return;
    ++Fallen[static_cast<std::size_t>(CurrentKokka)];
    CurrentKokka = -1;
}

void TRecords::BattleFought(int point1, int point2, const std::vector<int>& kekka1)
{
    if (point1 > point2)
        ++Battles.Won;
    else if (point1 < point2)
        ++Battles.Lost;
    else
        ++Battles.Drawn;
    for (const int code : kekka1) {
        if (code > 0)
            ++Duels.Won;
        else if (code < 0)
            ++Duels.Lost;
        else
            ++Duels.Drawn;
    }
}

int TRecords::TotalStarted() const { return Sum(Started); }
int TRecords::TotalUnified() const { return Sum(Unified); }
int TRecords::TotalFallen() const { return Sum(Fallen); }
