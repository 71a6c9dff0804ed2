#pragma once

// Side 1's choices, worked backwards from the last step it could make: at
// each state the chances of 出陣 (from the opponent's table) and of 布陣 (one
// more step, then the choices that follow), and which is better.

#include "battle/rules/advisoropponent.h"

namespace advisordetail {

struct TSide1State {
    TDuelChances Sortie;
    TDuelChances Deploy;
    TDuelChances Best; // what side 1 gets from here by the way it chooses
    bool DeployIsBest = false;
};

inline bool MayDeploy(int steps, int troops) { return steps < MaxDeploy && troops > 0; }

class TSide1Search {
public:
    explicit TSide1Search(const TOpponentTable& opponent) : Opponent(opponent) {}

    // Forgets earlier work when side 1's draws or the opponent differ.
    void Bind(const TDuelGeneral& general1, bool opponentChanged);

    // Side 1's choices from the duel's position (it may deploy): by the best
    // choice, or with `policy` by that policy's chances.
    const TSide1State& Solve(const TDuel& duel, const TDuelPolicy* policy);

    // What the last search by the best choice found for side 1 as it stands
    // now, if it passed through this state; else null.
    const TSide1State* Find(const TDuelSide& s1) const;

private:
    // Always inlined: they run in the search's innermost loops, where
    // separate calls made the advice a fifth slower. Only its own source file
    // calls them.
    [[gnu::always_inline]] inline void FindReachable(int steps, int root);
    [[gnu::always_inline]] inline void ReachNext(int d);
    [[gnu::always_inline]] inline void Evaluate(int d, int root);
    double PolicyChance(int d, int cell, int value) const;
    // Side 1 at `steps` steps with a number card down: what it gets from
    // there, or its 出陣 when it can deploy no more.
    [[gnu::always_inline]] inline TDuelChances ValueAt(int steps, TMask mask, int capacity, int sum) const;
    // Side 1 at `steps` steps after an outcome, before its number card.
    [[gnu::always_inline]] inline TDuelChances AfterNumberCard(int steps, const TOutcome& o, int sum);
    [[gnu::always_inline]] inline TDuelChances AfterEvenCard(int steps, const TOutcome& o, int sum, double q);

    const TOpponentTable& Opponent;
    TStepTable* Steps = nullptr; // this thread's, while a search runs
    bool Ruler1 = false;
    const TDuelPolicy* Policy = nullptr; // null: the best choice
    TDuel Asked;                         // the position the policy is asked about

    // Side 1's states that may still deploy, by steps made; the root first.
    int RootSteps = -1; // -1: no search by the best choice to look up
    int RootMeisuu = 0;
    std::array<TCellMap<TSide1State, Cells>, MaxDeploy + 1> Levels;
    std::array<TCellMap<TDuelChances>, MaxDeploy + 1> AfterCard; // by luck set, troops, sum, distribution
    std::array<TCellMap<TDuelChances, Groups * MaxNumberDists>, MaxDeploy + 1> GroupTotals;
    TCellMap<std::uint32_t, Groups * MaxNumberDists> Reach; // card sums a group is reached from
};

} // namespace advisordetail
