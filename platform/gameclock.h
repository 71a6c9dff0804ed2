#pragma once

#include <chrono>
#include <cstdint>

// The one millisecond clock behind every wait and effect of the game.
// Game time normally runs at the speed of real time. Two factors speed it up
// and multiply: the battle pace the player chooses (every wait and every
// effect pause takes a half or a quarter of its time), and the test speed,
// with which tests play whole battles and campaigns through the real windows
// in seconds. Waits still draw every frame and draw the same random numbers
// at any speed; only the time between frames shrinks.
class GameClock {
public:
    static GameClock& Instance();

    // Game milliseconds since the clock was created.
    std::int64_t NowMs() const;

    // Milliseconds at the test speed alone, before the pace applies: at test
    // speed 1 this is the time the player waits.
    double UnpacedMs() const;

    // How many game milliseconds pass per real millisecond (1 = real time),
    // the pace left aside. For tests.
    void SetSpeed(double gameMsPerRealMs);
    double Speed() const { return SpeedFactor; }

    // The battle pace: 1 standard, 2 twice as fast, 4 four times.
    void SetPace(double pace);
    double Pace() const { return PaceFactor; }

    // The real time that a span of game time takes at the current speed.
    std::chrono::microseconds RealDuration(std::int64_t gameMs) const;

    // For tests that measure time exactly: a manual clock stands still and
    // moves only when a wait lets its time pass (Advance), so a battle's
    // length is the sum of its waits, however loaded the machine is.
    void SetManual(bool manual);
    bool Manual() const { return IsManual; }
    void Advance(std::int64_t gameMs);

private:
    GameClock();
    using Steady = std::chrono::steady_clock;
    void Reanchor();
    double RealMsSinceAnchor() const;

    Steady::time_point Anchor;
    double AnchorGameMs = 0;
    double AnchorUnpacedMs = 0;
    double SpeedFactor = 1.0;
    double PaceFactor = 1.0;
    bool IsManual = false;
};
