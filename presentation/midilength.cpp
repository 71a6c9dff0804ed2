#include "presentation/midilength.h"

#include <cstdint>
#include <map>

namespace {

class Reader {
public:
    Reader(const QByteArray& bytes, qsizetype from, qsizetype to) : Bytes(bytes), At(from), End(to) {}
    bool AtEnd() const { return At >= End; }
    bool Byte(std::uint32_t& value)
    {
        if (At >= End)
            return false;
        value = static_cast<unsigned char>(Bytes[At++]);
        return true;
    }
    bool Peek(std::uint32_t& value) const
    {
        value = At < End ? static_cast<unsigned char>(Bytes[At]) : 0;
        return At < End;
    }
    bool Fixed(int bytes, std::uint32_t& value)
    {
        value = 0;
        for (std::uint32_t byte = 0; bytes-- > 0; value = value << 8 | byte)
            if (!Byte(byte))
                return false;
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool Number(std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t byte = 0;
            if (!Byte(byte))
                return false;
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool Skip(std::uint32_t bytes)
    {
        if (bytes > std::uint64_t(End - At))
            return false;
        At += bytes;
        return true;
    }
    qsizetype Position() const { return At; }

private:
    const QByteArray& Bytes;
    qsizetype At;
    qsizetype End;
};

constexpr std::uint32_t DefaultTempo = 500000; // microseconds a quarter note

} // namespace

std::optional<double> MidiSeconds(const QByteArray& midi)
{
    Reader file(midi, 0, midi.size());
    std::uint32_t headerBytes = 0, format = 0, tracks = 0, division = 0;
    if (!midi.startsWith("MThd") || !file.Skip(4) || !file.Fixed(4, headerBytes) || headerBytes < 6
        || !file.Fixed(2, format) || !file.Fixed(2, tracks) || !file.Fixed(2, division) || !file.Skip(headerBytes - 6)
        || division == 0)
        return std::nullopt;
    std::map<std::uint64_t, std::uint32_t> tempos; // tick: microseconds a quarter from there on
    std::uint64_t lastTick = 0;
    for (std::uint32_t track = 0; track < tracks && !file.AtEnd(); ++track) {
        std::uint32_t length = 0;
        const bool isTrack = midi.mid(file.Position(), 4) == "MTrk";
        if (!file.Skip(4) || !file.Fixed(4, length) || length > std::uint64_t(midi.size() - file.Position()))
            return std::nullopt;
        Reader events(midi, file.Position(), file.Position() + length);
        file.Skip(length);
        if (!isTrack) {
            ++tracks; // a chunk of another kind is no track
            continue;
        }
        std::uint64_t tick = 0;
        std::uint32_t running = 0;
        while (!events.AtEnd()) {
            std::uint32_t delta = 0, status = 0, bytes = 0;
            if (!events.Number(delta) || !events.Peek(status))
                return std::nullopt;
            tick += delta;
            lastTick = std::max(lastTick, tick);
            if (status & 0x80)
                events.Skip(1);
            else if (running)
                status = running; // running status: the data bytes come at once
            else
                return std::nullopt;
            if (status == 0xFF) {
                std::uint32_t type = 0;
                if (!events.Byte(type) || !events.Number(bytes))
                    return std::nullopt;
                std::uint32_t tempo = 0;
                if (type == 0x51 && bytes == 3 && events.Fixed(3, tempo)) {
                    if (tempo > 0)
                        tempos[tick] = tempo;
                } else if (!events.Skip(bytes))
                    return std::nullopt;
                if (type == 0x2F)
                    break;
                running = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                if (!events.Number(bytes) || !events.Skip(bytes))
                    return std::nullopt;
                running = 0;
            } else if (status < 0xF0) {
                const std::uint32_t kind = status & 0xF0;
                if (!events.Skip(kind == 0xC0 || kind == 0xD0 ? 1 : 2))
                    return std::nullopt;
                running = status;
            } else {
                return std::nullopt;
            }
        }
    }
    if (division & 0x8000) {
        // Frames a second (as a negative byte) times ticks a frame.
        const int framesPerSecond = -static_cast<signed char>(division >> 8);
        const int ticksPerFrame = int(division & 0xFF);
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            return std::nullopt;
        return double(lastTick) / (framesPerSecond * ticksPerFrame);
    }
    double seconds = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = DefaultTempo;
    for (const auto& [tick, next] : tempos) {
        if (tick >= lastTick)
            break;
        seconds += double(tick - from) * tempo / division / 1e6;
        from = tick;
        tempo = next;
    }
    return seconds + double(lastTick - from) * tempo / division / 1e6;
}
