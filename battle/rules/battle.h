#pragma once

#include "battle/rules/duel.h"
#include "campaign/rules/card.h"
#include "campaign/rules/kokka.h"

#include <vector>

// Which row of the result table a battle ended in, by points.
enum class TBattleResult { Side1Won, Withdrawn, Side1Routed };

// One battle between two nations: who fought, the outcome of every duel and
// the points. The nations change only when Finish applies the outcome.
class TBattle {
public:
    void Start(int kokka1, int kokka2, Army& army1, Army& army2, bool autoBattle);
    void Free();

    // The general that fights duel DuelIndex for side 2.
    const CardPtr& General2() const;
    const CardPtr& General1() const { return Sent1.back(); }

    // Points and codes of a finished duel.
    void RecordDuel(const TDuelOutcome& outcome);

    // Kills, captures, falls and territories of the two nations that
    // fought (of `nations`, those numbered Kokka1 and Kokka2); the result row.
    TBattleResult Finish(const TNations& nations);

    // Who decides 布陣 or 出陣 for a side that no player plays: the computer's
    // rule unless set (null sets it back). Kept from battle to battle; the
    // battle does not own its policies.
    void SetPolicy(int side, TDuelPolicy* policy)
    {
        (side == 1 ? Policy1 : Policy2) = policy ? policy : &ComputerRule();
    }
    TDuelPolicy& Policy(int side) const { return side == 1 ? *Policy1 : *Policy2; }
    // Gives a duel of this battle the sides' policies.
    void SetDuelPolicies(TDuel& duel) const
    {
        duel.SetPolicy(1, Policy1);
        duel.SetPolicy(2, Policy2);
    }

    bool AutoBattle = false;
    int Kokka1 = 0;
    int Kokka2 = 0;
    Army* Army1 = nullptr;
    Army* Army2 = nullptr;
    Army Sent1;
    std::vector<int> Kekka1;
    std::vector<int> Kekka2;
    int Point1 = 0;
    int Point2 = 0;
    int DuelIndex = 0;
    int DuelCount = 0;

private:
    TDuelPolicy* Policy1 = &ComputerRule();
    TDuelPolicy* Policy2 = &ComputerRule();
};

// The end of a battle on two nations, in the order the rules fix: side 1's
// losers, then side 2's, then the falls, then the territories by points.
TBattleResult ApplyBattleEnd(TKokka& kokka1, TKokka& kokka2, const Army& sent1, const Army& army2,
                             const std::vector<int>& kekka1, const std::vector<int>& kekka2, int point1, int point2);
