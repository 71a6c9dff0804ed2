#pragma once

#include <cstdint>
#include <span>

// CRC-32 as zip and PNG use it (reflected polynomial 0xEDB88320), so a
// saved file's checksum can be checked with everyday tools.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
