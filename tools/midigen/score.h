#pragma once

#include "smfwriter.h"

#include <vector>

constexpr int TicksPerQuarter = 480;

// The whole background piece: a forty-bar loop in the D gong pentatonic mode
// (D E F# A B) with a middle section in its relative yu mode on B. The last
// bar ends in a taiko fill that leads straight back into the first.
std::vector<MidiTrack> ComposeMainTheme(std::uint32_t& endTick);
