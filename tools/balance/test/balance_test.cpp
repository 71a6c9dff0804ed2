/*
 * Tests the balance tool from its options through the simulation to the printed report. The option
 * tests compare parsed fields and error texts; the report tests use small hand-made counts whose
 * shares can be checked by hand. The simulation tests play real duels with a fixed seed, so their
 * statistical limits give the same verdict on each run of the same code. Several of them read one
 * shared set of results, AllResults, which is played once on first use.
 */
#include "tools/balance/options.h"
#include "tools/balance/report.h"
#include "tools/balance/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

namespace {

// Per pair, so the shared run plays 60 * 20,000 = 1,200,000 duels. Fewer would make the run
// shorter but loosen the statistics that the limits below count on.
constexpr std::int64_t Duels = 20'000;
constexpr std::uint64_t Seed = 99;

// Also checks, for each call, that there is either a result or an error text, never both or
// neither.
std::optional<TBalanceOptions> Parse(std::vector<std::string> args)
{
    std::string error;
    auto options = ParseBalanceOptions(args, error);
    EXPECT_EQ(options.has_value(), error.empty()) << error;
    return options;
}

// Compares the counts and leaves out the matchup. The shares need no check of their own, since
// they are computed from these counts.
bool SameCounts(const TPairResult& a, const TPairResult& b)
{
    return a.Duels == b.Duels && a.Won == b.Won && a.Drawn == b.Drawn && a.Lost == b.Lost && a.Killed == b.Killed
           && a.Deployed1 == b.Deployed1 && a.Deployed2 == b.Deployed2;
}

// All pairs once, shared by the tests that only read them.
const std::vector<TPairResult>& AllResults()
{
    // A local static is initialised at the first call, so a test run filtered to the option tests
    // does not play the duels. The reference stays valid for the rest of the tests.
    static const std::vector<TPairResult> results = RunAllPairs(BalanceMatchups(), Duels, Seed);
    return results;
}

// Searches the shared results, so the reference returned may be kept by a test. A pair that was
// not played throws, which gtest reports as a failure of the calling test.
const TPairResult& ResultOf(int level1, bool ruler1, int level2, bool ruler2)
{
    for (const TPairResult& result : AllResults()) {
        const TMatchup& m = result.Matchup;
        if (m.Side1.Shouki == level1 && m.Side1.Kunshu == ruler1 && m.Side2.Shouki == level2 && m.Side2.Kunshu == ruler2)
            return result;
    }
    throw std::logic_error("no such pair");
}

} // namespace

TEST(BalanceOptions, ReadsValuesInBothFormsAndKeepsDefaultsOtherwise)
{
    const auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->Duels, 100'000);
    EXPECT_FALSE(defaults->Json);
    EXPECT_FALSE(defaults->Help);

    // The seed is the largest 64-bit unsigned value, which a signed parse could not hold. The two
    // value forms are mixed on purpose in one command line, with a flag between them.
    const auto given = Parse({"--seed", "18446744073709551615", "--json", "--duels=250"});
    ASSERT_TRUE(given);
    EXPECT_EQ(given->Duels, 250);
    EXPECT_EQ(given->Seed, 18446744073709551615ULL);
    EXPECT_TRUE(given->Json);

    // 0 is a seed like any other.
    const auto zero = Parse({"--seed", "0"});
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Seed, 0u);

    // The second --duels replaces the first instead of being refused as a duplicate.
    const auto later = Parse({"--duels", "5", "--duels", "7", "--help"});
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Duels, 7);
    EXPECT_TRUE(later->Help);
}

TEST(BalanceOptions, RefusesBadArgumentsWithAReason)
{
    // Numbers must be plain decimal digits: a sign, a leading space, a unit or a hex prefix is
    // refused. Names are case-sensitive and need their dashes. The last case is one above the
    // largest count allowed.
    const std::vector<std::vector<std::string>> bad = {
        {"--duels"}, {"--duels", ""}, {"--duels", "0"}, {"--duels", "-1"}, {"--duels", "12k"}, {"--duels", " 12"},
        {"--duels", "0x10"}, {"--seed", "18446744073709551616"}, {"--seed=abc"}, {"--json=1"},
        {"--JSON"}, {"json"}, {"--duels", "5", "extra"}, {"--duels", "1000000000001"},
    };
    // `error` is new for each case, so a text left by an earlier one cannot hide a missing reason.
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(ParseBalanceOptions(args, error)) << testing::PrintToString(args);
        EXPECT_FALSE(error.empty()) << testing::PrintToString(args);
    }
}

TEST(BalanceOptions, RunsOfMoreThanAnHourNeedYes)
{
    std::string error;
    // 10^12 duels for each of 60 pairs at 3,000,000 a second take 2 * 10^7 seconds, about 231
    // days, so the estimate is given in days.
    EXPECT_FALSE(ParseBalanceOptions(std::vector<std::string>{"--duels", "1000000000000"}, error));
    EXPECT_NE(error.find("days on one core; add --yes to run it anyway"), std::string::npos) << error;
    // 100,000 duels for each of 60 pairs at 200 a second take 30,000 seconds, a little over 8
    // hours. The same count passes with the computer's rule, where it is the default. Only the
    // unit and the advice are compared, so the nominal speeds can be adjusted without touching the
    // test.
    EXPECT_FALSE(ParseBalanceOptions(std::vector<std::string>{"--policy", "optimal", "--duels", "100000"}, error));
    EXPECT_NE(error.find("hours on one core; add --yes"), std::string::npos) << error;

    const auto yes = Parse({"--duels", "1000000000000", "--yes"});
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->Duels, 1'000'000'000'000);
    // Asking for help never runs anything.
    EXPECT_TRUE(Parse({"--duels", "1000000000000", "--help"}));
}

TEST(BalanceOptions, PolicyIsTheComputersRuleUnlessOptimalIsAsked)
{
    EXPECT_EQ(Parse({})->Policy, TPolicy::Computer);
    const auto optimal = Parse({"--policy=optimal"});
    ASSERT_TRUE(optimal);
    EXPECT_EQ(optimal->Policy, TPolicy::Optimal);
    EXPECT_EQ(optimal->Duels, 2'000); // the advisor is far slower than the rule
    // A count given by the user wins over the optimal policy's own default, here with --policy
    // coming first.
    EXPECT_EQ(Parse({"--policy", "optimal", "--duels", "300"})->Duels, 300);
    EXPECT_EQ(Parse({"--policy", "computer"})->Policy, TPolicy::Computer);
    std::string error;
    EXPECT_FALSE(ParseBalanceOptions(std::vector<std::string>{"--policy", "best"}, error));
    EXPECT_EQ(error, "--policy is 'computer' or 'optimal', not 'best'");
}

TEST(BalanceOptions, NumbersTooLargeAreToldTheirLimitHoweverLong)
{
    // 99999999999999999999 fits neither a signed nor an unsigned 64-bit integer, yet it must be
    // called too large and not malformed. The last two cases are the other way round: a stray
    // letter or a minus sign makes the text malformed, however many digits it has.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--duels", "1000000000001"}, "--duels may be at most 1000000000000"},
        {{"--duels", "9223372036854775807"}, "--duels may be at most 1000000000000"},
        {{"--duels", "99999999999999999999"}, "--duels may be at most 1000000000000"},
        {{"--duels=99999999999999999999999999999999"}, "--duels may be at most 1000000000000"},
        {{"--seed", "18446744073709551616"}, "--seed may be at most 18446744073709551615"},
        {{"--seed=99999999999999999999999"}, "--seed may be at most 18446744073709551615"},
        {{"--duels", "99999999999999999999x"}, "--duels needs a positive whole number, not '99999999999999999999x'"},
        {{"--seed", "-99999999999999999999"}, "--seed needs a whole number, not '-99999999999999999999'"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(ParseBalanceOptions(args, error)) << testing::PrintToString(args);
        EXPECT_EQ(error, expected) << testing::PrintToString(args);
    }
}

TEST(BalanceMatchups, CoverEveryLevelPairThenEachRulerOnEitherSide)
{
    // Three nations give two distinct levels, so two of the rulers share one. This ties the test
    // to the roster data: a changed ruler level changes this list and perhaps the counts below.
    EXPECT_EQ(RulerLevels(), (std::vector<int>{2, 3}));

    const std::vector<TMatchup> matchups = BalanceMatchups();
    // 6 * 6 level pairs, then 2 ruler levels against 6 levels on either side. ASSERT is needed
    // because the loops below index up to 59.
    ASSERT_EQ(matchups.size(), 36u + 12u + 12u);
    // The set shows that the 36 pairs are all different; the size of the list alone would not
    // reveal a repeated pair.
    std::set<std::pair<int, int>> levelPairs;
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(matchups[i].Group, TMatchupGroup::Levels);
        EXPECT_FALSE(matchups[i].Side1.Kunshu || matchups[i].Side2.Kunshu);
        levelPairs.insert({matchups[i].Side1.Shouki, matchups[i].Side2.Shouki});
    }
    EXPECT_EQ(levelPairs.size(), 36u);
    for (std::size_t i = 36; i < 48; ++i) {
        EXPECT_EQ(matchups[i].Group, TMatchupGroup::RulerSide1);
        EXPECT_TRUE(matchups[i].Side1.Kunshu && !matchups[i].Side2.Kunshu);
    }
    for (std::size_t i = 48; i < 60; ++i) {
        EXPECT_EQ(matchups[i].Group, TMatchupGroup::RulerSide2);
        EXPECT_TRUE(!matchups[i].Side1.Kunshu && matchups[i].Side2.Kunshu);
    }
}

TEST(BalanceSimulation, EveryDuelIsWonDrawnOrLostAndOnlyLosersDie)
{
    for (const TPairResult& r : AllResults()) {
        // Names the pair in each failure message, such as "3R vs 1" for a ruler of level 3 against
        // level 1.
        SCOPED_TRACE(testing::Message() << r.Matchup.Side1.Shouki << (r.Matchup.Side1.Kunshu ? "R" : "") << " vs "
                                        << r.Matchup.Side2.Shouki << (r.Matchup.Side2.Kunshu ? "R" : ""));
        EXPECT_EQ(r.Won + r.Drawn + r.Lost, Duels);
        // The counts above add up exactly, but each share is rounded on its own, hence the small
        // tolerance.
        EXPECT_NEAR(r.WonShare() + r.DrawnShare() + r.LostShare(), 1.0, 1e-12);
        EXPECT_LE(r.Killed, r.Won + r.Lost);
        // Side 1 always deploys at least once; side 2 not after 一騎討 or 天子奉戴.
        EXPECT_GE(r.AverageDeployed1(), 1.0);
        EXPECT_LE(r.AverageDeployed1(), 5.0);
        // An average above zero, not at least one: in some duels side 2 deploys nothing.
        EXPECT_GT(r.AverageDeployed2(), 0.0);
        EXPECT_LE(r.AverageDeployed2(), 5.0);

        // A losing ruler always dies; anyone else dies half the time.
        const std::int64_t rulerLosses = r.Matchup.Side1.Kunshu ? r.Lost : r.Matchup.Side2.Kunshu ? r.Won : 0;
        // No pair has rulers on both sides, so the ruler's losses can be taken away as a whole and
        // the rest belongs to plain generals.
        const std::int64_t otherLosses = r.Won + r.Lost - rulerLosses;
        // For a ruler on side 1 with 9,000 won, 8,000 lost and 12,500 killed, the plain losers'
        // share is (12,500 - 8,000) / 9,000 = 0.5. With 1,000 such losses the standard error is
        // about 0.016, so 0.05 allows for some three of them.
        EXPECT_NEAR(static_cast<double>(r.Killed - rulerLosses) / static_cast<double>(otherLosses), 0.5, 0.05);
    }
}

TEST(BalanceSimulation, HigherLevelWinsMoreOftenOnEitherSide)
{
    // The widest gap in level, tried both ways round, so that an advantage of one side's place in
    // the duel cannot pass for the effect of the level.
    const TPairResult& sixFirst = ResultOf(6, false, 1, false);
    EXPECT_GT(sixFirst.Won, sixFirst.Lost);
    const TPairResult& sixSecond = ResultOf(1, false, 6, false);
    EXPECT_GT(sixSecond.Lost, sixSecond.Won);
}

TEST(BalanceSimulation, APairsNumbersDependOnTheSeedAndNotOnTheOrderOfPairs)
{
    std::vector<TMatchup> reversed = BalanceMatchups();
    std::reverse(reversed.begin(), reversed.end());
    // Plays just the last two pairs of the full list, in reverse. Equal counts show that neither
    // the pairs before them nor their order had an influence.
    const std::vector<TPairResult> backwards = RunAllPairs({reversed[0], reversed[1]}, Duels, Seed);
    EXPECT_TRUE(SameCounts(backwards[0], AllResults().back()));
    EXPECT_TRUE(SameCounts(backwards[1], AllResults()[AllResults().size() - 2]));

    const TMatchup first = BalanceMatchups().front();
    EXPECT_TRUE(SameCounts(RunPair(first, Duels, Seed), AllResults().front()));
    // Equal counts under another seed would suggest that the seed is not used. All seven counts
    // would have to agree by chance for this to fail wrongly.
    EXPECT_FALSE(SameCounts(RunPair(first, Duels, Seed + 1), AllResults().front()));
    // The second side's level changes fastest in the list, with six entries per first level, so
    // index 1 is 1 against 2 and index 6 is 2 against 1.
    EXPECT_NE(PairSeed(Seed, BalanceMatchups()[1]), PairSeed(Seed, BalanceMatchups()[6])); // 1-2 against 2-1
}

TEST(BalanceSimulation, TheAdvisorsChoicesScoreAtLeastTheComputersRule)
{
    // Few duels (each asks the advisor) against the rule's many: the
    // advisor's mean must not fall below the rule's by more than three of
    // its standard errors. Its exact optimality is the advisor's own test.
    constexpr std::int64_t duels = 400;
    const TMatchup matchup{TMatchupGroup::Levels, {2, false}, {2, false}};
    const TPairResult optimal = RunPair(matchup, duels, Seed, TPolicy::Optimal);
    // Leaves the policy at its default, the computer's rule. With 200,000 duels its own error is
    // small beside that of the advisor's 400, which is why the limit below allows for the latter
    // alone.
    const TPairResult rule = RunPair(matchup, 200'000, Seed);
    EXPECT_EQ(optimal.Won + optimal.Drawn + optimal.Lost, optimal.Duels);
    EXPECT_GE(optimal.Deployed1, optimal.Duels); // the first card is always drawn
    // The allowance is 3 * 0.9 / 20 = 0.135 points per duel, as the square root of 400 is 20. Four
    // times as many duels would halve it.
    EXPECT_GT(optimal.Points(), rule.Points() - 3 * 0.9 / std::sqrt(static_cast<double>(duels)));
    // The same seed plays the same duels: the advisor draws nothing.
    EXPECT_TRUE(SameCounts(RunPair(matchup, duels, Seed, TPolicy::Optimal), optimal));
}

TEST(BalanceReport, TheOptimalTableComparesWithTheRule)
{
    // Side 1 scores (2 * 2 + 1) / 4 = 1.25 points per duel, and the rule's result below (2 * 1 +
    // 1) / 4 = 0.75, so the gain is +0.500.
    TPairResult optimal;
    optimal.Matchup = {TMatchupGroup::Levels, {2, false}, {3, false}};
    optimal.Duels = 4;
    optimal.Won = 2;
    optimal.Drawn = 1;
    optimal.Lost = 1;
    TPairResult rule = optimal;
    rule.Won = 1;
    rule.Drawn = 1;
    rule.Lost = 2;
    TBalanceRun run;
    run.DuelsPerPair = 4;
    run.Seed = 3;
    run.Policy = TPolicy::Optimal;
    run.RuleDuelsPerPair = 4;
    run.Results = {optimal};
    run.RuleResults = {rule};
    std::ostringstream table;
    WriteTable(table, run);
    // The whole row is compared, so a changed width or number of decimals fails here as well as a
    // wrong value.
    EXPECT_NE(table.str().find("  level 2   level 3     50.0%    25.0%    25.0%    1.250    0.750   +0.500\n"),
              std::string::npos)
        << table.str();
    std::ostringstream json;
    WriteJson(json, run);
    EXPECT_NE(json.str().find("\"policy\": \"optimal\""), std::string::npos) << json.str();
    // The closing brace in the text checks that the points are the last fields of the pair's
    // object.
    EXPECT_NE(json.str().find("\"points\": 1.250000, \"rule_points\": 0.750000}"), std::string::npos) << json.str();
}

TEST(BalanceReport, TableAndJsonShowTheSharesOfEachPair)
{
    // Of 8 duels 2 + 4 = 6 are decided, so 5 killed gives 83.3% and not 62.5%. The steps are 12 /
    // 8 = 1.5 and 20 / 8 = 2.5.
    TPairResult result;
    result.Matchup = {TMatchupGroup::RulerSide2, {4, false}, {3, true}};
    result.Duels = 8;
    result.Won = 2;
    result.Drawn = 2;
    result.Lost = 4;
    result.Killed = 5;
    result.Deployed1 = 12;
    result.Deployed2 = 20;
    // The values go to the members in the order they are declared: duels per pair, seed, results.
    // The policy keeps its default, the computer's rule, which selects the plain table and leaves
    // the policy fields out of the JSON.
    const TBalanceRun run{8, 42, {result}};

    std::ostringstream table;
    WriteTable(table, run);
    EXPECT_NE(table.str().find("A ruler on side 2"), std::string::npos) << table.str();
    EXPECT_NE(table.str().find("  level 4   ruler 3     25.0%    25.0%    50.0%    83.3%     1.50     2.50\n"),
              std::string::npos)
        << table.str();

    std::ostringstream json;
    WriteJson(json, run);
    // Compares the complete document, so a new, renamed or reordered field needs a change here
    // too.
    EXPECT_EQ(json.str(), "{\n  \"duels_per_pair\": 8,\n  \"seed\": 42,\n  \"pairs\": [\n"
                          "    {\"group\": \"ruler_side2\", \"side1\": {\"level\": 4, \"ruler\": false}, "
                          "\"side2\": {\"level\": 3, \"ruler\": true}, \"duels\": 8, \"won\": 2, \"drawn\": 2, "
                          "\"lost\": 4, \"killed\": 5, \"won_share\": 0.250000, \"drawn_share\": 0.250000, "
                          "\"lost_share\": 0.500000, \"killed_share\": 0.833333, \"steps1\": 1.5000, "
                          "\"steps2\": 2.5000}\n  ]\n}\n");
}
