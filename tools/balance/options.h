#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tools/balance/simulation.h"

struct TBalanceOptions {
    std::int64_t Duels = 100'000; // per pair
    std::uint64_t Seed = 20'240'601;
    TPolicy Policy = TPolicy::Computer;
    bool Json = false;
    bool Help = false;
    bool Yes = false; // run even when it would take very long
};

// Reads the command line (without the program name). On a bad argument the
// result is empty and `error` says what was wrong.
std::optional<TBalanceOptions> ParseBalanceOptions(std::span<const std::string> args, std::string& error);

std::string BalanceUsage();
