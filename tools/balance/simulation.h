#pragma once

#include "battle/rules/duelgeneral.h"
#include "battle/rules/duelpolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

constexpr int MinShouki = 1;
constexpr int MaxShouki = 6;

enum class TMatchupGroup { Levels, RulerSide1, RulerSide2 };

// How side 1 decides to deploy another card: by the computer's own rule, as
// in a war between computers, or as the duel advisor finds best, as a
// player who followed it would.
enum class TPolicy { Computer, Optimal };

// The duel policy that plays side 1 by `policy`.
std::unique_ptr<TDuelPolicy> MakePolicy(TPolicy policy);

struct TMatchup {
    TMatchupGroup Group = TMatchupGroup::Levels;
    TDuelGeneral Side1;
    TDuelGeneral Side2;
};

// What side 1 got out of one pair's duels.
struct TPairResult {
    TMatchup Matchup;
    std::int64_t Duels = 0;
    std::int64_t Won = 0;
    std::int64_t Drawn = 0;
    std::int64_t Lost = 0;
    std::int64_t Killed = 0; // losers of either side who died
    std::int64_t Deployed1 = 0;
    std::int64_t Deployed2 = 0;

    double WonShare() const { return Share(Won, Duels); }
    double DrawnShare() const { return Share(Drawn, Duels); }
    double LostShare() const { return Share(Lost, Duels); }
    double KilledShare() const { return Share(Killed, Won + Lost); }
    double AverageDeployed1() const { return Share(Deployed1, Duels); }
    double AverageDeployed2() const { return Share(Deployed2, Duels); }
    // Side 1's points per duel: 2 a win, 1 a draw.
    double Points() const { return Share(2 * Won + Drawn, Duels); }

private:
    static double Share(std::int64_t part, std::int64_t whole)
    {
        return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
    }
};

// The rulers' distinct levels, lowest first, as the rosters give them.
std::vector<int> RulerLevels();

// Every level against every level, then each ruler level on side 1 against
// every level, then the same with the ruler on side 2.
std::vector<TMatchup> BalanceMatchups();

// The generator's seed for one pair: fixed by the run's seed and the pair
// alone, so a pair's numbers do not depend on which pairs ran before it.
std::uint64_t PairSeed(std::uint64_t seed, const TMatchup& matchup);

// Plays `duels` duels of one pair: side 2 always by the computer's rule,
// side 1 by `policy`. Side 1's first card is always drawn for it, as for a
// player.
TPairResult RunPair(const TMatchup& matchup, std::int64_t duels, std::uint64_t seed,
                    TPolicy policy = TPolicy::Computer);

// Runs every pair in order; `afterPair` hears how many are done.
std::vector<TPairResult> RunAllPairs(const std::vector<TMatchup>& matchups, std::int64_t duels, std::uint64_t seed,
                                     const std::function<void(std::size_t done)>& afterPair = {},
                                     TPolicy policy = TPolicy::Computer);
