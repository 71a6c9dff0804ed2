#include "tools/balance/options.h"

#include <charconv>
#include <limits>

namespace {

// Keeps the total over all pairs far from overflow; a day's run is far less.
constexpr std::int64_t MaxDuels = 1'000'000'000'000;

enum class TNumberCheck { Ok, NotPositive, TooLarge };

// Digits only, nothing after them, greater than zero and at most `maximum`.
// A number too long for T is too large, not malformed.
template <typename T>
TNumberCheck ParsePositive(const std::string& text, T maximum, T& value)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return TNumberCheck::NotPositive;
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, parsed);
    if (stop != end)
        return TNumberCheck::NotPositive;
    if (status == std::errc::result_out_of_range)
        return TNumberCheck::TooLarge;
    if (status != std::errc() || parsed <= 0)
        return TNumberCheck::NotPositive;
    if (parsed > maximum)
        return TNumberCheck::TooLarge;
    value = parsed;
    return TNumberCheck::Ok;
}

} // namespace

std::optional<TBalanceOptions> ParseBalanceOptions(std::span<const std::string> args, std::string& error)
{
    TBalanceOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }

        if (name == "--json" || name == "--help") {
            if (value) {
                error = name + " takes no value";
                return std::nullopt;
            }
            (name == "--json" ? options.Json : options.Help) = true;
            continue;
        }
        if (name != "--duels" && name != "--seed") {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        const bool duels = name == "--duels";
        const TNumberCheck check = duels ? ParsePositive(*value, MaxDuels, options.Duels)
                                         : ParsePositive(*value, std::numeric_limits<std::uint64_t>::max(), options.Seed);
        if (check == TNumberCheck::NotPositive) {
            error = name + " needs a positive whole number, not '" + *value + "'";
            return std::nullopt;
        }
        if (check == TNumberCheck::TooLarge) {
            error = name + " may be at most " +
                    (duels ? std::to_string(MaxDuels) : std::to_string(std::numeric_limits<std::uint64_t>::max()));
            return std::nullopt;
        }
    }
    return options;
}

std::string BalanceUsage()
{
    return "Usage: korvantis-balance [--duels N] [--seed S] [--json] [--help]\n"
           "\n"
           "Plays seeded duels between two computer sides for every pair of levels 1 to 6,\n"
           "and for the nations' rulers against every level, and prints side 1's shares.\n"
           "\n"
           "  --duels N  duels per pair (default 100000)\n"
           "  --seed S   seed of the game's generator (default 20240601)\n"
           "  --json     print JSON instead of a table; the speed goes to standard error\n"
           "  --help     print this text\n";
}
