/*
 * Checks the campaign's save file: what is captured, which files are refused and why, and whether
 * a restored game can go on. Tests set up the global Game() and Rng(), move the game forward with
 * PlayByHand and take a SavedCampaign with Captured; its fields or its encoded bytes are then
 * changed and handed to Decode. Faults of form are told apart from ImpossibleState, which judges
 * the content. Accepted campaigns go through RestoreCampaign and ExpectSoundCampaign, which plays
 * moves on the live nations and so must come after comparisons with the saved state.
 */
#include "campaign/rules/crc32.h"
#include "campaign/rules/roster.h"
#include "campaign/rules/savegame.h"
#include "campaign/rules/savegameformat.h"
#include "platform/random.h"

#include "campaign_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t HeaderSize = 14; // magic, version, body size

// Puts the body size and the checksum right again after a change, so that
// the checks behind the checksum get to see the change.
void Reseal(Bytes& file)
{
    // A file under 18 bytes cannot hold header and checksum, and its body size would wrap round;
    // it is left alone.
    if (file.size() < HeaderSize + 4)
        return;
    const auto body = static_cast<std::uint32_t>(file.size() - HeaderSize - 4);
    for (int i = 0; i < 4; ++i)
        file[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(body >> (8 * i));
    const std::uint32_t crc = Crc32(std::span(file).first(file.size() - 4));
    for (int i = 0; i < 4; ++i)
        file[file.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// The numeric fields of an encoded campaign: offset and width.
std::vector<std::pair<std::size_t, int>> FieldsOf(const SavedCampaign& saved)
{
    // Version and body size, then the first two body fields. The magic, the fields after the
    // nations and the checksum are not listed.
    std::vector<std::pair<std::size_t, int>> fields{{8, 2}, {10, 4}, {14, 1}, {15, 8}};
    std::size_t at = 23;
    // The nations vary in length, so the offsets hold only for the file this very campaign encodes
    // to. The first nation has its land at 23, its fall flag at 27, its slot count at 28 and its
    // taken flags from 29.
    for (const SavedNation& nation : saved.Nations) {
        fields.insert(fields.end(), {{at, 4}, {at + 4, 1}, {at + 5, 1}});
        at += 6;
        for (int s = 0; s < MeiboSize; ++s)
            fields.emplace_back(at++, 1);
        // The count of generals, then six bytes for each. A nation with 10 generals takes 6 +
        // MeiboSize + 1 + 60 bytes.
        fields.emplace_back(at++, 1);
        for (std::size_t g = 0; g < nation.Bushou.size(); ++g, at += 6)
            fields.insert(fields.end(), {{at, 1}, {at + 1, 1}, {at + 2, 4}});
    }
    return fields;
}

DecodedCampaign Decode(const Bytes& file) { return DecodeCampaign(std::span(file)); }

// Gives each test new nations in the global game, a generator at a fixed seed without a script,
// and nation 1 as the player. Some tests call SetUp again in a loop to start each case afresh.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rng().ClearScript();
        Rng().Seed(11);
        Game().FreeKokka();
        Game().CreateKokka();
        Game().PlayerKokka = 1;
    }
    // Game and generator outlive the fixture, so nations or scripted numbers left here would reach
    // the next test.
    void TearDown() override
    {
        Game().FreeKokka();
        Rng().ClearScript();
    }

    // A history the battles could have written: recruitment, a capture, a
    // death, and with `shuFalls` the death of 蜀's ruler, whose land passes to 魏.
    static void PlayByHand(int turns, bool shuFalls)
    {
        for (int t = 0; t < turns; ++t)
            for (auto& nation : Game().Kokka) {
                std::string name;
                std::int32_t shouki = 0;
                if (!nation->IsFallen())
                    nation->Recruit(name, shouki, false);
            }
        // The local keeps hold of the card while it changes sides. Land moves one for one, because
        // a state whose total differs from TotalCountry is refused.
        const CardPtr captured = Game().Kokka[1]->GetBushou(2);
        Game().Kokka[0]->AppendBushou(captured);
        Game().Kokka[1]->RemoveBushou(captured);
        Game().Kokka[0]->Country += 1;
        Game().Kokka[1]->Country -= 1;
        Game().Kokka[2]->RemoveBushou(Game().Kokka[2]->GetBushou(1));
        if (shuFalls) {
            // Index 0 is the ruler. The land is handed over before it is set to 0, and the fall is
            // marked as announced: a fallen nation with land, or without that mark, counts as
            // impossible.
            Game().Kokka[2]->RemoveBushou(Game().Kokka[2]->GetBushou(0));
            Game().Kokka[0]->Country += Game().Kokka[2]->Country;
            Game().Kokka[2]->Country = 0;
            Game().Kokka[2]->FallAnnounced = true;
        }
    }

    static SavedCampaign Captured()
    {
        // ASSERT cannot be used in a function that returns a value, so a failed capture is
        // recorded by EXPECT and an empty campaign is returned.
        std::optional<SavedCampaign> saved = CaptureCampaign(Game());
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(SavedCampaign{});
    }
};

// The live nations after a restore, checked through the nations' own
// operations rather than the file's checks.
void ExpectSoundCampaign(const char* when)
{
    SCOPED_TRACE(when);
    // One set for all nations, so a general who serves in two of them is found as well as one
    // listed twice.
    std::set<std::string> names;
    int territories = 0;
    int fallen = 0;
    for (int n = 0; n < KokkaCount; ++n) {
        const TKokka& nation = *Game().Kokka[n];
        ASSERT_LE(nation.Bushou.size(), 76u);
        for (const CardPtr& card : nation.Bushou) {
            EXPECT_TRUE(names.insert(card->Name).second) << card->Name << " serves twice";
            EXPECT_GE(card->Shouki, 1);
            EXPECT_LE(card->Shouki, 6);
            if (card->Kunshu) {
                EXPECT_EQ(card->Name, nation.KunshuName);
            }
        }
        EXPECT_GE(nation.Country, 0);
        territories += nation.Country;
        fallen += nation.IsFallen() ? 1 : 0;
        EXPECT_EQ(nation.IsFallen(), nation.FallAnnounced);
    }
    EXPECT_EQ(territories, TotalCountry);
    EXPECT_LE(fallen, 1);
    ASSERT_FALSE(Game().Kokka[Game().PlayerKokka]->IsFallen());

    // One turn's worth of the nations' own moves must run and end.
    for (int n = 0; n < KokkaCount; ++n) {
        TKokka& nation = *Game().Kokka[n];
        if (nation.IsFallen())
            continue;
        if (n != Game().PlayerKokka) {
            // A nation not led by the player must choose a standing nation other than itself and
            // field exactly as many generals as AttackSize asks for. A bad state could show here
            // as a short army or a pick that never ends.
            const int target = nation.ChooseTarget(Game().Kokka);
            ASSERT_NE(target, n);
            ASSERT_FALSE(Game().Kokka[target]->IsFallen());
            const int size = nation.AttackSize(*Game().Kokka[target]);
            Army army;
            nation.PickBushou(army, size);
            EXPECT_EQ(static_cast<int>(army.size()), size);
        }
        Army all;
        // Asking for everyone is the edge case: the pick must end with each general taken.
        nation.PickBushou(all, nation.BushouCount());
        EXPECT_EQ(all.size(), nation.Bushou.size());
        std::string name;
        std::int32_t shouki = 0;
        nation.Recruit(name, shouki, false);
    }
}

} // namespace

TEST(Crc32, MatchesTheCommonCheckValue)
{
    // The well-known check value of the common CRC-32 for these nine digits; empty input gives 0.
    const std::string text = "123456789";
    EXPECT_EQ(Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), 0xCBF43926u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(SaveGameRosters, EveryNameIsUniqueSoCardsCanBeTracedToTheirSlots)
{
    // The set drops repeats, so it ends up smaller than the total if two entries share a name, in
    // one nation or across them.
    std::set<std::string> names;
    std::size_t total = 0;
    for (int n = 0; n < KokkaCount; ++n)
        for (const RosterEntry& entry : NationData(n).Roster) {
            names.insert(entry.Name);
            ++total;
        }
    EXPECT_EQ(names.size(), total);
}

TEST_F(SaveGameTest, RoundTripRestoresEveryFieldAndTheSameDraws)
{
    struct Case {
        const char* Name;
        int Turns;
        bool ShuFalls;
        std::uint8_t Player;
    };
    // In the third case nation 2 has fallen, so the player must be another one: a fallen player
    // nation is refused.
    const Case cases[] = {{"fresh", 0, false, 0}, {"played", 4, false, 1}, {"蜀 fallen", 9, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Game().PlayerKokka = c.Player;
        if (c.Turns > 0)
            PlayByHand(c.Turns, c.ShuFalls);
        Game().CampaignTurns = c.Turns;
        Game().CampaignBattles = {c.Turns, 1, 2};
        Game().CampaignDuels = {3 * c.Turns, 4, 5};
        // Captured before the draws below, since the saved generator state must lead to just those
        // 20 numbers after the restore.
        const SavedCampaign before = Captured();
        EXPECT_EQ(before.Turns, c.Turns);
        EXPECT_EQ(before.Duels, (TTally{3 * c.Turns, 4, 5}));
        ASSERT_EQ(ImpossibleState(before), "");
        // The live cards as text, with a star for a ruler. This checks the restored cards
        // themselves, which comparing two SavedCampaign values would not.
        std::vector<std::vector<std::string>> names;
        for (const auto& nation : Game().Kokka) {
            names.emplace_back();
            for (const CardPtr& card : nation->Bushou)
                names.back().push_back(card->Name + "/" + std::to_string(card->Shouki) + (card->Kunshu ? "*" : ""));
        }
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i)
            draws.push_back(Random(40));

        const DecodedCampaign decoded = Decode(EncodeCampaign(before));
        ASSERT_TRUE(decoded.Campaign) << decoded.Detail;
        EXPECT_EQ(*decoded.Campaign, before);

        // Into different nations and a different generator.
        Game().FreeKokka();
        Game().CreateKokka();
        Game().PlayerKokka = static_cast<std::uint8_t>((c.Player + 1) % 3);
        Rng().Seed(999);
        // The restore must drop these waiting numbers; Captured would fail below if they stayed.
        Rng().Script({1, 2});
        Game().CampaignTurns = 77;
        Game().CampaignBattles = {7, 7, 7};
        Game().CampaignDuels = {};
        RestoreCampaign(Game(), *decoded.Campaign);
        // Compared before the next draws, because those move the generator away from the saved
        // state.
        EXPECT_EQ(Captured(), before);
        EXPECT_EQ(Game().PlayerKokka, c.Player);
        for (int n = 0; n < KokkaCount; ++n) {
            std::vector<std::string> now;
            for (const CardPtr& card : Game().Kokka[n]->Bushou)
                now.push_back(card->Name + "/" + std::to_string(card->Shouki) + (card->Kunshu ? "*" : ""));
            EXPECT_EQ(now, names[static_cast<std::size_t>(n)]) << "nation " << n;
            EXPECT_EQ(Game().Kokka[n]->IsFallen(), c.ShuFalls && n == 2);
        }
        std::vector<int> again;
        for (int i = 0; i < 20; ++i)
            again.push_back(Random(40));
        EXPECT_EQ(again, draws);
        // Restored once more to undo the 20 draws, now over nations that themselves came from a
        // restore.
        RestoreCampaign(Game(), *decoded.Campaign);
        ExpectSoundCampaign(c.Name);
    }
}

// Files of earlier versions end their body sooner: the first without turns,
// the second without the battles and duels, the third without the replay
// (number, start, decisions). They are read as before, with what they lack
// unknown or zero.
TEST_F(SaveGameTest, FilesOfEarlierVersionsAreStillRead)
{
    Game().PlayerKokka = 2;
    PlayByHand(3, false);
    Game().CampaignTurns = 3;
    Game().CampaignBattles = {2, 0, 1};
    Game().CampaignDuels = {7, 2, 6};
    const SavedCampaign now = Captured();
    // The Replay size below is 21 bytes, which holds only while there are no decisions.
    ASSERT_TRUE(now.Decisions.empty());
    // Number, day, start known, start state, and no decisions.
    constexpr std::size_t Checksum = 4, Replay = 4 + 4 + 1 + 8 + 4, Tallies = 24, Turns = 4;
    // Cut is what the version lacks at the end of the body: 4 + 24 + 21 = 49 bytes for version 1,
    // 45 for version 2 and 21 for version 3. Turns of -1 stand for unknown.
    const struct {
        std::uint8_t Version;
        std::size_t Cut; // bytes of the body the version lacks
        std::int32_t Turns;
        bool Tallies;
    } versions[] = {{1, Turns + Tallies + Replay, -1, false}, {2, Tallies + Replay, 3, false}, {3, Replay, 3, true}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.Version);
        Bytes file = EncodeCampaign(now);
        ASSERT_EQ(file[8], SaveFormatVersion);
        // The cut lies just before the four checksum bytes: for version 3 the 25th to the 5th byte
        // from the end go, and the checksum moves up.
        file.erase(file.end() - static_cast<std::ptrdiff_t>(Checksum + v.Cut), file.end() - static_cast<std::ptrdiff_t>(Checksum));
        file[8] = v.Version;
        Reseal(file);
        const DecodedCampaign old = Decode(file);
        ASSERT_TRUE(old.Campaign) << old.Detail;
        // Apart from turns and tallies an old file must read like the current one, so the replay
        // fields it lacks have to come out as they are in this game, which was never begun with a
        // number.
        SavedCampaign expected = now;
        expected.Turns = v.Turns;
        if (!v.Tallies) {
            expected.Battles = {};
            expected.Duels = {};
        }
        EXPECT_EQ(*old.Campaign, expected);
        // An earlier layout under the current version number is refused.
        file[8] = static_cast<std::uint8_t>(SaveFormatVersion);
        Reseal(file);
        EXPECT_EQ(Decode(file).Fault, SaveFault::Malformed);
    }
    // Counts that no campaign can have are refused: turns, then each tally.
    const auto patched = [&](std::size_t fromEnd, std::int32_t value) {
        // Overwrites one four-byte count, found by its distance from the end because the nations
        // before it vary in length, and returns the fault of the resealed file.
        Bytes bytes = EncodeCampaign(now);
        for (std::size_t i = 0; i < 4; ++i)
            bytes[bytes.size() - fromEnd + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        Reseal(bytes);
        return Decode(bytes).Fault;
    };
    // -1 is what a version 1 file yields for its missing turns, but a current file may not carry
    // it.
    for (const std::int32_t turns : {-1, MaxSavedTurns + 1})
        EXPECT_NE(patched(Checksum + Replay + Tallies + Turns, turns), SaveFault::None) << turns;
    for (std::size_t count = 0; count < 6; ++count) {
        // The six tallies lie from 49 down to 29 bytes before the end. The accepted 5 shows that
        // the refusals beside it come from the value and not from a misplaced write.
        const std::size_t fromEnd = Checksum + Replay + Tallies - 4 * count;
        EXPECT_EQ(patched(fromEnd, 5), SaveFault::None) << count;
        EXPECT_NE(patched(fromEnd, -1), SaveFault::None) << count;
        EXPECT_NE(patched(fromEnd, MaxSavedFights + 1), SaveFault::None) << count;
    }
}

TEST_F(SaveGameTest, NoStateWhileScriptedNumbersWait)
{
    // One waiting number is enough for the capture to give nothing. Clearing the script brings it
    // back, and freeing the nations takes it away again.
    Rng().Script({0});
    EXPECT_FALSE(CaptureCampaign(Game()));
    Rng().ClearScript();
    EXPECT_TRUE(CaptureCampaign(Game()));
    Game().FreeKokka();
    EXPECT_FALSE(CaptureCampaign(Game()));
}

TEST_F(SaveGameTest, ImpossibleStatesAreRefused)
{
    PlayByHand(6, true); // 蜀 has fallen, 魏 holds 12, 呉 3
    const SavedCampaign valid = Captured();
    ASSERT_EQ(ImpossibleState(valid), "");

    using Change = std::function<void(SavedCampaign&)>;
    const auto wei = [](SavedCampaign& s) -> SavedNation& { return s.Nations[0]; };
    const auto wu = [](SavedCampaign& s) -> SavedNation& { return s.Nations[1]; };
    const auto shu = [](SavedCampaign& s) -> SavedNation& { return s.Nations[2]; };
    // Rows adjust a second field where a simpler check would otherwise do the work. Land of 16 and
    // -1 still adds up to 15, so each nation's range has to be checked and not just the sum;
    // INT_MAX with INT_MIN takes the addition to its limits.
    const std::pair<const char*, Change> cases[] = {
        {"a general in two nations", [&](SavedCampaign& s) { wu(s).Bushou.push_back(wei(s).Bushou[1]); }},
        {"a general twice in one nation", [&](SavedCampaign& s) { wei(s).Bushou.push_back(wei(s).Bushou[1]); }},
        {"a captured ruler", [&](SavedCampaign& s) {
             wei(s).Bushou.push_back(wu(s).Bushou[0]);
             wu(s).Bushou.erase(wu(s).Bushou.begin());
         }},
        {"a ruler missing from a standing nation", [&](SavedCampaign& s) { wu(s).Bushou.erase(wu(s).Bushou.begin()); }},
        {"a ruler not first", [&](SavedCampaign& s) { std::swap(wei(s).Bushou[0], wei(s).Bushou[1]); }},
        {"territories add up to 14", [&](SavedCampaign& s) { wei(s).Country -= 1; }},
        {"territories add up to 16", [&](SavedCampaign& s) { wu(s).Country += 1; }},
        {"negative territories", [&](SavedCampaign& s) { wu(s).Country = -1; wei(s).Country += 4; }},
        {"territories beyond the scale", [&](SavedCampaign& s) { wei(s).Country = 16; wu(s).Country = -1; }},
        {"territories at the integer's end", [&](SavedCampaign& s) { wei(s).Country = INT_MAX; wu(s).Country = INT_MIN; }},
        {"a fallen nation with land", [&](SavedCampaign& s) { shu(s).Country = 1; wei(s).Country -= 1; }},
        {"level 7", [&](SavedCampaign& s) { wei(s).Bushou[1].Shouki = 7; }},
        {"level 0", [&](SavedCampaign& s) { wei(s).Bushou[1].Shouki = 0; }},
        {"level -1", [&](SavedCampaign& s) { wei(s).Bushou[1].Shouki = -1; }},
        {"level at the integer's end", [&](SavedCampaign& s) { wei(s).Bushou[1].Shouki = INT_MIN; }},
        {"a level other than the roster's", [&](SavedCampaign& s) { wei(s).Bushou[1].Shouki += 1; }},
        {"roster slot 0", [&](SavedCampaign& s) { wei(s).Bushou[1].Slot = 0; }},
        {"roster slot 41", [&](SavedCampaign& s) { wei(s).Bushou[1].Slot = 41; }},
        {"an empty roster slot", [&](SavedCampaign& s) { wu(s).Bushou[1].Slot = 18; }},
        {"home nation 3", [&](SavedCampaign& s) { wei(s).Bushou[1].Kokka = 3; }},
        {"home nation 255", [&](SavedCampaign& s) { wei(s).Bushou[1].Kokka = 255; }},
        {"player nation 3", [&](SavedCampaign& s) { s.PlayerKokka = 3; }},
        {"the player's nation has fallen", [&](SavedCampaign& s) { s.PlayerKokka = 2; }},
        {"a fall never announced", [&](SavedCampaign& s) { shu(s).FallAnnounced = false; }},
        {"a standing nation announced fallen", [&](SavedCampaign& s) { wu(s).FallAnnounced = true; }},
        {"both other nations fallen", [&](SavedCampaign& s) {
             // The player moves to the nation left standing, so that a fallen player nation is not
             // the reason for the refusal.
             s.PlayerKokka = 0;
             wei(s).Country += wu(s).Country;
             wu(s).Country = 0;
             wu(s).FallAnnounced = true;
         }},
        {"an empty roster slot open", [&](SavedCampaign& s) { wu(s).Touyou[18] = false; }},
        {"a starting general's slot open", [&](SavedCampaign& s) { wei(s).Touyou[2] = false; }},
        {"a serving general's slot open", [&](SavedCampaign& s) {
             // The general may have been captured, so the slot is looked up in his home nation and
             // not in the one he serves.
             const SavedGeneral g = wei(s).Bushou.back();
             s.Nations[g.Kokka].Touyou[g.Slot] = false;
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // Tested directly and then through a file. The encoder writes the bad state as it is, and
        // since form and checksum fit, the fault must be Impossible.
        SavedCampaign bad = valid;
        change(bad);
        EXPECT_NE(ImpossibleState(bad), "");
        const DecodedCampaign decoded = Decode(EncodeCampaign(bad));
        EXPECT_FALSE(decoded.Campaign);
        EXPECT_EQ(decoded.Fault, SaveFault::Impossible) << decoded.Detail;
    }
}

TEST_F(SaveGameTest, DamagedFilesAreRefused)
{
    PlayByHand(5, false);
    const SavedCampaign valid = Captured();
    const Bytes good = EncodeCampaign(valid);
    ASSERT_TRUE(Decode(good).Campaign);

    // Every shorter file, from nothing to one byte short.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Truncated is expected at each length, even for an empty file or one cut inside the
        // header.
        const DecodedCampaign cut = Decode(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        ASSERT_FALSE(cut.Campaign) << n;
        ASSERT_EQ(cut.Fault, SaveFault::Truncated) << n << " " << cut.Detail;
    }

    struct Case {
        const char* Name;
        std::function<void(Bytes&)> Change;
        SaveFault Fault;
    };
    // Offsets in the first nation: header 14, then 1, 8 and 4 bytes put the fall flag at 27,
    // followed by the slot count at 28, the taken flags from 29 and the general count. They must
    // match the layout FieldsOf walks.
    const std::size_t fallFlag = HeaderSize + 1 + 8 + 4;
    const std::size_t rosterSlots = fallFlag + 1;
    const std::size_t firstTaken = rosterSlots + 1;
    const std::size_t generalCount = firstTaken + MeiboSize;
    // The faults also fix which complaint wins. A later version is NewerVersion when size and
    // checksum fit, otherwise WrongVersion. A size beyond the file is Truncated and a byte after
    // the end is Malformed, though neither is resealed, so size goes before checksum. f.end() - 5
    // is the last byte of the body.
    const Case cases[] = {
        {"another file's header", [](Bytes& f) { f[0] = 'X'; }, SaveFault::NotASave},
        {"a later version", [](Bytes& f) { f[8] = static_cast<std::uint8_t>(SaveFormatVersion + 1); Reseal(f); }, SaveFault::NewerVersion},
        {"a much later version", [](Bytes& f) { f[9] = 0x7F; Reseal(f); }, SaveFault::NewerVersion},
        // Not whole: damaged, whatever version it claims.
        {"a later version, one bit changed", [](Bytes& f) { f[8] = static_cast<std::uint8_t>(SaveFormatVersion + 1); Reseal(f); f[30] ^= 0x10; }, SaveFault::WrongVersion},
        {"a later version, cut short", [](Bytes& f) { f[8] = static_cast<std::uint8_t>(SaveFormatVersion + 1); Reseal(f); f.erase(f.end() - 5); }, SaveFault::WrongVersion},
        {"version 0", [](Bytes& f) { f[8] = 0; Reseal(f); }, SaveFault::WrongVersion},
        {"one changed bit", [](Bytes& f) { f[30] ^= 0x10; }, SaveFault::WrongChecksum},
        {"a changed checksum", [](Bytes& f) { f.back() ^= 1; }, SaveFault::WrongChecksum},
        {"a byte after the checksum", [](Bytes& f) { f.push_back(0); }, SaveFault::Malformed},
        {"a body longer than its layout", [](Bytes& f) { f.insert(f.end() - 4, 0); Reseal(f); }, SaveFault::Malformed},
        {"a body shorter than its layout", [](Bytes& f) { f.erase(f.end() - 5); Reseal(f); }, SaveFault::Malformed},
        {"a size beyond the file", [](Bytes& f) { f[13] = 0x7F; }, SaveFault::Truncated},
        {"a flag of 2", [=](Bytes& f) { f[fallFlag] = 2; Reseal(f); }, SaveFault::Malformed},
        {"a taken flag of 255", [=](Bytes& f) { f[firstTaken + 3] = 255; Reseal(f); }, SaveFault::Malformed},
        {"a roster of 41 slots", [=](Bytes& f) { f[rosterSlots] = 41; Reseal(f); }, SaveFault::Malformed},
        {"more generals than exist", [=](Bytes& f) { f[generalCount] = 77; Reseal(f); }, SaveFault::Malformed},
        {"255 generals", [=](Bytes& f) { f[generalCount] = 255; Reseal(f); }, SaveFault::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes bad = good;
        c.Change(bad);
        const DecodedCampaign decoded = Decode(bad);
        EXPECT_FALSE(decoded.Campaign);
        EXPECT_EQ(decoded.Fault, c.Fault) << decoded.Detail;
    }

    // Random bytes, with and without our header in front.
    GameRandom noise(5);
    for (int i = 0; i < 500; ++i) {
        Bytes junk(static_cast<std::size_t>(noise.Draw(600)));
        for (auto& b : junk)
            b = static_cast<std::uint8_t>(noise.Draw(256));
        // Reseal does nothing below 18 bytes. With ten good bytes of magic and version in front
        // and a fitting seal, these odd rounds carry a random body on to the layout checks.
        if (i % 2 == 1 && junk.size() >= 18) {
            std::copy(good.begin(), good.begin() + 10, junk.begin());
            Reseal(junk);
        }
        EXPECT_FALSE(Decode(junk).Campaign) << i;
    }
}

// Seeded mutations of valid files: bit flips, cuts, insertions and fields
// set to extremes, half of them with size and checksum put right so that
// the layout and state checks are reached. Each file is either refused or
// restores a campaign the game can go on with. KORVANTIS_FUZZ_MUTATIONS
// sets the count (the sanitizer soak runs 10,000).
TEST_F(SaveGameTest, SeededMutationsRestoreSoundStatesOrAreRefused)
{
    const char* env = std::getenv("KORVANTIS_FUZZ_MUTATIONS");
    const int mutations = env ? std::max(1, std::atoi(env)) : 2000;

    std::vector<SavedCampaign> bases;
    // Campaigns of different length, one with 蜀 fallen. turns % 2 makes the player nation 0 or 1,
    // never nation 2, which may have fallen.
    for (const auto& [turns, falls] : {std::pair{0, false}, {3, false}, {8, true}, {20, false}}) {
        SetUp();
        Game().PlayerKokka = static_cast<std::uint8_t>(turns % 2);
        if (turns > 0)
            PlayByHand(turns, falls);
        bases.push_back(Captured());
        ASSERT_EQ(ImpossibleState(bases.back()), "");
    }

    // Values at and just past limits seen in the tests above, such as 15 and 16 for land, 40 and
    // 41 for slots, 76 and 77 for generals, and the ends of the integer widths.
    const std::int64_t extremes[] = {0, 1, 2, -1, 15, 16, 40, 41, 76, 77, 127, 128, 255, 256, 0xFFFF, INT_MAX, INT_MIN};
    int accepted = 0;
    std::map<SaveFault, int> refused;
    for (int i = 0; i < mutations; ++i) {
        // Each mutation has its own generator seeded from its number, so the number in a failure
        // message is enough to repeat it without those before.
        GameRandom pick(static_cast<std::uint64_t>(i) + 1);
        const SavedCampaign& base = bases[static_cast<std::size_t>(pick.Draw(static_cast<int>(bases.size())))];
        Bytes file = EncodeCampaign(base);
        const int kind = pick.Draw(4);
        if (kind == 0) {
            for (int flips = 1 + pick.Draw(8); flips > 0; --flips)
                file[static_cast<std::size_t>(pick.Draw(static_cast<int>(file.size())))] ^=
                    static_cast<std::uint8_t>(1u << pick.Draw(8));
        } else if (kind == 1) {
            file.resize(static_cast<std::size_t>(pick.Draw(static_cast<int>(file.size()))));
        } else if (kind == 2) {
            const auto at = file.begin() + pick.Draw(static_cast<int>(file.size()) + 1);
            Bytes extra(static_cast<std::size_t>(1 + pick.Draw(16)));
            for (auto& b : extra)
                b = static_cast<std::uint8_t>(pick.Draw(256));
            file.insert(at, extra.begin(), extra.end());
        } else {
            const auto fields = FieldsOf(base);
            const auto [offset, width] = fields[static_cast<std::size_t>(pick.Draw(static_cast<int>(fields.size())))];
            // Cut to the field's width, lowest byte first: -1 fills the field with 0xFF, and 256
            // in a one-byte field becomes 0.
            const auto value = static_cast<std::uint64_t>(extremes[pick.Draw(static_cast<int>(std::size(extremes)))]);
            for (int b = 0; b < width; ++b)
                file[offset + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (8 * b));
        }
        // Field changes are resealed three times in four, the other kinds every second time on
        // average. Resealing rewrites the body size, so an extreme put there survives only without
        // it.
        const bool reseal = kind == 3 ? pick.Draw(4) != 0 : pick.Draw(2) == 1;
        if (reseal)
            Reseal(file);

        const DecodedCampaign decoded = Decode(file);
        if (!decoded.Campaign) {
            ASSERT_NE(decoded.Fault, SaveFault::None) << i;
            ++refused[decoded.Fault];
            continue;
        }
        ++accepted;
        ASSERT_EQ(ImpossibleState(*decoded.Campaign), "") << i;
        // Encoding the accepted campaign must give back the very bytes that were read, so that one
        // state has one file.
        ASSERT_EQ(EncodeCampaign(*decoded.Campaign), file) << "mutation " << i << " has a second spelling";
        RestoreCampaign(Game(), *decoded.Campaign);
        ExpectSoundCampaign("restored mutation");
        // An ASSERT in ExpectSoundCampaign leaves only that helper, so the loop has to stop here
        // itself and name the mutation.
        if (HasFatalFailure() || HasNonfatalFailure())
            FAIL() << "mutation " << i;
    }
    // Both ways out must have been taken, and every check behind the checksum reached.
    EXPECT_GT(accepted, 0);
    // A short run may miss a fault by chance, so coverage is asked for from 1000 mutations on.
    // Looking up a fault that never came up adds it to the map with 0, and it is then printed
    // below as well.
    if (mutations >= 1000) {
        for (const SaveFault fault : {SaveFault::Truncated, SaveFault::NotASave, SaveFault::WrongVersion,
                                      SaveFault::WrongChecksum, SaveFault::Malformed, SaveFault::Impossible})
            EXPECT_GT(refused[fault], 0) << static_cast<int>(fault);
    }
    std::cout << mutations << " mutations: " << accepted << " restored; refused by fault:";
    for (const auto& [fault, count] : refused)
        std::cout << ' ' << static_cast<int>(fault) << ':' << count;
    std::cout << '\n';
}
