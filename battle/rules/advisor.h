#pragma once

#include "battle/rules/duel.h"

#include <optional>

// The chances of one choice, from side 1's view.
struct TDuelChances {
    double Win = 0;
    double Draw = 0;
    double Loss = 0;
};

// What the player's two choices promise at this moment of a duel: 出陣 now,
// or 布陣 one more card and then choose as well as possible. Computed from
// what the board shows, never from the game's generator.
struct TDuelAdvice {
    TDuelChances Sortie;
    std::optional<TDuelChances> Deploy; // none when side 1 cannot deploy
    bool DeployIsBest = false;
};

// Advice for the duel as it stands, while side 1 may choose.
TDuelAdvice AdviseDuel(const TDuel& duel);
