#include "platform/battlepace.h"

#include "platform/gameclock.h"

#include <algorithm>

namespace {
TBattlePace CurrentPace = TBattlePace::Standard;

// Long enough for the line to be drawn and seen, short enough not to hold up
// the game: a fifth of a second of game time, 50 ms at the fastest pace.
constexpr int MomentMs = 200;
}

double PaceFactor(TBattlePace pace)
{
    switch (pace) {
    case TBattlePace::Standard: return 1.0;
    case TBattlePace::Fast: return 2.0;
    case TBattlePace::Fastest: return 4.0;
    }
    return 1.0;
}

void SetBattlePace(TBattlePace pace)
{
    CurrentPace = pace;
    GameClock::Instance().SetPace(PaceFactor(pace));
}

TBattlePace BattlePace() { return CurrentPace; }

int ComputerWarWait(int milliseconds)
{
    return CurrentPace == TBattlePace::Fastest ? std::min(milliseconds, MomentMs) : milliseconds;
}
