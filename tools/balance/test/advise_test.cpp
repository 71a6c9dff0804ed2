/*
 * Checks the argument parser and the JSON writer of the `advise` command. The parser tests start
 * from one complete position, Example, and change or add single arguments, so that a failure
 * points to the argument changed. The JSON test fills a TDuelAdvice by hand and needs no duel to
 * be worked out.
 */
#include "tools/balance/advise.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Drops the help flag, which these tests do not look at. The arguments are taken by value so that
// a braced list can be passed directly.
std::optional<TDuelPosition> Parse(std::vector<std::string> args, std::string& error)
{
    bool help = false;
    return ParseAdviseArguments(args, error, help);
}

// Names and values alternate, and each option has the two-argument form, which With relies on. The
// two ruler flags are left out, so both sides are plain generals unless a test adds one.
const std::vector<std::string> Example = {"--own-luck",  "3,7", "--own-cards", "5,6", "--own-troops", "2",
                                          "--own-steps", "2",   "--own-level", "3",   "--opp-luck",   "2,9",
                                          "--opp-troops", "3",  "--opp-level", "4"};

// Changes a copy and leaves Example as it is for the other tests. A name that is not in the list
// changes nothing, and no option is added.
std::vector<std::string> With(std::vector<std::string> args, const std::string& name, const std::string& value)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name)
            args[i + 1] = value;
    return args;
}

} // namespace

TEST(AdviseArguments, ReadTheBoardAsTyped)
{
    std::string error;
    std::vector<std::string> args = Example;
    args.push_back("--opp-ruler");
    // Comes after the `--own-level 3` of Example, so the expected 5 shows both that the `=` form
    // is read and that the later value wins.
    args.push_back("--own-level=5");
    const auto position = Parse(args, error);
    // ASSERT stops the test here on failure; the lines below dereference the position.
    ASSERT_TRUE(position) << error;
    EXPECT_EQ(position->OwnLuck, (std::vector<int>{3, 7}));
    EXPECT_EQ(position->OwnCards, (std::vector<int>{5, 6}));
    EXPECT_EQ(position->OwnTroops, 2);
    EXPECT_EQ(position->OwnSteps, 2);
    EXPECT_EQ(position->Own.Shouki, 5);
    EXPECT_FALSE(position->Own.Kunshu);
    EXPECT_EQ(position->OppLuck, (std::vector<int>{2, 9}));
    EXPECT_EQ(position->OppTroops, 3);
    EXPECT_EQ(position->Opp.Shouki, 4);
    EXPECT_TRUE(position->Opp.Kunshu);
}

TEST(AdviseArguments, BadPositionsAndArgumentsSayWhatIsWrong)
{
    // The messages are compared whole, so the wording is part of what is tested. The cases cover
    // values out of range, a repeated luck number, malformed lists and numbers, and missing or
    // unwanted values. `--own-luck 3` alone shows which absent option is named first: the own
    // troops.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {With(Example, "--own-luck", "3,10"), "own luck number 10 is outside 1-9"},
        {With(Example, "--opp-luck", "0"), "opponent's luck number 0 is outside 1-9"},
        {With(Example, "--own-luck", "7,3,7"), "own luck number 7 is repeated"},
        {With(Example, "--own-steps", "6"), "own steps 6 are outside 0-5"},
        {With(Example, "--own-troops", "-1"), "own troops -1 are outside 0-5"},
        {With(Example, "--opp-troops", "6"), "opponent's troops 6 are outside 0-5"},
        {With(Example, "--own-level", "0"), "own level 0 is outside 1-6"},
        {With(Example, "--opp-level", "7"), "opponent's level 7 is outside 1-6"},
        {With(Example, "--own-luck", "3,,7"), "--own-luck needs whole numbers separated by commas, not '3,,7'"},
        {With(Example, "--own-steps", "two"), "--own-steps needs a whole number, not 'two'"},
        {{"--own-luck", "3"}, "--own-troops is missing"},
        {{"--own-luck"}, "--own-luck needs a value"},
        {{"--own-ruler=yes"}, "--own-ruler takes no value"},
        {{"--fast"}, "unknown argument '--fast'"},
    };
    for (const auto& [args, expected] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << testing::PrintToString(args);
        EXPECT_EQ(error, expected) << testing::PrintToString(args);
    }
}

TEST(AdviseArguments, CardsMayBeLeftOutOrEmpty)
{
    // A position without --own-cards, which is allowed when no card has been deployed yet: the
    // steps are 0 as well. Leaving out the troops, by contrast, is an error in the test above.
    std::vector<std::string> args = {"--own-luck", "5",   "--own-troops", "3",   "--own-steps", "0",   "--own-level",
                                     "1",          "--opp-luck", "4", "--opp-troops", "2", "--opp-level", "1"};
    std::string error;
    const auto none = Parse(args, error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->OwnCards.empty());
    args.insert(args.end(), {"--own-cards", ""});
    EXPECT_TRUE(Parse(args, error)) << error;
}

TEST(AdviseJson, NullWhenNoCardCanBeDeployed)
{
    TDuelAdvice advice;
    // Quarters and halves are exact in binary, so the twelve decimals expected below have no
    // rounding in them.
    advice.Sortie = {0.25, 0.5, 0.25};
    std::ostringstream out;
    WriteAdviceJson(out, advice);
    EXPECT_EQ(out.str(), "{\"sortie\": {\"win\": 0.250000000000, \"draw\": 0.500000000000, \"loss\": "
                         "0.250000000000}, \"deploy\": null, \"best\": \"sortie\"}\n");
    // The chances are given in the order win, draw, loss. Once Deploy holds a value, an object
    // takes the place of null, and DeployIsBest turns "best" from "sortie" to "deploy".
    advice.Deploy = TDuelChances{1, 0, 0};
    advice.DeployIsBest = true;
    out.str("");
    WriteAdviceJson(out, advice);
    EXPECT_NE(out.str().find("\"deploy\": {\"win\": 1.000000000000, \"draw\": 0.000000000000, \"loss\": "
                             "0.000000000000}, \"best\": \"deploy\"}"),
              std::string::npos)
        << out.str();
}
