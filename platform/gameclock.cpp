/*
 * Game time is worked out from a steady clock: an anchor holds one real instant and the two game
 * readings that belong to it, and a reading adds the real time since then, multiplied by the
 * factors. The setters call Reanchor before they change anything, so time already passed is
 * counted at the old factor. In manual mode real time counts for nothing and Advance moves both
 * readings.
 */
#include "platform/gameclock.h"

#include <cmath>

GameClock& GameClock::Instance()
{
    static GameClock clock;
    return clock;
}

GameClock::GameClock() : Anchor(Steady::now()) {}

double GameClock::RealMsSinceAnchor() const
{
    if (IsManual)
        return 0;
    const std::chrono::duration<double, std::milli> real = Steady::now() - Anchor;
    return real.count();
}

std::int64_t GameClock::NowMs() const
{
    return static_cast<std::int64_t>(std::floor(AnchorGameMs + RealMsSinceAnchor() * SpeedFactor * PaceFactor));
}

double GameClock::UnpacedMs() const { return AnchorUnpacedMs + RealMsSinceAnchor() * SpeedFactor; }

// Game time never jumps when a factor or the mode changes: both clocks go on
// from where they stand.
void GameClock::Reanchor()
{
    const double real = RealMsSinceAnchor();
    AnchorGameMs += real * SpeedFactor * PaceFactor;
    AnchorUnpacedMs += real * SpeedFactor;
    Anchor = Steady::now();
}

void GameClock::SetSpeed(double gameMsPerRealMs)
{
    Reanchor();
    SpeedFactor = gameMsPerRealMs > 0 ? gameMsPerRealMs : 1.0;
}

void GameClock::SetPace(double pace)
{
    Reanchor();
    PaceFactor = pace > 0 ? pace : 1.0;
}

std::chrono::microseconds GameClock::RealDuration(std::int64_t gameMs) const
{
    if (gameMs <= 0 || IsManual)
        return std::chrono::microseconds(0);
    // Rounded up, so that a wait does not end before its game time has passed: 10 game ms at speed
    // 3 and pace 1 give 3334 microseconds, not 3333.
    return std::chrono::microseconds(
        static_cast<std::int64_t>(std::ceil(gameMs * 1000.0 / (SpeedFactor * PaceFactor))));
}

void GameClock::SetManual(bool manual)
{
    // On leaving manual mode this moves the anchor to now, so the real time spent standing still
    // is never added.
    Reanchor();
    IsManual = manual;
}

void GameClock::Advance(std::int64_t gameMs)
{
    if (!IsManual || gameMs <= 0)
        return;
    AnchorGameMs += static_cast<double>(gameMs);
    // The pace is taken out again here: at pace 2, an advance of 100 game ms moves this reading by
    // 50.
    AnchorUnpacedMs += static_cast<double>(gameMs) / PaceFactor;
}
