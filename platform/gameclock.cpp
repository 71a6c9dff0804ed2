#include "platform/gameclock.h"

#include <cmath>

GameClock& GameClock::Instance()
{
    static GameClock clock;
    return clock;
}

GameClock::GameClock() : Anchor(Steady::now()) {}

std::int64_t GameClock::NowMs() const
{
    const std::chrono::duration<double, std::milli> real = Steady::now() - Anchor;
    return static_cast<std::int64_t>(std::floor(AnchorGameMs + real.count() * SpeedFactor));
}

void GameClock::SetSpeed(double gameMsPerRealMs)
{
    // Re-anchor so that game time never jumps when the speed changes.
    const Steady::time_point now = Steady::now();
    const std::chrono::duration<double, std::milli> real = now - Anchor;
    AnchorGameMs += real.count() * SpeedFactor;
    Anchor = now;
    SpeedFactor = gameMsPerRealMs > 0 ? gameMsPerRealMs : 1.0;
}

std::chrono::microseconds GameClock::RealDuration(std::int64_t gameMs) const
{
    if (gameMs <= 0)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(static_cast<std::int64_t>(std::ceil(gameMs * 1000.0 / SpeedFactor)));
}
