/*
 * Computes the checksum a byte at a time, using a table built at compile time.
 */
#include "campaign/rules/crc32.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // Eight steps, one for each bit of the index, lowest bit first.
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto Table = MakeTable();

} // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        c = Table[(c ^ b) & 0xFFu] ^ (c >> 8);
    // The final inversion makes the checksum of an empty range 0.
    return c ^ 0xFFFFFFFFu;
}
