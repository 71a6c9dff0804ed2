#pragma once

#include "battle/rules/duel.h"
#include "battle/rules/duelposition.h"

#include <memory>
#include <optional>

// The chances of one choice, from side 1's view.
struct TDuelChances {
    double Win = 0;
    double Draw = 0;
    double Loss = 0;

    // 2 for a win, 1 for a draw.
    double Points() const { return 2 * Win + Draw; }
};

// What the player's two choices promise at this moment of a duel: 出陣 now,
// or 布陣 one more card and then choose as well as possible. Computed from
// what the board shows, never from the game's generator.
struct TDuelAdvice {
    TDuelChances Sortie;
    std::optional<TDuelChances> Deploy; // none when side 1 cannot deploy
    bool DeployIsBest = false;
};

// Advice for the duel as it stands, while side 1 may choose, against the
// policy that plays the duel's side 2.
TDuelAdvice AdviseDuel(const TDuel& duel);

// Keeps what it has worked out about one duel, so that asking again later
// in the same duel (side 2 unchanged, side 1 further on) costs next to
// nothing. Side 2 is always played by the duel's side-2 policy.
class TDuelAdvisor {
public:
    TDuelAdvisor();
    ~TDuelAdvisor();
    TDuelAdvisor(const TDuelAdvisor&) = delete;
    TDuelAdvisor& operator=(const TDuelAdvisor&) = delete;

    TDuelAdvice Advise(const TDuel& duel);
    // The chances when side 1 goes on by `side1` from here, asked first at
    // this very position.
    TDuelChances Play(const TDuel& duel, const TDuelPolicy& side1);
    // The chances when side 1 deploys exactly while its value is below
    // `fate` (0: stops now; 10: deploys as long as it can).
    TDuelChances StopAtFate(const TDuel& duel, int fate);

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};
