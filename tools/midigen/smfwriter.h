#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A Standard MIDI File of type 1 with absolute-time events; the writer sorts
// each track and turns times into delta times.
struct MidiEvent {
    std::uint32_t Tick = 0;
    int Order = 0; // among events at one tick: note-offs (0) before the rest (1)
    std::vector<std::uint8_t> Bytes;
};

struct MidiTrack {
    std::string Name;
    std::vector<MidiEvent> Events;

    void Tempo(std::uint32_t tick, double bpm);
    void TimeSignature(std::uint32_t tick, int numerator, int denominator);
    void Program(std::uint32_t tick, int channel, int program);
    void Controller(std::uint32_t tick, int channel, int controller, int value);
    void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
};

bool WriteSmf(const std::string& path, int ticksPerQuarter, std::vector<MidiTrack> tracks, std::uint32_t endTick);
