#pragma once

#include <optional>
#include <string_view>

// How well the computer decides 布陣 or 出陣 against the player. Normal is
// the game's own rule; the cards' odds are the same at every level.
enum class TDifficulty { Easy, Normal, Hard };

// The difficulty's name in settings, saves and the command line.
constexpr std::string_view DifficultyKey(TDifficulty difficulty)
{
    switch (difficulty) {
    case TDifficulty::Easy: return "easy";
    case TDifficulty::Hard: return "hard";
    case TDifficulty::Normal: break;
    }
    return "normal";
}

constexpr std::optional<TDifficulty> DifficultyFromKey(std::string_view key)
{
    for (const TDifficulty d : {TDifficulty::Easy, TDifficulty::Normal, TDifficulty::Hard})
        if (DifficultyKey(d) == key)
            return d;
    return std::nullopt;
}
