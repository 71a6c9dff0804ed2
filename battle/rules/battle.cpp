/*
 * Keeps the score of one battle and settles its result on the two nations. Start resets the state,
 * RecordDuel adds the points and codes of each duel, and Finish passes them to ApplyBattleEnd,
 * which moves generals first and territory after. Entry i of the codes belongs to entry i of Sent1
 * and Army2, so duels must be recorded in the order they are fought.
 */
#include "battle/rules/battle.h"

#include "campaign/rules/kokka.h"

#include <algorithm>

// Only the addresses of the armies are kept, so both must outlive the battle.
void TBattle::Start(int kokka1, int kokka2, Army& army1, Army& army2, bool autoBattle)
{
    Kokka1 = kokka1;
    Kokka2 = kokka2;
    Army1 = &army1;
    Army2 = &army2;
    AutoBattle = autoBattle;
    Point1 = 0;
    Point2 = 0;
    DuelIndex = 0;
    // Side 2 must field a general for every duel; a shorter army ends the
    // battle early rather than reading past its end.
    DuelCount = static_cast<int>(std::min(army1.size(), army2.size()));
    Sent1.clear();
    Kekka1.clear();
    Kekka2.clear();
}

void TBattle::Free()
{
    Sent1.clear();
    Kekka1.clear();
    Kekka2.clear();
}

const CardPtr& TBattle::General2() const { return (*Army2)[static_cast<std::size_t>(DuelIndex)]; }

// Every duel hands out two points, shared when drawn. A win, a draw and a loss leave 3 to 3.
void TBattle::RecordDuel(const TDuelOutcome& outcome)
{
    if (outcome.Drawn()) {
        Point1 += 1;
        Point2 += 1;
    } else if (outcome.Code1 == CodeWon) {
        Point1 += 2;
    } else {
        Point2 += 2;
    }
    Kekka1.push_back(outcome.Code1);
    Kekka2.push_back(outcome.Code2);
}

TBattleResult TBattle::Finish(const TNations& nations)
{
    return ApplyBattleEnd(*nations[static_cast<std::size_t>(Kokka1)], *nations[static_cast<std::size_t>(Kokka2)], Sent1,
                          *Army2, Kekka1, Kekka2, Point1, Point2);
}

namespace {

void ApplyLosses(TKokka& loser, TKokka& captor, const Army& generals, const std::vector<int>& kekka)
{
    // An army may be longer than the list of duels fought; generals without a code are left alone.
    for (std::size_t i = 0; i < kekka.size() && i < generals.size(); ++i) {
        if (kekka[i] == CodeKilled) {
            loser.RemoveBushou(generals[i]);
        } else if (kekka[i] == CodeCaptured) {
            captor.AppendBushou(generals[i]);
            loser.RemoveBushou(generals[i]);
        }
    }
}

} // namespace

TBattleResult ApplyBattleEnd(TKokka& kokka1, TKokka& kokka2, const Army& sent1, const Army& army2,
                             const std::vector<int>& kekka1, const std::vector<int>& kekka2, int point1, int point2)
{
    ApplyLosses(kokka1, kokka2, sent1, kekka1);
    ApplyLosses(kokka2, kokka1, army2, kekka2);

    // Both falls are read after all losses and before any territory moves.
    const bool fallen1 = kokka1.IsFallen();
    const bool fallen2 = kokka2.IsFallen();
    const bool anyFallen = fallen1 || fallen2;
    // Call only when a nation has fallen, as the last branch takes side 2 to be the fallen one. If
    // side 1 falls with 3 against 2, the countries end at 0 and 5.
    const auto transfer = [&] {
        if (fallen1 && fallen2) {
            kokka1.Country = 0;
            kokka2.Country = 0;
        } else if (fallen1) {
            kokka2.Country += kokka1.Country;
            kokka1.Country = 0;
        } else {
            kokka1.Country += kokka2.Country;
            kokka2.Country = 0;
        }
    };

    if (point1 > point2) {
        // A fall outweighs the points: side 1 can win on points, fall, and still lose all its
        // territory, while the result stays Side1Won.
        if (anyFallen) {
            transfer();
        } else {
            kokka1.Country += 1;
            kokka2.Country -= 1;
        }
        return TBattleResult::Side1Won;
    }
    if (point1 == point2) {
        if (anyFallen)
            transfer();
        return TBattleResult::Withdrawn;
    }
    if (anyFallen) {
        transfer();
    } else {
        kokka1.Country -= 1;
        kokka2.Country += 1;
    }
    return TBattleResult::Side1Routed;
}
