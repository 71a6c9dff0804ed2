/*
 * Turns a campaign into the bytes of an autosave and back. The encoder writes the body into its
 * own buffer, then frames it with magic, version, size and checksum. The decoder tests that frame
 * from the outside in, reads the body with the fields its version has, and hands the result to
 * ImpossibleState last. Both sides must keep the same field order, because the body carries no
 * field names.
 */
#include "campaign/rules/savegameformat.h"

#include "campaign/rules/bytecodec.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/decisioncodec.h"
#include "campaign/rules/roster.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Magic[8] = {'K', 'O', 'R', 'V', 'S', 'A', 'V', 'E'};
// 8 + 2 + 4 = 14 bytes, so with the checksum the smallest possible frame is 18 bytes.
constexpr std::size_t HeaderSize = sizeof Magic + 2 + 4;
constexpr std::size_t ChecksumSize = 4;
// No nation can serve more generals than the three rosters hold together.
std::size_t MaxGenerals()
{
    static const std::size_t total = NationData(0).Roster.size() + NationData(1).Roster.size() + NationData(2).Roster.size();
    return total;
}

// Stops at the first bad field and returns false, leaving the nation partly filled; the caller
// must then drop it.
bool ReadNation(TByteReader& in, SavedNation& nation)
{
    std::uint8_t slots = 0;
    std::uint8_t count = 0;
    if (!in.Signed32(nation.Country) || !in.Flag(nation.FallAnnounced) || !in.Byte(slots) || slots != MeiboSize)
        return false;
    // Slots count from 1, so entry 0 of Touyou is neither written nor read.
    for (int s = 1; s <= MeiboSize; ++s)
        if (!in.Flag(nation.Touyou[static_cast<std::size_t>(s)]))
            return false;
    // The limit is tested before the resize, so a damaged count cannot ask for more entries than
    // the rosters could supply.
    if (!in.Byte(count) || count > MaxGenerals())
        return false;
    nation.Bushou.resize(count);
    for (SavedGeneral& g : nation.Bushou)
        if (!in.Byte(g.Kokka) || !in.Byte(g.Slot) || !in.Signed32(g.Shouki))
            return false;
    return true;
}

DecodedCampaign Refused(SaveFault fault, std::string detail) { return {std::nullopt, fault, std::move(detail)}; }

} // namespace

std::vector<std::uint8_t> EncodeCampaign(const SavedCampaign& saved)
{
    TByteWriter body;
    body.Byte(saved.PlayerKokka);
    body.Unsigned(saved.RandomState, 8);
    for (const SavedNation& nation : saved.Nations) {
        body.Signed32(nation.Country);
        body.Byte(nation.FallAnnounced ? 1 : 0);
        body.Byte(MeiboSize);
        for (int s = 1; s <= MeiboSize; ++s)
            body.Byte(nation.Touyou[static_cast<std::size_t>(s)] ? 1 : 0);
        // The count is a single byte, so a nation must hold at most 255 generals for it to agree
        // with the entries that follow.
        body.Byte(static_cast<std::uint8_t>(nation.Bushou.size()));
        for (const SavedGeneral& g : nation.Bushou) {
            body.Byte(g.Kokka);
            body.Byte(g.Slot);
            body.Signed32(g.Shouki);
        }
    }
    // A campaign read from a version 1 file has Turns at -1. It is written as 0, since the decoder
    // refuses a negative count from version 2 on.
    body.Signed32(std::max(saved.Turns, std::int32_t{0}));
    for (const TTally& tally : {saved.Battles, saved.Duels})
        for (const int count : {tally.Won, tally.Drawn, tally.Lost})
            body.Signed32(count);
    body.Unsigned(saved.Number, 4);
    body.Unsigned(saved.Day, 4);
    body.Byte(saved.StartKnown ? 1 : 0);
    body.Unsigned(saved.StartState, 8);
    WriteDecisions(body, saved.Decisions);
    // The body is finished first because its size stands in front of it.
    TByteWriter file;
    file.Bytes.assign(std::begin(Magic), std::end(Magic));
    file.Unsigned(SaveFormatVersion, 2);
    file.Unsigned(body.Bytes.size(), 4);
    file.Bytes.insert(file.Bytes.end(), body.Bytes.begin(), body.Bytes.end());
    // The checksum is computed before its own four bytes are appended, so it covers header and
    // body but not itself.
    file.Unsigned(Crc32(file.Bytes), 4);
    return file.Bytes;
}

DecodedCampaign DecodeCampaign(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < sizeof Magic)
        return Refused(SaveFault::Truncated, "shorter than its header");
    if (!std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return Refused(SaveFault::NotASave, "no autosave header");
    if (bytes.size() < HeaderSize + ChecksumSize)
        return Refused(SaveFault::Truncated, "shorter than its header");
    TByteReader header(bytes.subspan(sizeof Magic, HeaderSize - sizeof Magic));
    std::uint64_t version = 0;
    std::uint64_t size = 0;
    header.Unsigned(version, 2);
    header.Unsigned(size, 4);
    // Cannot wrap below zero, as at least 18 bytes are present here. A file of 118 bytes leaves
    // 100 for the body.
    const std::size_t available = bytes.size() - HeaderSize - ChecksumSize;
    const auto whole = [&] {
        TByteReader tail(bytes.subspan(bytes.size() - ChecksumSize));
        std::uint64_t checksum = 0;
        tail.Unsigned(checksum, 4);
        return checksum == Crc32(bytes.first(bytes.size() - ChecksumSize));
    };
    // A later version keeps the frame (header, body size, checksum): its
    // file, whole, is that version's to read. Anything else is damaged.
    if (version > SaveFormatVersion && size == available && whole())
        return Refused(SaveFault::NewerVersion, "version " + std::to_string(version));
    // Also catches a later version whose size or checksum is wrong, besides version 0.
    if (version < 1 || version > SaveFormatVersion)
        return Refused(SaveFault::WrongVersion, "version " + std::to_string(version));
    if (size > available)
        return Refused(SaveFault::Truncated, "body cut short");
    if (size < available)
        return Refused(SaveFault::Malformed, "bytes after the checksum");
    if (!whole())
        return Refused(SaveFault::WrongChecksum, "checksum does not match");

    TByteReader in(bytes.subspan(HeaderSize, size));
    SavedCampaign saved;
    // Once a read fails, ok stays false and the short-circuit skips the reads after it.
    bool ok = in.Byte(saved.PlayerKokka) && in.Unsigned(saved.RandomState, 8);
    for (SavedNation& nation : saved.Nations)
        ok = ok && ReadNation(in, nation);
    // Marks the number of turns as unknown; it stays so for a version 1 file.
    saved.Turns = -1;
    if (version >= 2)
        ok = ok && in.Signed32(saved.Turns) && saved.Turns >= 0;
    if (version >= 3)
        for (TTally* tally : {&saved.Battles, &saved.Duels})
            for (int* count : {&tally->Won, &tally->Drawn, &tally->Lost})
                ok = ok && in.Signed32(*count);
    if (version >= 4)
        ok = ok && in.Unsigned32(saved.Number) && in.Unsigned32(saved.Day) && in.Flag(saved.StartKnown) && in.Unsigned(saved.StartState, 8)
             && ReadDecisions(in, saved.Decisions);
    // Bytes left over are refused too, even when the checksum matches.
    if (!ok || !in.AtEnd())
        return Refused(SaveFault::Malformed, "body does not match its layout");
    if (std::string why = ImpossibleState(saved); !why.empty())
        return Refused(SaveFault::Impossible, std::move(why));
    return {std::move(saved), SaveFault::None, {}};
}
