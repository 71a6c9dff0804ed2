#pragma once

#include "battle/rules/duel.h"

#include <string>
#include <vector>

// A duel position as the board shows it to side 1, for people who study the
// game: own luck numbers, number cards, troops and steps; the opponent's
// luck numbers and troops (he has not deployed yet); both generals.
struct TDuelPosition {
    std::vector<int> OwnLuck;
    std::vector<int> OwnCards;
    int OwnTroops = 0;
    int OwnSteps = 0;
    TDuelGeneral Own;
    std::vector<int> OppLuck;
    int OppTroops = 0;
    TDuelGeneral Opp;
};

// Empty when the position can occur on the board, else what is wrong.
std::string PositionError(const TDuelPosition& position);
// The duel standing at a valid position; the computer's rule plays side 2.
TDuel DuelAt(const TDuelPosition& position);
