#pragma once

#include "presentation/fluidsynthlibrary.h"

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A piece as the synthesiser plays it again after a rewind, rendered once
// ahead of time so that a repeated piece costs a copy instead of a
// synthesis. A second pass differs from the first: the channels keep what
// the end of the piece left them, and the first pass still rings for a
// moment. So it is rendered the same way, from a synthesiser of its own: the
// whole first pass, a rewind a short while after its end, then the second
// pass and the silence-bound tail after it.
class TRenderedPiece {
public:
    // Samples are kept as 16-bit integers at this gain, full scale being 1.
    static constexpr double ReferenceGain = 0.5;

    // Renders on the calling thread, at the synthesiser's own settings; the
    // rewind comes that many frames after the first pass's end. Null when
    // stopped through `cancel`, when memory runs short, or when a sample
    // would not fit.
    static std::unique_ptr<TRenderedPiece> Render(const fluid::Api& fluid, const QString& soundFont,
                                                  const QString& midiFile, int rewindFrames,
                                                  const std::atomic<bool>& cancel);
    // From interleaved stereo at the reference gain (for tests).
    static std::unique_ptr<TRenderedPiece> FromSamples(const std::vector<float>& stereo, std::int64_t endFrame);

    // Frames in all, and the frame at which the piece's last tick is reached.
    std::int64_t Frames() const { return Length; }
    std::int64_t EndFrame() const { return End; }
    int SampleRate() const { return Rate; }
    std::size_t Bytes() const { return Chunks.size() * ChunkFrames * 2 * sizeof(std::int16_t); }

    // Adds `frames` frames from `from` on, times `scale`, to interleaved
    // stereo; frames outside the piece add nothing.
    void MixInto(float* stereo, std::int64_t from, int frames, float scale) const;

private:
    TRenderedPiece() = default;
    bool Append(const float* stereo, int frames);

    static constexpr int ChunkBits = 16;
    static constexpr std::int64_t ChunkFrames = std::int64_t(1) << ChunkBits;
    // In chunks, so that growing never copies nor needs twice the memory.
    std::vector<std::unique_ptr<std::int16_t[]>> Chunks;
    std::int64_t Length = 0;
    std::int64_t End = 0;
    int Rate = 44100;
};
