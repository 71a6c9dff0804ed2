/*
 * Walks the bytes of a MIDI file once and works out its playing time. A bounds-checked cursor
 * steps through the header and then the tracks, while tempo changes from all tracks go into one
 * map and the highest tick is kept. The time is summed only afterwards, because a later track may
 * still change the tempo of ticks already passed. A read beyond the end of its chunk makes the
 * result empty.
 */
#include "presentation/midilength.h"

#include <cstdint>
#include <map>

namespace {

// Big-endian numbers and variable-length quantities within [At, End).
struct Reader {
    const QByteArray& Bytes;
    qsizetype At, End;

    // The length is checked before anything is read, so a failed read leaves the cursor where it
    // was. The 32-bit value has room for a count of up to four.
    bool Get(int count, std::uint32_t& value)
    {
        value = 0;
        if (count > End - At)
            return false;
        while (count-- > 0)
            value = value << 8 | static_cast<unsigned char>(Bytes[At++]);
        return true;
    }
    // Takes seven bits from each byte until one has a clear top bit: 0x81 0x48 gives 1 * 128 + 72
    // = 200. Four bytes without such an end are refused.
    bool Number(std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4 && At < End; ++i) {
            const auto byte = static_cast<unsigned char>(Bytes[At++]);
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }
    bool Skip(std::uint32_t count)
    {
        if (count > std::uint64_t(End - At))
            return false;
        At += count;
        return true;
    }
};

constexpr std::uint32_t HeaderChunk = 0x4D546864, TrackChunk = 0x4D54726B; // "MThd", "MTrk"

} // namespace

std::optional<double> MidiSeconds(const QByteArray& midi)
{
    Reader file{midi, 0, midi.size()};
    std::uint32_t kind = 0, length = 0, format = 0, tracks = 0, division = 0;
    // A header longer than its six known bytes is accepted and the rest skipped. A zero division
    // is refused here because the tick conversion below divides by it.
    if (!file.Get(4, kind) || kind != HeaderChunk || !file.Get(4, length) || length < 6 || !file.Get(2, format)
        || !file.Get(2, tracks) || !file.Get(2, division) || !file.Skip(length - 6) || division == 0)
        return std::nullopt;
    std::map<std::uint64_t, std::uint32_t> tempos; // tick: microseconds a quarter note from there on
    std::uint64_t lastTick = 0;
    for (std::uint32_t chunk = 0; chunk < tracks && file.At < file.End; ++chunk) {
        if (!file.Get(4, kind) || !file.Get(4, length) || length > std::uint64_t(file.End - file.At))
            return std::nullopt;
        // The track gets its own cursor and the file's moves past the chunk at once, so leaving
        // the event loop early still finds the next chunk.
        Reader track{midi, file.At, file.At + length};
        file.Skip(length);
        if (kind != TrackChunk) {
            ++tracks; // a chunk of another kind is no track
            continue;
        }
        std::uint64_t tick = 0;
        std::uint32_t running = 0, delta = 0, status = 0, type = 0, bytes = 0, tempo = 0;
        while (track.At < track.End) {
            if (!track.Number(delta) || !track.Get(1, status))
                return std::nullopt;
            tick += delta;
            // Taken before the event is decoded, so the end-of-track event counts too.
            lastTick = std::max(lastTick, tick);
            if (!(status & 0x80)) {
                // Running status: the byte read was the event's first data byte.
                if (!running)
                    return std::nullopt;
                --track.At;
                status = running;
            }
            if (status == 0xFF) {
                if (!track.Get(1, type) || !track.Number(bytes))
                    return std::nullopt;
                if (type == 0x51 && bytes == 3) {
                    if (!track.Get(3, tempo))
                        return std::nullopt;
                    // A zero tempo is ignored; of two changes on one tick, the one read last wins.
                    if (tempo > 0)
                        tempos[tick] = tempo;
                } else if (!track.Skip(bytes))
                    return std::nullopt;
                if (type == 0x2F) // the end of the track
                    break;
                // Running status ends here, so an event that then starts with a data byte is
                // refused.
                running = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                if (!track.Number(bytes) || !track.Skip(bytes))
                    return std::nullopt;
                running = 0;
            } else if (status < 0xF0) {
                running = status;
                // Program and channel pressure carry one data byte, the others two.
                if (!track.Skip((status & 0xE0) == 0xC0 ? 1 : 2))
                    return std::nullopt;
            } else
                return std::nullopt;
        }
    }
    // The tempo map plays no part here: 0xE728 means 25 frames of 40 ticks, so tick 5000 lies at 5
    // seconds.
    if (division & 0x8000) {
        // Frames a second (as a negative byte) times ticks a frame.
        const int framesPerSecond = -static_cast<signed char>(division >> 8);
        const int ticksPerFrame = int(division & 0xFF);
        return framesPerSecond > 0 && ticksPerFrame > 0 ? std::optional(double(lastTick) / (framesPerSecond * ticksPerFrame))
                                                        : std::nullopt;
    }
    double seconds = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = 500000; // the default: 120 quarter notes a minute
    // With division 480, 960 ticks at 500000 last 1 second, and another 960 at 250000 add 0.5.
    for (const auto& [tick, next] : tempos) {
        if (tick >= lastTick)
            break;
        seconds += double(tick - from) * tempo / division / 1e6;
        from = tick;
        tempo = next;
    }
    return seconds + double(lastTick - from) * tempo / division / 1e6;
}
