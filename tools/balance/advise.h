#pragma once

#include "battle/rules/advisor.h"

#include <optional>
#include <ostream>
#include <span>
#include <string>

// `korvantis-balance advise ...`: the exact chances of one duel position.
// Reads the arguments after "advise"; on a bad argument or an impossible
// position the result is empty and `error` says why.
std::optional<TDuelPosition> ParseAdviseArguments(std::span<const std::string> args, std::string& error, bool& help);

// {"sortie": {...}, "deploy": {...} or null, "best": "sortie" | "deploy"}
void WriteAdviceJson(std::ostream& out, const TDuelAdvice& advice);

std::string AdviseUsage();
