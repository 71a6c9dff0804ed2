#pragma once

#include <cstddef>
#include <vector>

// Measures on an interleaved stereo recording of the null sink, in frames.
namespace RecordingAnalysis {

constexpr int Channels = 2;
// Louder than this (about -54 dBFS) is sound; the silent stream that keeps
// the sink running adds exact zeros.
constexpr float SoundLevel = 0.002f;

// First frame at or after `from` with sound; `end` when there is none.
std::size_t Onset(const std::vector<float>& samples, std::size_t from, std::size_t end);

// Loudest sample of the frames [from, to).
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to);

struct Gaps {
    int Count = 0;
    std::size_t SilentFrames = 0;
    std::vector<std::size_t> Lengths; // of each, in frames
};
// Dropouts: runs of at least `minFrames` frames of digital silence.
Gaps FindGaps(const std::vector<float>& samples, std::size_t from, std::size_t to, std::size_t minFrames);

// How well a recording, from `from` on, matches the opening of a reference
// from `referenceFrom` on: the correlation of their loudness (10 ms windows)
// over `seconds` of the recording's sound. Each stretch of sound between
// dropouts is placed in the reference where it fits best, in order: the
// first at the beginning, each later one where the one before ended or
// later by at most the time lost in between. So a right opening matches
// however it drops out, and a piece started elsewhere finds no place.
// 0 when less than half of `seconds` was heard in stretches of 0.1 s or more.
double OpeningMatch(const std::vector<float>& reference, std::size_t referenceFrom, const std::vector<float>& recording,
                    std::size_t from, int rate, double seconds = 3.0);
// Above this the recording starts with the reference's opening.
constexpr double SameOpening = 0.9;

// Loudness in windows of `window` frames, `count` of them from `from`.
std::vector<double> Envelope(const std::vector<float>& samples, std::size_t from, std::size_t window, int count);
// Pearson correlation of two envelopes of the same length.
double Correlation(const std::vector<double>& a, const std::vector<double>& b);

} // namespace RecordingAnalysis
