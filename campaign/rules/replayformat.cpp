/*
 * Turns a finished campaign into a checksummed block of bytes and back. Encoding builds the body
 * first, then wraps it in magic, version, size and CRC; decoding checks that wrapping, reads the
 * body field by field, and last asks whether the values fit together. A failed check returns at
 * once with its fault and no replay. The writer and the reader must name the same fields in the
 * same order.
 */
#include "campaign/rules/replayformat.h"

#include "campaign/rules/bytecodec.h"
#include "campaign/rules/crc32.h"
#include "campaign/rules/decisioncodec.h"
#include "campaign/rules/kokka.h"
#include "campaign/rules/savegame.h"

#include <algorithm>

namespace {

constexpr char Magic[8] = {'K', 'O', 'R', 'V', 'R', 'P', 'L', 'Y'};
// 8 + 2 + 4 = 14 bytes, so with the checksum the smallest file to get past the header check has
// 18.
constexpr std::size_t HeaderSize = sizeof Magic + 2 + 4;
constexpr std::size_t ChecksumSize = 4;
constexpr std::size_t MaxVersionText = 64;

DecodedReplay Refused(ReplayFault fault, std::string detail) { return {std::nullopt, fault, std::move(detail)}; }

// Why the fields cannot belong to one campaign the game played, if so.
std::string Inconsistency(const TReplay& r)
{
    if (r.Nation >= KokkaCount || r.Difficulty != 0 || r.Outcome > TReplayOutcome::Fallen)
        return "nation, difficulty or outcome out of range";
    // Checked before the decision count below, where a negative Turns would turn into a huge
    // unsigned number; 3 turns there need at least 1 + 2 * 3 = 7 decisions.
    if (r.Turns < 1 || r.Turns > MaxSavedTurns)
        return "turns out of range";
    if (r.Day != 0 && (r.Day < 19700101 || r.Day > 99991231))
        return "no such day";
    if (r.Decisions.empty())
        return "no decisions";
    // Every turn takes at least a target and the generals sent.
    if (r.Decisions.size() < 1 + 2 * static_cast<std::size_t>(r.Turns))
        return "fewer decisions than its turns need";
    return ImpossibleReplayStart(r.Nation, r.Number, true, r.StartState, r.Decisions);
}

} // namespace

std::vector<std::uint8_t> EncodeReplay(const TReplay& replay)
{
    TByteWriter body;
    // Cut to the length DecodeReplay accepts; with a longer text the file would be refused on
    // reading.
    const std::string version = replay.GameVersion.substr(0, MaxVersionText);
    body.Byte(static_cast<std::uint8_t>(version.size()));
    body.Bytes.insert(body.Bytes.end(), version.begin(), version.end());
    body.Unsigned(static_cast<std::uint64_t>(replay.EndedAt), 8);
    body.Unsigned(replay.Number, 4);
    body.Unsigned(replay.StartState, 8);
    body.Byte(replay.Nation);
    body.Byte(replay.Difficulty);
    body.Byte(static_cast<std::uint8_t>(replay.Outcome));
    body.Unsigned(replay.Day, 4);
    body.Signed32(replay.Turns);
    WriteDecisions(body, replay.Decisions);
    TByteWriter file;
    file.Bytes.assign(std::begin(Magic), std::end(Magic));
    file.Unsigned(ReplayFormatVersion, 2);
    file.Unsigned(body.Bytes.size(), 4);
    file.Bytes.insert(file.Bytes.end(), body.Bytes.begin(), body.Bytes.end());
    // The CRC is worked out before its four bytes are appended, so it covers magic, version, size
    // and body but not itself.
    file.Unsigned(Crc32(file.Bytes), 4);
    return file.Bytes;
}

DecodedReplay DecodeReplay(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MaxReplayBytes)
        return Refused(ReplayFault::TooLarge, "larger than any replay");
    if (bytes.size() < HeaderSize + ChecksumSize || !std::equal(std::begin(Magic), std::end(Magic), bytes.begin()))
        return Refused(ReplayFault::NotAReplay, "no replay header");
    TByteReader header(bytes.subspan(sizeof Magic, HeaderSize - sizeof Magic));
    std::uint64_t version = 0;
    std::uint64_t size = 0;
    header.Unsigned(version, 2);
    header.Unsigned(size, 4);
    // The length check above keeps this subtraction from wrapping; a body of 100 bytes needs a
    // file of exactly 118.
    if (size != bytes.size() - HeaderSize - ChecksumSize)
        return Refused(ReplayFault::Damaged, "body size does not match the file");
    TByteReader tail(bytes.subspan(bytes.size() - ChecksumSize));
    std::uint64_t checksum = 0;
    tail.Unsigned(checksum, 4);
    if (checksum != Crc32(bytes.first(bytes.size() - ChecksumSize)))
        return Refused(ReplayFault::Damaged, "checksum does not match");
    // Tested after the checksum, so a damaged version field is reported as damage and not as
    // another version.
    if (version != ReplayFormatVersion)
        return Refused(ReplayFault::OtherVersion, "version " + std::to_string(version));

    TByteReader in(bytes.subspan(HeaderSize, size));
    TReplay r;
    std::uint8_t length = 0;
    bool ok = in.Byte(length) && length <= MaxVersionText && in.Left() >= length;
    for (std::uint8_t i = 0; ok && i < length; ++i) {
        std::uint8_t c = 0;
        ok = in.Byte(c) && c >= 0x20 && c < 0x7F;
        r.GameVersion.push_back(static_cast<char>(c));
    }
    std::uint64_t ended = 0;
    std::uint8_t outcome = 0;
    // The chain stops at the first failed read, and AtEnd refuses bytes left over after the
    // decisions.
    ok = ok && in.Unsigned(ended, 8) && in.Unsigned32(r.Number) && in.Unsigned(r.StartState, 8) && in.Byte(r.Nation)
         && in.Byte(r.Difficulty) && in.Byte(outcome) && in.Unsigned32(r.Day) && in.Signed32(r.Turns)
         && ReadDecisions(in, r.Decisions) && in.AtEnd();
    if (!ok)
        return Refused(ReplayFault::Damaged, "body does not match its layout");
    r.EndedAt = static_cast<std::int64_t>(ended);
    // The raw byte may still lie beyond the last outcome here; Inconsistency rejects it before the
    // replay is handed out.
    r.Outcome = static_cast<TReplayOutcome>(outcome);
    if (std::string why = Inconsistency(r); !why.empty())
        return Refused(ReplayFault::Inconsistent, std::move(why));
    return {std::move(r), ReplayFault::None, {}};
}
