/*
 * Turns the command-line arguments into a checked TBalanceOptions or a message saying what is
 * wrong, and holds the usage text. Parsing goes left to right and stops at the first bad argument.
 * What depends on several options waits until the loop is over: the smaller default for the
 * optimal policy, then the estimate of the running time. That order matters, because the estimate
 * uses the final duel count and policy.
 */
#include "tools/balance/options.h"

#include "tools/balance/arguments.h"

#include <cstdio>
#include <limits>

namespace {

// Keeps the total over all pairs far from overflow; a day's run is far less.
constexpr std::int64_t MaxDuels = 1'000'000'000'000;

// Runs longer than this need --yes: a typo in --duels should not tie up a
// machine for days. Nominal speeds on one core, with room to spare.
constexpr double LongRunSeconds = 3600;
// With the 60 pairs of BalanceMatchups, the one-hour limit is passed above 180,000,000 duels per
// pair at this speed (3600 * 3e6 / 60), and above 12,000 at the optimal policy's speed.
constexpr double ComputerDuelsPerSecond = 3e6;
constexpr double OptimalDuelsPerSecond = 200;
// The optimal policy asks the advisor at every choice: far slower.
constexpr std::int64_t OptimalDefaultDuels = 2'000;

} // namespace

// An option given twice keeps its last value, since a later match simply overwrites the field.
// `error` is written just on failure, so a caller should pass it in empty if it wants to test it
// afterwards.
std::optional<TBalanceOptions> ParseBalanceOptions(std::span<const std::string> args, std::string& error)
{
    TBalanceOptions options;
    bool duelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        TArgument argument = SplitArgument(args[i]);
        const std::string& name = argument.Name;
        // A reference into `argument`, so that a value TakeValue finds in the following argument
        // is seen here too.
        std::optional<std::string>& value = argument.Value;

        // The flags are handled before TakeValue is reached, so that `--json extra` does not
        // swallow the next argument; "extra" is then refused on its own turn.
        if (name == "--json" || name == "--help" || name == "--yes") {
            if (value) {
                error = name + " takes no value";
                return std::nullopt;
            }
            (name == "--json" ? options.Json : name == "--help" ? options.Help : options.Yes) = true;
            continue;
        }
        // Checked before a value is fetched, so an unknown name is reported as unknown and not as
        // lacking a value.
        if (name != "--duels" && name != "--seed" && name != "--policy") {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        if (!TakeValue(args, i, argument, error))
            return std::nullopt;
        if (name == "--policy") {
            if (*value == "computer" || *value == "optimal") {
                options.Policy = *value == "optimal" ? TPolicy::Optimal : TPolicy::Computer;
                continue;
            }
            error = "--policy is 'computer' or 'optimal', not '" + *value + "'";
            return std::nullopt;
        }
        const bool duels = name == "--duels";
        // Remembered apart from the number, because an explicit `--duels 100000` equals the
        // default and could not be told from it later.
        duelsGiven = duelsGiven || duels;
        // The bounds carry the type of the field they fill: signed for the duels, unsigned for the
        // seed, whose range is the full 64 bits including 0.
        const TNumberCheck check =
            duels ? ParseWhole(*value, std::int64_t{1}, MaxDuels, options.Duels)
                  : ParseWhole(*value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), options.Seed);
        if (check == TNumberCheck::NotPositive) {
            error = duels ? name + " needs a positive whole number, not '" + *value + "'"
                          : name + " needs a whole number, not '" + *value + "'";
            return std::nullopt;
        }
        if (check == TNumberCheck::TooLarge) {
            error = name + " may be at most " +
                    (duels ? std::to_string(MaxDuels) : std::to_string(std::numeric_limits<std::uint64_t>::max()));
            return std::nullopt;
        }
    }
    // Done after the loop because --policy may come before or after --duels. An explicit count is
    // kept, whatever its size.
    if (options.Policy == TPolicy::Optimal && !duelsGiven)
        options.Duels = OptimalDefaultDuels;
    // The count is per pair, so it is multiplied by the number of pairs. For example, 100,000
    // optimal duels over 60 pairs at 200 a second take 30,000 seconds and are refused as "about 8
    // hours". The product is formed in double, as are the steps after it.
    if (!options.Help && !options.Yes) {
        const double total = static_cast<double>(options.Duels) * static_cast<double>(BalanceMatchups().size());
        const double speed = options.Policy == TPolicy::Optimal ? OptimalDuelsPerSecond : ComputerDuelsPerSecond;
        const double hours = total / speed / 3600;
        if (hours * 3600 > LongRunSeconds) {
            char estimate[64];
            if (hours < 48)
                std::snprintf(estimate, sizeof estimate, "about %.0f hours", hours);
            else
                std::snprintf(estimate, sizeof estimate, "about %.0f days", hours / 24);
            error = "--duels " + std::to_string(options.Duels) + " per pair would take " + estimate +
                    " on one core; add --yes to run it anyway";
            return std::nullopt;
        }
    }
    return options;
}

// The defaults, the level range and the one-hour limit are typed out here as text. Changing the
// constants or the field defaults means changing these lines as well.
std::string BalanceUsage()
{
    return "Usage: korvantis-balance [--duels N] [--seed S] [--policy computer|optimal] [--json] [--yes]\n"
           "       korvantis-balance advise --help\n"
           "\n"
           "Plays seeded duels between two computer sides for every pair of levels 1 to 6,\n"
           "and for the nations' rulers against every level, and prints side 1's shares.\n"
           "\n"
           "  --duels N  duels per pair (default 100000; 2000 with --policy optimal)\n"
           "  --seed S   seed of the game's generator (default 20240601)\n"
           "  --policy   how side 1 decides to deploy another card: 'computer' (default),\n"
           "             the computer's own rule, or 'optimal', the duel advisor's best\n"
           "             choice, compared with the computer's rule\n"
           "  --json     print JSON instead of a table; the speed goes to standard error\n"
           "  --yes      run even when the run would take more than an hour\n"
           "  --help     print this text\n"
           "\n"
           "  advise     the exact chances of one duel position (see advise --help)\n";
}
