#pragma once

#include "campaign/rules/savegame.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The autosave file, little-endian:
//   "KORVSAVE"  8 bytes
//   version     u16 (SaveFormatVersion)
//   size        u32, bytes of the body that follows
//   body:
//     player nation  u8
//     random state   u64
//     three nations, each:
//       territories     i32
//       fall announced  u8 (0 or 1)
//       roster slots    u8 (always 40)
//       taken flags     one u8 (0 or 1) per slot
//       generals        u8 count, then per general: home nation u8,
//                       roster slot u8, level i32
//     turns played   i32 (from version 2; files of version 1 are still read)
//     the player's battles, then duels: won, drawn, lost, each i32
//                    (from version 3)
//     campaign number u32 (0: none), day u32 (yyyymmdd or 0),
//                    start known u8, start state u64,
//                    decisions as in decisioncodec.h (from version 4)
//   CRC-32      u32 of every byte before it
constexpr std::uint16_t SaveFormatVersion = 4;

std::vector<std::uint8_t> EncodeCampaign(const SavedCampaign& saved);

// Why a file is refused. The player hears one message whatever the reason,
// but for NewerVersion: a whole file of a later version of the game, which
// is not damaged and must be left as it is. The other reasons are for tests
// and for whoever looks at a refused file.
enum class SaveFault { None, Truncated, NotASave, WrongVersion, WrongChecksum, Malformed, Impossible, NewerVersion };

struct DecodedCampaign {
    std::optional<SavedCampaign> Campaign; // set only when the file passes every check
    SaveFault Fault = SaveFault::None;
    std::string Detail;
};

// Reads a file's bytes without trusting any of them: every length is
// checked before it is used, and the state must pass ImpossibleState.
DecodedCampaign DecodeCampaign(std::span<const std::uint8_t> bytes);
