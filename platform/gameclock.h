#pragma once

#include <chrono>
#include <cstdint>

// The one millisecond clock behind every wait and effect of the game.
// Game time normally runs at the speed of real time; tests speed it up so
// that whole battles and campaigns play through the real windows in seconds.
class GameClock {
public:
    static GameClock& Instance();

    // Game milliseconds since the clock was created.
    std::int64_t NowMs() const;

    // How many game milliseconds pass per real millisecond (1 = real time).
    void SetSpeed(double gameMsPerRealMs);
    double Speed() const { return SpeedFactor; }

    // The real time that a span of game time takes at the current speed.
    std::chrono::microseconds RealDuration(std::int64_t gameMs) const;

private:
    GameClock();
    using Steady = std::chrono::steady_clock;
    Steady::time_point Anchor;
    double AnchorGameMs = 0;
    double SpeedFactor = 1.0;
};
