#include "tools/balance/options.h"

#include <charconv>

namespace {

// Keeps the total over all pairs far from overflow; a day's run is far less.
constexpr std::int64_t MaxDuels = 1'000'000'000'000;

// Digits only, nothing after them, and greater than zero.
template <typename T>
bool ParsePositive(const std::string& text, T& value)
{
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, parsed);
    if (status != std::errc() || stop != end || parsed <= 0)
        return false;
    value = parsed;
    return true;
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
        const bool ok = name == "--duels" ? ParsePositive(*value, options.Duels) : ParsePositive(*value, options.Seed);
        if (!ok) {
            error = name + " needs a positive whole number, not '" + *value + "'";
            return std::nullopt;
        }
        if (options.Duels > MaxDuels) {
            error = "--duels may be at most " + std::to_string(MaxDuels);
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
