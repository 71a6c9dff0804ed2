#pragma once

#include "campaign/rules/decisions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// How a campaign ended, from the player's side.
enum class TReplayOutcome : std::uint8_t { Unified = 0, Fallen = 1 };

// A whole campaign, enough to play it again: where the generator started
// and every decision of the player's.
struct TReplay {
    std::string GameVersion;      // of the game that recorded it, to show
    std::int64_t EndedAt = 0;     // seconds since 1970 (UTC)
    std::uint32_t Number = 0;     // 0: a campaign without a number (tests)
    std::uint64_t StartState = 0; // the generator's position at the start
    std::uint8_t Nation = 0;
    std::uint8_t Difficulty = 0; // 0: the game's only one so far
    std::uint32_t Day = 0;       // yyyymmdd of today's campaign, else 0
    TReplayOutcome Outcome = TReplayOutcome::Unified;
    std::int32_t Turns = 0;
    std::vector<TDecision> Decisions; // the nation first
    bool operator==(const TReplay&) const = default;
};

// The replay file, little-endian:
//   "KORVRPLY"  8 bytes
//   version     u16 (ReplayFormatVersion)
//   size        u32, bytes of the body that follows
//   body:
//     game version   u8 length, then that many bytes
//     ended at       i64
//     number         u32
//     start state    u64
//     nation, difficulty, outcome   u8 each
//     day            u32
//     turns          i32
//     decisions as in decisioncodec.h
//   CRC-32      u32 of every byte before it
constexpr std::uint16_t ReplayFormatVersion = 1;
// No replay file is larger; a reader reads no further.
constexpr std::size_t MaxReplayBytes = 1024 * 1024;

std::vector<std::uint8_t> EncodeReplay(const TReplay& replay);

enum class ReplayFault { None, TooLarge, NotAReplay, OtherVersion, Damaged, Inconsistent };

struct DecodedReplay {
    std::optional<TReplay> Replay; // only when every check passed
    ReplayFault Fault = ReplayFault::None;
    std::string Detail;
};

// Reads a replay without trusting a byte: sizes, checksum, every field's
// range, and that number, start, nation and decisions fit together.
DecodedReplay DecodeReplay(std::span<const std::uint8_t> bytes);
