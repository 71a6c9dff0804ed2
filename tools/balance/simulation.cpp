/*
 * Builds the list of pairs and plays the duels of each, adding up the outcomes from side 1's point
 * of view. RunAllPairs calls RunPair for one matchup after another, and RunPair reseeds the
 * generator from PairSeed before its first duel. That reseeding is what lets a single pair be
 * repeated alone with the same counts.
 */
#include "tools/balance/simulation.h"

#include "battle/rules/duel.h"
#include "battle/rules/optimalpolicy.h"
#include "campaign/rules/roster.h"
#include "platform/random.h"

#include <algorithm>

namespace {

constexpr int NationCount = 3;

// Spreads a small change of the input over all 64 bits, so neighbouring seeds or keys give unlike
// results. The arithmetic is unsigned and wraps by design.
std::uint64_t SplitMix64(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The lowest bit tells a ruler from a plain general of the same level: level 3 gives 6, a ruler of
// level 3 gives 7.
std::uint64_t GeneralKey(const TDuelGeneral& general)
{
    return static_cast<std::uint64_t>(general.Shouki) * 2 + (general.Kunshu ? 1 : 0);
}

} // namespace

std::vector<int> RulerLevels()
{
    std::vector<int> levels;
    for (int kokka = 0; kokka < NationCount; ++kokka)
        levels.push_back(NationData(kokka).Roster[0].Shouki);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::vector<TMatchup> BalanceMatchups()
{
    std::vector<TMatchup> matchups;
    for (int level1 = MinShouki; level1 <= MaxShouki; ++level1)
        for (int level2 = MinShouki; level2 <= MaxShouki; ++level2)
            matchups.push_back({TMatchupGroup::Levels, {level1, false}, {level2, false}});
    const std::vector<int> rulerLevels = RulerLevels();
    for (const int ruler : rulerLevels)
        for (int level = MinShouki; level <= MaxShouki; ++level)
            matchups.push_back({TMatchupGroup::RulerSide1, {ruler, true}, {level, false}});
    for (const int ruler : rulerLevels)
        for (int level = MinShouki; level <= MaxShouki; ++level)
            matchups.push_back({TMatchupGroup::RulerSide2, {level, false}, {ruler, true}});
    return matchups;
}

std::uint64_t PairSeed(std::uint64_t seed, const TMatchup& matchup)
{
    // Each side has its own bits, so swapping the sides changes the key: level 1 against 2 gives 2
    // << 16 | 4, and 2 against 1 gives 4 << 16 | 2.
    const std::uint64_t key = GeneralKey(matchup.Side1) << 16 | GeneralKey(matchup.Side2);
    return SplitMix64(SplitMix64(seed) ^ key);
}

std::unique_ptr<TDuelPolicy> MakePolicy(TPolicy policy)
{
    if (policy == TPolicy::Optimal)
        return std::make_unique<TOptimalPolicy>();
    return std::make_unique<TComputerPolicy>();
}

TPairResult RunPair(const TMatchup& matchup, std::int64_t duels, std::uint64_t seed, TPolicy policy)
{
    TPairResult result;
    result.Matchup = matchup;
    result.Duels = duels;
    Rng().Seed(PairSeed(seed, matchup));
    // Side 1 always makes its first step, then asks its policy after each.
    const std::unique_ptr<TDuelPolicy> side1 = MakePolicy(policy);
    for (std::int64_t i = 0; i < duels; ++i) {
        TDuel duel;
        // The duel gets a plain pointer. The policy is created outside the loop, so it outlives
        // each duel and is shared by them all.
        duel.SetPolicy(1, side1.get());
        duel.Setup(matchup.Side1, matchup.Side2);
        duel.DeploySide1Auto();
        const TDuelOutcome outcome = duel.Sortie();
        result.Won += outcome.Code1 == CodeWon;
        // A loss is read from side 2's win, because a loser's own code may be CodeKilled instead.
        // The comparisons add 1 or 0. Killed overlaps with Won and Lost and is not a fourth
        // outcome.
        result.Lost += outcome.Code2 == CodeWon;
        result.Drawn += outcome.Drawn();
        result.Killed += outcome.Code1 == CodeKilled || outcome.Code2 == CodeKilled;
        result.Deployed1 += outcome.Deployed1;
        result.Deployed2 += outcome.Deployed2;
    }
    return result;
}

std::vector<TPairResult> RunAllPairs(const std::vector<TMatchup>& matchups, std::int64_t duels, std::uint64_t seed,
                                     const std::function<void(std::size_t done)>& afterPair, TPolicy policy)
{
    std::vector<TPairResult> results;
    results.reserve(matchups.size());
    for (const TMatchup& matchup : matchups) {
        results.push_back(RunPair(matchup, duels, seed, policy));
        // The callback is empty by default, and calling an empty std::function throws.
        if (afterPair)
            afterPair(results.size());
    }
    return results;
}
