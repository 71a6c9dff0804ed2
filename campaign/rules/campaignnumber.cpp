/*
 * Parses, draws and derives campaign numbers. Drawn and daily numbers both pass through Mix and
 * NumberFrom, which bring 64 mixed bits into the permitted range; NumberSeed turns a number into
 * the generator's seed.
 */
#include "campaign/rules/campaignnumber.h"

#include "campaign/rules/kokka.h"
#include "platform/random.h"

#include <chrono>
#include <random>

namespace {

// SplitMix64's finaliser: every bit of the input stirs every bit of the output.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

constexpr std::uint64_t NumberCount = LastCampaignNumber - FirstCampaignNumber + 1;

std::uint32_t NumberFrom(std::uint64_t bits)
{
    // Bits of 0 give 1, 999,999,998 gives 999,999,999, and 999,999,999 wraps round to 1.
    return static_cast<std::uint32_t>(FirstCampaignNumber + bits % NumberCount);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era
    // 4, yoe 369, mp 10, doy 306 and doe 135080, so the result is 584388 + 135080 - 719468 = 0.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first: -1 belongs to era -1,
    // not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

TParsedNumber ParseCampaignNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty())
        return {TNumberEntry::Empty, 0};
    std::uint64_t value = 0;
    bool tooLarge = false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return {TNumberEntry::NotDigits, 0};
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Capping the value here also keeps a very long run of digits from overflowing.
        if (value > LastCampaignNumber) {
            tooLarge = true;
            value = LastCampaignNumber + 1; // keeps reading: a letter later still says "not digits"
        }
    }
    if (tooLarge || value < FirstCampaignNumber)
        return {TNumberEntry::OutOfRange, 0};
    return {TNumberEntry::Valid, static_cast<std::uint32_t>(value)};
}

// The number fills only the low 32 bits and Mix is reversible, so different numbers never share a
// seed.
std::uint64_t NumberSeed(std::uint32_t number) { return Mix(0x4b4f5256'00000000ULL ^ number); }

std::uint64_t NumberStartState(std::uint32_t number)
{
    const GameRandom generator(NumberSeed(number));
    return *generator.ExportState();
}

std::uint32_t DrawCampaignNumber()
{
    std::random_device entropy;
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::uint64_t bits = (std::uint64_t{entropy()} << 32) ^ entropy() ^ Mix(now);
    return NumberFrom(Mix(bits));
}

TDailyCampaign DailyCampaign(int year, int month, int day)
{
    // The fixed high half keeps these inputs apart from those of NumberSeed.
    const std::uint64_t bits = Mix(0x44415931'00000000ULL ^ static_cast<std::uint64_t>(DaysFromCivil(year, month, day)));
    return {NumberFrom(bits), static_cast<int>((bits >> 40) % KokkaCount)};
}

// 5 March 2024 becomes 20240305, so keys sort by date.
int DayKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
