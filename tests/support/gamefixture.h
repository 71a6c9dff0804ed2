#pragma once

#include <cstdint>

// Game time so fast that every pause of a battle or an effect is over at
// once. Whole campaigns use it: otherwise each of their thousands of frame
// pauses gives up the processor, and on a busy machine every such yield can
// cost milliseconds, so that their running time follows the machine's load.
constexpr double InstantClockSpeed = 1e9;

// Starts the game's five windows for a test: fast clock, seeded generator,
// the game's folder pointed at the build's runtime files.
struct GameFixture {
    explicit GameFixture(std::uint64_t seed = 1, double clockSpeed = 1000.0);
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;
};

class QWidget;
#include "campaign/rules/campaign.h"

// The campaign the main window plays (between GameFixture's birth and death).
TCampaign& Game();

// Shows the window and waits until it is the active one; false when it never
// becomes active.
bool ActivateWindow(QWidget* window);

// Shows the main window as a player first sees it: painted, with the
// autosave folder then locked and checked; false when that never happens.
bool ShowMainWindow();

// Once per test program: fonts, application name, the runtime folder, and
// the language whose code KORVANTIS_TEST_LANGUAGE names ("en"; Japanese otherwise).
void InitializeTestApplication();
