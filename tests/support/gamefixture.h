#pragma once

#include <cstdint>

// Starts the game's five windows for a test: fast clock, seeded generator,
// the game's folder pointed at the build's runtime files.
struct GameFixture {
    explicit GameFixture(std::uint64_t seed = 1, double clockSpeed = 1000.0);
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;
};

// Once per test program: fonts, application name, the runtime folder, and
// the language named by KORVANTIS_TEST_LANGUAGE ("en"; Japanese otherwise).
void InitializeTestApplication();
