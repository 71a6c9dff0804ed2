#pragma once

#include <QString>
#include <vector>

// The first `seconds` of a MIDI file as the game's synthesiser plays it,
// rendered offline: interleaved stereo at the synthesiser's rate, as
// fractions of full scale. Empty without a synthesiser or soundfont. With
// `playedBefore`, the same player first plays that many seconds of the file
// and stops, as when music is switched off and on again.
std::vector<float> RenderedOpening(const QString& midiFile, double seconds, int& rate, double playedBefore = 0);
