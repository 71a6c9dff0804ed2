/*
 * Plays a seeded series of campaigns, sums up how they ended and writes the totals as text or
 * JSON. The parsed options travel inside the result, so both writers can name the setup and work
 * out shares without further input. RunCampaigns derives a separate seed for each campaign and
 * keeps the turn counts for the median. The shares and their intervals are computed while writing,
 * from the stored counts.
 */
#include "tools/balance/campaignrun.h"

#include "tools/balance/arguments.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// The run stores one int per campaign for the median, so this also bounds memory: about 400 MB at
// the limit with four-byte ints.
constexpr std::int64_t MaxCampaigns = 100'000'000;

// The position in this array is the nation's number in TCampaignSetup. The parser maps key to
// index and the writers index to key, so the order must match that numbering.
constexpr const char* NationKeys[] = {"wei", "wu", "shu"};

// Scrambles a number so that neighbouring inputs give unrelated-looking outputs. Each step can be
// undone, so different inputs never share an output; the unsigned sums and products are meant to
// wrap.
std::uint64_t SplitMix64(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

const char* PlayerKey(TPlayerStyle style) { return style == TPlayerStyle::Guide ? "guide" : "computer"; }

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Percent(const TShare& share)
{
    return Fixed(100 * share.Value, 1) + " % (95 %: " + Fixed(100 * share.Low, 1) + "–" + Fixed(100 * share.High, 1)
           + " %)";
}

} // namespace

// `part` must lie between 0 and `whole`. For 50 of 100 the result is 0.5 with about 0.404 to
// 0.596; for 0 of 100 it is 0 with about 0 to 0.037, so the interval keeps a width even when
// nothing was counted.
TShare ShareOf(std::int64_t part, std::int64_t whole)
{
    // Avoids a division by zero; an empty run has a share and bounds of 0.
    if (whole <= 0)
        return {};
    const double n = double(whole), p = double(part) / n, z = 1.959963984540054;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    // Rounding could put a bound slightly outside 0 to 1 or on the wrong side of `p`; the clamps
    // keep Low <= Value <= High.
    return {p, std::clamp(centre - half, 0.0, p), std::clamp(centre + half, p, 1.0)};
}

std::uint64_t CampaignSeed(std::uint64_t seed, std::int64_t index)
{
    // The run's seed is mixed before the index goes in. With a plain seed ^ index, seed 4 at index
    // 1 and seed 5 at index 0 would both give 5 and replay the same campaign. Within one run,
    // different indices give different seeds.
    return SplitMix64(SplitMix64(seed) ^ std::uint64_t(index));
}

std::optional<TCampaignRunOptions> ParseCampaignOptions(std::span<const std::string> args, std::string& error)
{
    TCampaignRunOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        TArgument argument = SplitArgument(args[i]);
        const std::string& name = argument.Name;
        std::optional<std::string>& value = argument.Value;
        // Flags are handled before TakeValue, which would otherwise swallow the next argument as
        // their value.
        if (name == "--json" || name == "--help") {
            if (value) {
                error = name + " takes no value";
                return std::nullopt;
            }
            (name == "--json" ? options.Json : options.Help) = true;
            continue;
        }
        // Unknown names are refused before a value is sought, so a mistyped last argument is
        // reported as unknown and not as lacking a value.
        if (name != "--nation" && name != "--difficulty" && name != "--player" && name != "--campaigns"
            && name != "--seed") {
            error = "unknown argument '" + args[i] + "'";
            return std::nullopt;
        }
        if (!TakeValue(args, i, argument, error))
            return std::nullopt;
        if (name == "--nation") {
            const auto* key = std::find(std::begin(NationKeys), std::end(NationKeys), *value);
            if (key == std::end(NationKeys)) {
                error = "--nation is 'wei', 'wu' or 'shu', not '" + *value + "'";
                return std::nullopt;
            }
            options.Setup.Nation = int(key - std::begin(NationKeys));
        } else if (name == "--difficulty") {
            const auto difficulty = DifficultyFromKey(*value);
            if (!difficulty) {
                error = "--difficulty is 'easy', 'normal' or 'hard', not '" + *value + "'";
                return std::nullopt;
            }
            options.Setup.Difficulty = *difficulty;
        } else if (name == "--player") {
            if (*value != "computer" && *value != "guide") {
                error = "--player is 'computer' or 'guide', not '" + *value + "'";
                return std::nullopt;
            }
            options.Setup.Player = *value == "guide" ? TPlayerStyle::Guide : TPlayerStyle::Computer;
        } else {
            // Only --campaigns and --seed get this far, so one flag tells them apart.
            const bool campaigns = name == "--campaigns";
            // Zero is a valid seed but not a valid number of campaigns. ParseWhole writes its
            // target on Ok alone.
            const TNumberCheck check =
                campaigns ? ParseWhole(*value, std::int64_t{1}, MaxCampaigns, options.Campaigns)
                          : ParseWhole(*value, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), options.Seed);
            if (check != TNumberCheck::Ok) {
                // "--campaigns 0" is told that a positive whole number is needed, "--campaigns
                // 100000001" that the most is 100000000.
                error = name + (check == TNumberCheck::TooLarge
                                    ? " may be at most " + (campaigns ? std::to_string(MaxCampaigns)
                                                                      : std::to_string(std::numeric_limits<std::uint64_t>::max()))
                                    : (campaigns ? " needs a positive whole number, not '" : " needs a whole number, not '")
                                          + *value + "'");
                return std::nullopt;
            }
        }
    }
    return options;
}

std::string CampaignUsage()
{
    return "Usage: korvantis-balance campaigns [--nation wei|wu|shu] [--difficulty easy|normal|hard]\n"
           "                                   [--player computer|guide] [--campaigns N] [--seed S] [--json]\n"
           "\n"
           "Plays whole seeded campaigns by the game's rules, without windows, and prints how\n"
           "often the player's nation unified the land or fell, with 95 % intervals, the median\n"
           "turns and the player's battles per campaign.\n"
           "\n"
           "  --nation      the player's nation (default wei)\n"
           "  --difficulty  how the computer decides 布陣 or 出陣 against the player (default normal)\n"
           "  --player      how the player decides 布陣 or 出陣: 'computer' (default), by the\n"
           "                computer's own rule, or 'guide', by the guide's best choice; targets,\n"
           "                generals and sortie order are always chosen as the computer does\n"
           "  --campaigns N campaigns to play (default 2000)\n"
           "  --seed S      seed of the run (default 20240601)\n"
           "  --json        print JSON instead of text\n"
           "  --help        print this text\n";
}

TCampaignRunResult RunCampaigns(const TCampaignRunOptions& options, const std::function<void(std::int64_t)>& afterCampaign)
{
    TCampaignRunResult result;
    result.Options = options;
    std::vector<int> turns;
    // Reserves for at most a million campaigns up front; a longer run lets the vector grow as it
    // goes.
    turns.reserve(std::size_t(std::min<std::int64_t>(options.Campaigns, 1'000'000)));
    std::int64_t battles = 0;
    // Processor time, not elapsed time. It is read again before the sort, so the statistics below
    // do not count towards the speed.
    const std::clock_t start = std::clock();
    // One simulator serves the whole run, so its policies are built once.
    TCampaignSimulator simulator(options.Setup);
    for (std::int64_t i = 0; i < options.Campaigns; ++i) {
        const TCampaignResult campaign = simulator.Play(CampaignSeed(options.Seed, i));
        // The flags add 0 or 1. A campaign cannot end both unified and fallen, so the three
        // counters sum to the campaigns played.
        result.Unified += campaign.Unified;
        result.Fallen += campaign.Fallen;
        result.Undecided += !campaign.Unified && !campaign.Fallen;
        battles += campaign.Battles;
        turns.push_back(campaign.Turns);
        if (afterCampaign)
            afterCampaign(i + 1);
    }
    result.CpuSeconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    std::sort(turns.begin(), turns.end());
    // An odd count takes the middle value, an even one the mean of the middle two: 10, 12, 15, 20
    // gives 13.5, where the division by 2.0 keeps the half. With no campaigns the median stays 0.
    if (!turns.empty()) {
        const std::size_t mid = turns.size() / 2;
        result.MedianTurns = turns.size() % 2 ? turns[mid] : (turns[mid - 1] + turns[mid]) / 2.0;
    }
    result.AverageBattles = double(battles) / double(std::max<std::int64_t>(options.Campaigns, 1));
    return result;
}

void WriteCampaignReport(std::ostream& out, const TCampaignRunResult& r)
{
    const TCampaignRunOptions& o = r.Options;
    // Undecided campaigns stay in the denominator, so the two shares need not add up to 100 %.
    const std::int64_t n = o.Campaigns;
    out << "Nation " << NationKeys[o.Setup.Nation] << ", difficulty " << DifficultyKey(o.Setup.Difficulty)
        << ", player " << PlayerKey(o.Setup.Player) << ", " << n << " campaigns, seed " << o.Seed << "\n"
        << "Unified:   " << Percent(ShareOf(r.Unified, n)) << "\n"
        << "Fallen:    " << Percent(ShareOf(r.Fallen, n)) << "\n";
    if (r.Undecided)
        out << "Undecided: " << r.Undecided << " (still running after " << o.Setup.MaxTurns << " turns)\n";
    out << "Median turns: " << Fixed(r.MedianTurns, 1) << ", the player's battles per campaign: "
        << Fixed(r.AverageBattles, 1) << "\n"
        << CampaignSpeedLine(r) << "\n";
}

std::string CampaignSpeedLine(const TCampaignRunResult& r)
{
    // A very short run can measure as 0 seconds; the speed is then given as 0 instead of dividing
    // by it. 2000 campaigns in 4 CPU-seconds make 500.0.
    const double speed = r.CpuSeconds > 0 ? double(r.Options.Campaigns) / r.CpuSeconds : 0.0;
    return "Speed: " + Fixed(speed, 1) + " campaigns per CPU-second (" + Fixed(r.CpuSeconds, 2) + " CPU-s)";
}

void WriteCampaignJson(std::ostream& out, const TCampaignRunResult& r)
{
    const TCampaignRunOptions& o = r.Options;
    // Ends its line with a comma, so another member has to follow each call; "undecided" does so
    // after the last one.
    const auto share = [&](const char* name, std::int64_t part) {
        const TShare s = ShareOf(part, o.Campaigns);
        out << "  \"" << name << "\": {\"count\": " << part << ", \"share\": " << Fixed(s.Value, 5)
            << ", \"low95\": " << Fixed(s.Low, 5) << ", \"high95\": " << Fixed(s.High, 5) << "},\n";
    };
    out << "{\n  \"nation\": \"" << NationKeys[o.Setup.Nation] << "\",\n  \"difficulty\": \""
        << DifficultyKey(o.Setup.Difficulty) << "\",\n  \"player\": \"" << PlayerKey(o.Setup.Player)
        << "\",\n  \"campaigns\": " << o.Campaigns << ",\n  \"seed\": " << o.Seed << ",\n";
    share("unified", r.Unified);
    share("fallen", r.Fallen);
    out << "  \"undecided\": " << r.Undecided << ",\n  \"medianTurns\": " << Fixed(r.MedianTurns, 1)
        << ",\n  \"battlesPerCampaign\": " << Fixed(r.AverageBattles, 3) << "\n}\n";
}
