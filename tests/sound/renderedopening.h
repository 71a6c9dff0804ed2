#pragma once

#include <QString>
#include <vector>

// The first `seconds` of a MIDI file as the game's synthesiser plays it,
// rendered offline: interleaved stereo at the synthesiser's rate, as
// fractions of full scale. Empty without a synthesiser or soundfont.
std::vector<float> RenderedOpening(const QString& midiFile, double seconds, int& rate);
