#pragma once

#include "platform/gameclock.h"

#include <QString>

// The clock stands still but for the waits while a test runs.
struct ManualClock {
    ManualClock() { GameClock::Instance().SetManual(true); }
    ~ManualClock() { GameClock::Instance().SetManual(false); }
};

// What the battle window's board shows: names, values, troops and the
// visible luck numbers, as one line to compare between runs.
QString BattleBoard();
