/*
 * Sums up a finished battle for display and adds it to the campaign's running totals.
 * MakeBattleReport reads points and codes from the battle and territory from the nations, and
 * FillLosses sorts the generals by code. BattleFought then needs only the report.
 */
#include "battle/rules/battlereport.h"

#include "campaign/rules/kokka.h"

namespace {

// Any code other than won or drawn counts as a loss.
void Count(TTally& tally, int code)
{
    if (code == CodeWon)
        ++tally.Won;
    else if (code == CodeDrawn)
        ++tally.Drawn;
    else
        ++tally.Lost;
}

void FillLosses(TReportSide& side, const Army& generals, const std::vector<int>& kekka)
{
    for (std::size_t i = 0; i < kekka.size() && i < generals.size(); ++i) {
        Count(side.Duels, kekka[i]);
        // The rules kill on every losing code but capture.
        if (kekka[i] == CodeCaptured)
            side.Captured.push_back(generals[i]);
        else if (kekka[i] != CodeWon && kekka[i] != CodeDrawn)
            side.Slain.push_back(generals[i]);
    }
}

} // namespace

// Call it after Finish but before Free, which empties the codes and Sent1. The caller must have
// noted countryBefore ahead of Finish.
TBattleReport MakeBattleReport(const TBattle& battle, TBattleResult result, std::array<int, 2> countryBefore,
                               const TKokka& kokka1, const TKokka& kokka2)
{
    TBattleReport report;
    report.Result = result;
    report.AutoBattle = battle.AutoBattle;
    const TKokka* nations[] = {&kokka1, &kokka2};
    for (std::size_t s = 0; s < 2; ++s) {
        TReportSide& side = report.Sides[s];
        side.Kokka = s == 0 ? battle.Kokka1 : battle.Kokka2;
        side.Points = s == 0 ? battle.Point1 : battle.Point2;
        side.CountryBefore = countryBefore[s];
        side.CountryAfter = nations[s]->Country;
        side.Fell = nations[s]->IsFallen();
    }
    FillLosses(report.Sides[0], battle.Sent1, battle.Kekka1);
    // Army2 is null until a battle has been started.
    if (battle.Army2)
        FillLosses(report.Sides[1], *battle.Army2, battle.Kekka2);
    return report;
}

void TCampaignTally::BattleFought(const TBattleReport& report)
{
    const TReportSide& player = report.Sides[0];
    const TReportSide& enemy = report.Sides[1];
    // Points alone decide, so a battle at 5 to 5 counts as drawn even if a nation fell in it.
    if (player.Points > enemy.Points)
        ++Battles.Won;
    else if (player.Points < enemy.Points)
        ++Battles.Lost;
    else
        ++Battles.Drawn;
    Duels.Won += player.Duels.Won;
    Duels.Drawn += player.Duels.Drawn;
    Duels.Lost += player.Duels.Lost;
}
