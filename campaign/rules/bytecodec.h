/*
 * Writes integers byte by byte, lowest byte first, so the result does not depend on the machine's
 * byte order, and reads them back through a cursor that moves only when a read succeeds.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The little-endian pieces of the game's binary files (the autosave, the
// replays), written and read back without trusting a byte.
class TByteWriter {
public:
    void Byte(std::uint8_t v) { Bytes.push_back(v); }
    void Unsigned(std::uint64_t v, int size)
    {
        // Unsigned(0x0102, 2) appends 02, then 01; bits above the given size are dropped.
        for (int i = 0; i < size; ++i)
            Bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Signed32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }

    std::vector<std::uint8_t> Bytes;
};

// Reads forward through a byte range; every read past its end fails.
class TByteReader {
public:
    explicit TByteReader(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

    bool Unsigned(std::uint64_t& v, std::size_t size)
    {
        // Pos never passes the end, so this subtraction cannot wrap, whereas Pos + size could. On
        // failure neither v nor Pos changes.
        if (Bytes.size() - Pos < size)
            return false;
        v = 0;
        for (std::size_t i = 0; i < size; ++i)
            v |= std::uint64_t{Bytes[Pos + i]} << (8 * i);
        Pos += size;
        return true;
    }
    bool Byte(std::uint8_t& v)
    {
        std::uint64_t wide = 0;
        const bool ok = Unsigned(wide, 1);
        // Unlike Unsigned, this sets v to 0 on a failed read, so the result must be checked.
        v = static_cast<std::uint8_t>(wide);
        return ok;
    }
    bool Flag(bool& v)
    {
        std::uint8_t b = 0;
        // Only 0 and 1 count as flags; a 2 fails, though its byte has been consumed.
        if (!Byte(b) || b > 1)
            return false;
        v = b == 1;
        return true;
    }
    bool Signed32(std::int32_t& v)
    {
        std::uint64_t wide = 0;
        const bool ok = Unsigned(wide, 4);
        // Four FF bytes come back as -1.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
        return ok;
    }
    bool Unsigned32(std::uint32_t& v)
    {
        std::uint64_t wide = 0;
        const bool ok = Unsigned(wide, 4);
        v = static_cast<std::uint32_t>(wide);
        return ok;
    }
    std::size_t Left() const { return Bytes.size() - Pos; }
    bool AtEnd() const { return Pos == Bytes.size(); }

private:
    std::span<const std::uint8_t> Bytes;
    std::size_t Pos = 0;
};
