/*
 * Checks campaign numbers, daily campaigns, the result kept for a day, and the replay file. The
 * replay tests start from SampleReplay, change either its fields before encoding or its bytes
 * afterwards, and look at what Decode makes of the result; byte changes meant to get past the
 * checksum go through Reseal first. Some tests share the global generator behind Rng(), so they
 * seed it or clear its script before relying on it. The last test carries the replay data through
 * the autosave's own encoder instead.
 */
#include "campaign/rules/campaign.h"
#include "campaign/rules/campaignnumber.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/records.h"
#include "campaign/rules/replayformat.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Eight magic bytes, a two-byte version at 8 and a four-byte body size at 10; the body starts at
// 14.
constexpr std::size_t HeaderSize = 14;

// Rewrites body size and checksum after a change, so that a refusal comes from the changed field
// and not from the seal. The size must go in first because the checksum covers the header too.
void Reseal(Bytes& file)
{
    // Below 18 bytes there is no room for header and checksum, and the subtraction below would
    // wrap round.
    if (file.size() < HeaderSize + 4)
        return;
    // Stored lowest byte first: a 300-byte file has a body of 282, or 0x11A, written as 1A 01 00
    // 00.
    const auto body = static_cast<std::uint32_t>(file.size() - HeaderSize - 4);
    for (int i = 0; i < 4; ++i)
        file[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(body >> (8 * i));
    const std::uint32_t crc = Crc32(std::span(file).first(file.size() - 4));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// A replay the reader accepts, from which the spoiled ones are made. It holds one nation decision
// and four more per turn, so 3 turns give 13: index 0 is the nation, 1 to 4 are target, generals,
// sortie and deploy of the first turn. Later tests change decisions by these indexes. Start state
// and first decision must agree with Number and Nation, or the reader refuses it.
TReplay SampleReplay(int turns = 3)
{
    TReplay r;
    r.GameVersion = "0.9";
    r.EndedAt = 1'766'000'000;
    r.Number = 123456789;
    r.StartState = NumberStartState(r.Number);
    r.Nation = 2;
    r.Day = 20261218;
    r.Outcome = TReplayOutcome::Fallen;
    r.Turns = turns;
    r.Decisions = {{TDecisionKind::Nation, {2}}};
    for (int t = 0; t < turns; ++t) {
        r.Decisions.push_back({TDecisionKind::Target, {t % 2}});
        r.Decisions.push_back({TDecisionKind::Generals, {3, 0, 1}});
        r.Decisions.push_back({TDecisionKind::Sortie, {1}});
        r.Decisions.push_back({TDecisionKind::Deploy, {t % 2}});
    }
    return r;
}

DecodedReplay Decode(const Bytes& file) { return DecodeReplay(std::span(file)); }

} // namespace

// What the player types in 番号で創業: digits only, 1 to 999,999,999.
TEST(CampaignNumberTest, EntriesAreReadOrRefusedWithTheirReason)
{
    // Value decides, not length: a long run of zeros may end in a valid 7, while a long run of
    // nines must not wrap round into the range. A stray character outweighs size, so 99999999999x
    // is NotDigits and not OutOfRange.
    const struct {
        const char* Text;
        TNumberEntry Result;
        std::uint32_t Number;
    } cases[] = {
        {"1", TNumberEntry::Valid, 1},
        {"999999999", TNumberEntry::Valid, 999'999'999},
        {"  42 ", TNumberEntry::Valid, 42},
        {"000000000000007", TNumberEntry::Valid, 7},
        {"", TNumberEntry::Empty, 0},
        {"   ", TNumberEntry::Empty, 0},
        {"0", TNumberEntry::OutOfRange, 0},
        {"000", TNumberEntry::OutOfRange, 0},
        {"1000000000", TNumberEntry::OutOfRange, 0},
        {"99999999999999999999999999", TNumberEntry::OutOfRange, 0},
        {"-5", TNumberEntry::NotDigits, 0},
        {"+5", TNumberEntry::NotDigits, 0},
        {"12a", TNumberEntry::NotDigits, 0},
        {"1 2", TNumberEntry::NotDigits, 0},
        {"1.5", TNumberEntry::NotDigits, 0},
        {"0x10", TNumberEntry::NotDigits, 0},
        {"99999999999x", TNumberEntry::NotDigits, 0},
        {"\xef\xbc\x91", TNumberEntry::NotDigits, 0}, // full-width 1: the window turns it into ASCII first
    };
    for (const auto& c : cases) {
        const TParsedNumber parsed = ParseCampaignNumber(c.Text);
        EXPECT_EQ(parsed.Result, c.Result) << '"' << c.Text << '"';
        EXPECT_EQ(parsed.Number, c.Number) << '"' << c.Text << '"';
    }
}

// The same number gives the same draws with every compiler and system: the
// draws are held to fixed values, which a Windows build must reproduce.
TEST(CampaignNumberTest, ANumberSeedsTheSameDrawsEverywhere)
{
    GameRandom generator(NumberSeed(123456789));
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(generator.Draw(100));
    EXPECT_EQ(draws, (std::vector<int>{95, 56, 64, 73, 73, 37, 48, 29}));
    // The start state of a number is the generator's position right after seeding, before the
    // first draw.
    EXPECT_EQ(NumberStartState(5), *GameRandom(NumberSeed(5)).ExportState());
    EXPECT_NE(NumberStartState(5), NumberStartState(6));
}

TEST(CampaignNumberTest, DrawnNumbersAreInRangeAndLeaveTheGeneratorAlone)
{
    Rng().Seed(77);
    const std::uint64_t before = *Rng().ExportState();
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::uint32_t n = DrawCampaignNumber();
        EXPECT_GE(n, FirstCampaignNumber);
        EXPECT_LE(n, LastCampaignNumber);
        seen.insert(n);
    }
    // Repeats are allowed but rare: 200 even draws from about a billion hold 19,900 pairs, a
    // chance near 1 in 50,000 for even one repeat.
    EXPECT_GT(seen.size(), 190u);
    EXPECT_EQ(*Rng().ExportState(), before);
}

// A campaign begun with a number starts the generator from that number,
// whatever it drew before; its decisions begin with the nation.
TEST(CampaignNumberTest, BeginSeedsFromTheNumber)
{
    TCampaign a;
    Rng().Seed(1);
    a.Begin(1, 4711);
    const int first = Random(1000);
    TCampaign b;
    // Another seed and one spent draw put the generator elsewhere, so the equal draw after Begin
    // must come from the number.
    Rng().Seed(2);
    Random(10);
    b.Begin(1, 4711);
    EXPECT_EQ(Random(1000), first);
    EXPECT_EQ(b.Number, 4711u);
    EXPECT_TRUE(b.StartKnown);
    EXPECT_EQ(b.StartState, NumberStartState(4711));
    EXPECT_EQ(b.Played, (std::vector<TDecision>{{TDecisionKind::Nation, {1}}}));
    // A replay of a campaign without a number gives the position itself.
    TCampaign c;
    c.Begin(0, 0, std::uint64_t{0x1234});
    EXPECT_EQ(c.Number, 0u);
    EXPECT_EQ(c.StartState, 0x1234u);
}

TEST(DailyCampaignTest, OneNumberAndNationADay)
{
    EXPECT_EQ(DailyCampaign(2026, 12, 18), (TDailyCampaign{755188443, 0}));
    EXPECT_EQ(DailyCampaign(2000, 2, 29), (TDailyCampaign{488353323, 1}));
    std::set<std::uint32_t> numbers;
    std::set<int> nations;
    // The seven months with 31 days give 217 dates, each of which must have its own number. The
    // repeated call shows that asking twice does not shift the result.
    for (int day = 1; day <= 31; ++day)
        for (int month : {1, 3, 5, 7, 8, 10, 12}) {
            const TDailyCampaign d = DailyCampaign(2027, month, day);
            EXPECT_EQ(d, DailyCampaign(2027, month, day));
            EXPECT_GE(d.Number, FirstCampaignNumber);
            EXPECT_LE(d.Number, LastCampaignNumber);
            numbers.insert(d.Number);
            nations.insert(d.Nation);
        }
    EXPECT_EQ(numbers.size(), 31u * 7u);
    EXPECT_EQ(nations, (std::set<int>{0, 1, 2}));
    // The day after the last of a month is the first of the next.
    EXPECT_NE(DailyCampaign(2027, 2, 28), DailyCampaign(2027, 3, 1));
    EXPECT_EQ(DayKey(2027, 3, 1), 20270301);
}

TEST(DailyCampaignTest, TheBestResultOfADayStays)
{
    // A day's result is one signed number: positive for a unification in that many turns, negative
    // for a campaign without one, 0 for nothing yet. A unification beats the other kind at any
    // length, so -7 gives way to 30. Among unifications fewer turns win, 10 over 12; among the
    // rest more turns win, -9 over -7.
    const struct {
        int Kept;
        bool Unified;
        int Turns;
        int Expected;
    } cases[] = {
        {0, true, 12, 12},  {0, false, 7, -7},  {12, true, 10, 10}, {10, true, 12, 10},
        {-7, true, 30, 30}, {12, false, 3, 12}, {-7, false, 9, -9}, {-9, false, 7, -9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BetterDayResult(c.Kept, c.Unified, c.Turns), c.Expected) << c.Kept << ' ' << c.Turns;
}

TEST(ReplayFormatTest, AReplayReadsBackAsWritten)
{
    // 40 turns make 161 decisions, so the file must stay below 64 + 6 * 161 = 1030 bytes.
    const TReplay replay = SampleReplay(40);
    const Bytes file = EncodeReplay(replay);
    const DecodedReplay read = Decode(file);
    ASSERT_TRUE(read.Replay) << read.Detail;
    EXPECT_EQ(*read.Replay, replay);
    // Small: a few bytes a decision.
    EXPECT_LT(file.size(), 64 + 6 * replay.Decisions.size());
}

TEST(ReplayFormatTest, DamagedOtherAndInconsistentFilesAreRefused)
{
    using Change = std::function<void(Bytes&)>;
    // These rows change encoded bytes. Where Reseal is left out, size or checksum no longer fits,
    // yet a wrong magic and an oversized file must still be reported as such and not as damage.
    // The version rows are resealed to leave the version as the one thing wrong.
    const struct {
        const char* Name;
        Change Damage;
        ReplayFault Fault;
    } cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }, ReplayFault::NotAReplay},
        {"another file", [](Bytes& f) { f[4] = 'S'; }, ReplayFault::NotAReplay},
        {"cut short", [](Bytes& f) { f.resize(f.size() - 3); }, ReplayFault::Damaged},
        {"one bit changed", [](Bytes& f) { f[40] ^= 0x04; }, ReplayFault::Damaged},
        {"a byte more", [](Bytes& f) { f.push_back(0); }, ReplayFault::Damaged},
        {"a later version", [](Bytes& f) { f[8] = 2; Reseal(f); }, ReplayFault::OtherVersion},
        {"version 0", [](Bytes& f) { f[8] = 0; Reseal(f); }, ReplayFault::OtherVersion},
        {"too large", [](Bytes& f) { f.resize(MaxReplayBytes + 1); }, ReplayFault::TooLarge},
        {"a huge decision count", [](Bytes& f) {
             // The count sits after version text, time, number, state, three bytes, day and turns.
             const std::size_t at = HeaderSize + 1 + 3 + 8 + 4 + 8 + 3 + 4 + 4;
             // The count becomes 4,294,967,295 under a fitting checksum, so the reader has to
             // refuse the count itself.
             for (std::size_t i = 0; i < 4; ++i)
                 f[at + i] = 0xFF;
             Reseal(f);
         }, ReplayFault::Damaged},
    };
    for (const auto& c : cases) {
        Bytes file = EncodeReplay(SampleReplay());
        c.Damage(file);
        const DecodedReplay read = Decode(file);
        EXPECT_FALSE(read.Replay) << c.Name;
        EXPECT_EQ(read.Fault, c.Fault) << c.Name << ": " << read.Detail;
    }

    // Whole files whose fields cannot belong to one campaign.
    const struct {
        // Changed before encoding, so size and checksum fit and the refusal must come from the
        // content. Some rows break two rules, such as a number out of range that no longer matches
        // its start either, so the loop asks for some fault and not a particular one.
        const char* Name;
        std::function<void(TReplay&)> Change;
    } wrong[] = {
        {"another nation first", [](TReplay& r) { r.Decisions.front().Values = {1}; }},
        {"no nation first", [](TReplay& r) { r.Decisions.erase(r.Decisions.begin()); }},
        {"a number that is not the start", [](TReplay& r) { r.Number += 1; }},
        {"a number out of range", [](TReplay& r) { r.Number = LastCampaignNumber + 1; }},
        {"no turns", [](TReplay& r) { r.Turns = 0; }},
        {"more turns than decisions", [](TReplay& r) { r.Turns = 50; }},
        {"no such nation", [](TReplay& r) { r.Nation = 3; }},
        {"a difficulty", [](TReplay& r) { r.Difficulty = 1; }},
        {"no such outcome", [](TReplay& r) { r.Outcome = static_cast<TReplayOutcome>(2); }},
        {"no such day", [](TReplay& r) { r.Day = 5; }},
        {"a target beyond the nations", [](TReplay& r) { r.Decisions[1].Values = {3}; }},
        {"a deploy of 2", [](TReplay& r) { r.Decisions[4].Values = {2}; }},
        {"a sortie of two rows", [](TReplay& r) { r.Decisions[3].Values = {1, 2}; }},
    };
    for (const auto& c : wrong) {
        TReplay replay = SampleReplay();
        c.Change(replay);
        const DecodedReplay read = Decode(EncodeReplay(replay));
        EXPECT_FALSE(read.Replay) << c.Name;
        EXPECT_NE(read.Fault, ReplayFault::None) << c.Name;
    }
}

// Mutated, cut and padded files: every one is refused or read whole, and
// none takes long. KORVANTIS_FUZZ_MUTATIONS sets how many (default 3000).
TEST(ReplayFormatTest, FuzzedFilesNeverCrashOrHang)
{
    const char* env = std::getenv("KORVANTIS_FUZZ_MUTATIONS");
    const int rounds = env ? std::atoi(env) : 3000;
    const Bytes original = EncodeReplay(SampleReplay(30));
    // The fixed seed makes the same sequence of files on each run, so a failing round can be
    // repeated.
    GameRandom dice(2024);
    int read = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        Bytes file = original;
        const int kind = dice.Draw(6);
        const int changes = 1 + dice.Draw(8);
        // A cut at position 0 leaves no byte to pick, which ends the loop early.
        for (int i = 0; i < changes && !file.empty(); ++i) {
            const auto at = static_cast<std::size_t>(dice.Draw(static_cast<int>(file.size())));
            switch (kind) {
            case 0: file[at] ^= static_cast<std::uint8_t>(1 << dice.Draw(8)); break;
            case 1: file[at] = static_cast<std::uint8_t>(dice.Draw(256)); break;
            case 2: file.resize(at); break;
            case 3: file.insert(file.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(dice.Draw(256))); break;
            case 4: file[at] = 0xFF; break; // counts at their largest
            default: file.erase(file.begin() + static_cast<std::ptrdiff_t>(at)); break;
            }
        }
        // Half of them with size and checksum put right, so that the body's
        // own checks are reached.
        if (dice.Draw(2) == 0)
            Reseal(file);
        const DecodedReplay decoded = Decode(file);
        if (decoded.Replay) {
            ++read;
            // An accepted file must encode to the very same bytes, so that no two files stand for
            // one replay.
            EXPECT_EQ(EncodeReplay(*decoded.Replay), file) << "round " << round;
        } else {
            EXPECT_NE(decoded.Fault, ReplayFault::None);
        }
    }
    EXPECT_LT(read, rounds);
    // A file of the largest size allowed whose counts claim the most.
    Bytes huge(MaxReplayBytes, 0xFF);
    // Magic, version 1 and a fitting seal carry this file past the header checks, so its body of
    // 0xFF bytes reaches the field reader.
    std::copy(original.begin(), original.begin() + 8, huge.begin());
    huge[8] = 1;
    huge[9] = 0;
    Reseal(huge);
    EXPECT_FALSE(Decode(huge).Replay);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 120.0) << "the reader takes too long";
}

// The autosave keeps the campaign's number, day, start and decisions.
TEST(ReplayFormatTest, TheAutosaveKeepsTheReplaySoFar)
{
    // CaptureCampaign returns nothing while scripted numbers wait, so leftovers from another test
    // must go first.
    Rng().ClearScript();
    TCampaign game;
    game.Begin(0, 99);
    game.Day = 20270101;
    game.Played.push_back({TDecisionKind::Target, {2}});
    game.Played.push_back({TDecisionKind::Generals, {4, 1}});
    const std::optional<SavedCampaign> saved = CaptureCampaign(game);
    ASSERT_TRUE(saved);
    const DecodedCampaign read = DecodeCampaign(EncodeCampaign(*saved));
    ASSERT_TRUE(read.Campaign) << read.Detail;
    EXPECT_EQ(*read.Campaign, *saved);
    TCampaign resumed;
    RestoreCampaign(resumed, *read.Campaign);
    EXPECT_EQ(resumed.Number, 99u);
    EXPECT_EQ(resumed.Day, 20270101u);
    EXPECT_EQ(resumed.StartState, NumberStartState(99));
    EXPECT_EQ(resumed.Played, game.Played);
    // A start that is not the number's is refused.
    SavedCampaign wrong = *saved;
    // The changed campaign is encoded anew and so has a fitting checksum, which leaves the
    // mismatch with number 99 as the reason for refusal.
    wrong.StartState ^= 1;
    EXPECT_EQ(DecodeCampaign(EncodeCampaign(wrong)).Fault, SaveFault::Impossible);
}
