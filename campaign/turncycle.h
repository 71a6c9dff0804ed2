#pragma once

#include "campaign/rules/card.h"

#include <functional>

// One battle of a turn as the turn saw it: both nations and both armies as
// they went in. The armies keep killed generals' cards alive while it lasts.
struct BattleRecord {
    int Kokka1 = 0;
    int Kokka2 = 0;
    Army Army1;
    Army Army2;
};

// Called after every battle of a turn, once the panel shows its outcome and
// before any fall is announced. For checking tools; the game sets none.
using BattleObserver = std::function<void(const BattleRecord&)>;
void SetBattleObserver(BattleObserver observer);
