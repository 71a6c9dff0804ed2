#pragma once

#include "platform/random.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Runs `action` on exactly the scripted draws: every one consumed, none more
// (a sentinel after them must still be waiting).
inline void WithDraws(const std::vector<int>& draws, const std::function<void()>& action)
{
    Rng().ClearScript();
    Rng().Script(draws);
    Rng().Script({0});
    action();
    EXPECT_EQ(Rng().ScriptLeft(), 1u) << "draws consumed: " << (draws.size() + 1 - Rng().ScriptLeft());
    Rng().ClearScript();
}
