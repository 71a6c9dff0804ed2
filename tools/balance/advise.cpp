/*
 * Turns the arguments after "advise" into a checked duel position and writes the computed chances
 * as one line of JSON. Parsing takes two passes: the first gathers the arguments as text in a map
 * keyed by name, the second converts that text into the position's fields, so the order on the
 * command line does not matter. A request for help is answered between the passes, before missing
 * arguments are looked for. The first failure sets the error text and ends the parse with an empty
 * result.
 */
#include "tools/balance/advise.h"

#include "tools/balance/arguments.h"

#include <charconv>
#include <cstdio>
#include <map>

namespace {

// std::from_chars accepts a leading minus but no plus sign or leading space, and it reports a
// number too long for int as an error. Comparing `stop` with the end rejects trailing text: "7x"
// stops at the x and fails, although `value` is already 7, so callers must not use it after false.
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    return !text.empty() && status == std::errc() && stop == end;
}

// "3,7" -> {3, 7}; an empty text is an empty list.
bool ParseList(const std::string& text, std::vector<int>& values)
{
    values.clear();
    if (text.empty())
        return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        int value = 0;
        // Without another comma, `comma` is npos and the length stays huge, which substr cuts to
        // the rest of the text. "3,7" gives "3", then start 2 and "7"; "3," leaves an empty last
        // piece, which ParseInt refuses.
        if (!ParseInt(text.substr(start, comma - start), value))
            return false;
        values.push_back(value);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

std::string Chances(const TDuelChances& c)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "{\"win\": %.12f, \"draw\": %.12f, \"loss\": %.12f}", c.Win, c.Draw, c.Loss);
    return buffer;
}

} // namespace

std::optional<TDuelPosition> ParseAdviseArguments(std::span<const std::string> args, std::string& error, bool& help)
{
    enum TKind { List, Number, Flag };
    const std::map<std::string, TKind> known = {
        {"--own-luck", List},     {"--own-cards", List},    {"--own-troops", Number}, {"--own-steps", Number},
        {"--own-level", Number},  {"--own-ruler", Flag},    {"--opp-luck", List},     {"--opp-troops", Number},
        {"--opp-level", Number},  {"--opp-ruler", Flag},    {"--help", Flag},
    };
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        TArgument argument = SplitArgument(args[i]);
        const std::string& name = argument.Name;
        // A reference into `argument`, so a value that TakeValue fetches from the next word is
        // visible here too.
        std::optional<std::string>& value = argument.Value;
        const auto it = known.find(name);
        if (it == known.end()) {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        if (it->second == Flag) {
            if (value) {
                error = name + " takes no value";
                return std::nullopt;
            }
            given[name] = "";
            continue;
        }
        // May advance `i` past the next word, which is then taken as the value even if it begins
        // with "--".
        if (!TakeValue(args, i, argument, error))
            return std::nullopt;
        // A repeated argument overwrites the earlier one, so the last one counts.
        given[name] = *value;
    }
    help = given.contains("--help");
    // The position returned here is a mere default; the caller has to test `help` before using it.
    if (help)
        return TDuelPosition{};

    // --own-cards and the two ruler flags are left out because they are optional: without them the
    // list keeps its default and the flags are false.
    for (const char* required : {"--own-luck", "--own-troops", "--own-steps", "--own-level", "--opp-luck",
                                 "--opp-troops", "--opp-level"})
        if (!given.contains(required)) {
            error = std::string(required) + " is missing";
            return std::nullopt;
        }

    TDuelPosition position;
    // The contains test lets an absent --own-cards pass. `number` below needs no such test, since
    // the required names were checked above.
    const auto list = [&](const char* name, std::vector<int>& into) {
        if (given.contains(name) && !ParseList(given[name], into)) {
            error = std::string(name) + " needs whole numbers separated by commas, not '" + given[name] + "'";
            return false;
        }
        return true;
    };
    const auto number = [&](const char* name, int& into) {
        if (!ParseInt(given[name], into)) {
            error = std::string(name) + " needs a whole number, not '" + given[name] + "'";
            return false;
        }
        return true;
    };
    // The chain stops at the first conversion that fails, so `error` keeps that argument's
    // message.
    if (!list("--own-luck", position.OwnLuck) || !list("--own-cards", position.OwnCards) ||
        !list("--opp-luck", position.OppLuck) || !number("--own-troops", position.OwnTroops) ||
        !number("--own-steps", position.OwnSteps) || !number("--own-level", position.Own.Shouki) ||
        !number("--opp-troops", position.OppTroops) || !number("--opp-level", position.Opp.Shouki))
        return std::nullopt;
    position.Own.Kunshu = given.contains("--own-ruler");
    position.Opp.Kunshu = given.contains("--opp-ruler");
    // Every field must be filled before this check, which judges the position as a whole; an empty
    // text means that it is accepted.
    error = PositionError(position);
    if (!error.empty())
        return std::nullopt;
    return position;
}

void WriteAdviceJson(std::ostream& out, const TDuelAdvice& advice)
{
    out << "{\"sortie\": " << Chances(advice.Sortie)
        << ", \"deploy\": " << (advice.Deploy ? Chances(*advice.Deploy) : std::string("null"))
        << ", \"best\": \"" << (advice.DeployIsBest ? "deploy" : "sortie") << "\"}\n";
}

std::string AdviseUsage()
{
    return "Usage: korvantis-balance advise --own-luck L,L.. [--own-cards C,C..] --own-troops T --own-steps S\n"
           "                         --own-level N [--own-ruler] --opp-luck L,L.. --opp-troops T\n"
           "                         --opp-level N [--opp-ruler]\n"
           "\n"
           "Prints the exact chances of winning, drawing and losing a duel from a position\n"
           "where side 1 may choose: \"sortie\" (出陣, stop now) and \"deploy\" (布陣, one more\n"
           "card, then the best choice each time; null when no card can be deployed), and\n"
           "which of the two scores more (2 points a win, 1 a draw; a tie goes to sortie).\n"
           "\n"
           "  --own-luck, --opp-luck  luck numbers, 1 to 9, each at most once\n"
           "  --own-cards             the number cards deployed so far (1 to 9)\n"
           "  --own-troops, --opp-troops  troops, 0 to 5\n"
           "  --own-steps             deploy steps made, 0 to 5\n"
           "  --own-level, --opp-level    the generals' levels, 1 to 6\n"
           "  --own-ruler, --opp-ruler    the general is his nation's ruler\n";
}
