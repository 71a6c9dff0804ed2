/*
 * Turns tracks of absolute-time events into the bytes of a MIDI file. The track methods append
 * ready-encoded messages in any order, each with a tick and a rank for ties. WriteSmf then sorts
 * every track, converts ticks to deltas and writes the result in one go.
 */
#include "smfwriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
// Most significant byte first, as the format requires on any host.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}

// Seven bits to a byte, with the high bit set on all but the last. Groups are collected lowest
// first and emitted in reverse: 480 becomes 0x83 0x60.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    std::uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7f;
    while (v >>= 7)
        bytes[n++] = static_cast<std::uint8_t>((v & 0x7f) | 0x80);
    while (n > 0)
        out.push_back(bytes[--n]);
}

// Data bytes must stay below 128, since a set high bit marks a status byte.
std::uint8_t Clamp7(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 127)); }

void Meta(MidiTrack& track, std::uint32_t tick, std::uint8_t type, std::vector<std::uint8_t> data)
{
    MidiEvent e{tick, 1, {0xff, type}};
    PutVarLen(e.Bytes, static_cast<std::uint32_t>(data.size()));
    e.Bytes.insert(e.Bytes.end(), data.begin(), data.end());
    track.Events.push_back(std::move(e));
}
}

void MidiTrack::Tempo(std::uint32_t tick, double bpm)
{
    // The tempo is stored as microseconds per quarter in three bytes: 100 bpm gives 600000, or 09
    // 27 C0. bpm must be positive.
    const auto usPerQuarter = static_cast<std::uint32_t>(std::lround(60'000'000.0 / bpm));
    Meta(*this, tick, 0x51,
         {std::uint8_t(usPerQuarter >> 16), std::uint8_t((usPerQuarter >> 8) & 0xff), std::uint8_t(usPerQuarter & 0xff)});
}

void MidiTrack::TimeSignature(std::uint32_t tick, int numerator, int denominator)
{
    // The denominator is stored as a power of two, so 4 becomes 2.
    std::uint8_t power = 0;
    while ((1 << power) < denominator)
        ++power;
    Meta(*this, tick, 0x58, {Clamp7(numerator), power, 24, 8});
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program)
{
    // The channel fills the low four bits of the status byte and must be 0 to 15, or it would
    // alter the message type.
    Events.push_back({tick, 1, {std::uint8_t(0xc0 | channel), Clamp7(program)}});
}

void MidiTrack::Controller(std::uint32_t tick, int channel, int controller, int value)
{
    Events.push_back({tick, 1, {std::uint8_t(0xb0 | channel), Clamp7(controller), Clamp7(value)}});
}

void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity)
{
    // A note-on with velocity 0 counts as a note-off, hence the minimum of 1.
    Events.push_back({tick, 1, {std::uint8_t(0x90 | channel), Clamp7(key), Clamp7(std::max(velocity, 1))}});
    // length must be above 0: at the same tick this event would sort before its own note-on and
    // leave the note sounding.
    Events.push_back({tick + length, 0, {std::uint8_t(0x80 | channel), Clamp7(key), 64}});
}

bool WriteSmf(const std::string& path, int ticksPerQuarter, std::vector<MidiTrack> tracks, std::uint32_t endTick)
{
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    Put32(out, 6);
    out.insert(out.end(), {0, 1});
    out.push_back(static_cast<std::uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(tracks.size() & 0xff));
    out.push_back(static_cast<std::uint8_t>(ticksPerQuarter >> 8));
    out.push_back(static_cast<std::uint8_t>(ticksPerQuarter & 0xff));

    for (MidiTrack& track : tracks) {
        if (!track.Name.empty())
            Meta(track, 0, 0x03, std::vector<std::uint8_t>(track.Name.begin(), track.Name.end()));
        // Stability keeps program and controller changes ahead of notes added after them at the
        // same tick.
        std::stable_sort(track.Events.begin(), track.Events.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.Tick != b.Tick ? a.Tick < b.Tick : a.Order < b.Order;
        });
        std::vector<std::uint8_t> body;
        std::uint32_t now = 0;
        for (const MidiEvent& e : track.Events) {
            // The cap also keeps endTick - now below from wrapping around.
            const std::uint32_t tick = std::min(e.Tick, endTick); // every track ends together
            PutVarLen(body, tick - now);
            now = tick;
            body.insert(body.end(), e.Bytes.begin(), e.Bytes.end());
        }
        PutVarLen(body, endTick - now);
        body.insert(body.end(), {0xff, 0x2f, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // The chunk length precedes the data, so the body is built separately first.
        Put32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
