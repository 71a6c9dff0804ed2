#pragma once

#include "presentation/fluidsynthlibrary.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A piece as the synthesiser plays it from a quiet start, rendered once so
// that playing it again costs a copy instead of a synthesis: one pass, up
// to the frame at which its last tick is reached, and the ring after it.
class TRenderedPiece {
public:
    // Samples are kept as 16-bit integers at this gain, full scale being 1.
    static constexpr double ReferenceGain = 0.5;
    // The ring after the end is cut off this long after it, or once a
    // second of it is silent.
    static constexpr int MaxTailSeconds = 30;

    // Renders the MIDI file's bytes on the calling thread at the game's
    // synthesiser settings. Null when stopped through `cancel`, when the
    // bytes are no piece that ends, or when a sample would not fit.
    static std::unique_ptr<TRenderedPiece> Render(const fluid::Api& fluid, const QString& soundFont,
                                                  const QByteArray& midi, const std::atomic<bool>& cancel);
    // How many renderings this process has started (for tests and tools).
    static int Renderings();
    // From interleaved stereo at the reference gain (for tests).
    static std::unique_ptr<TRenderedPiece> FromSamples(const std::vector<float>& stereo, std::int64_t endFrame);

    // Frames in all, ring included, and the frame at which the pass ends.
    std::int64_t Frames() const { return std::int64_t(Samples.size() / 2); }
    std::int64_t EndFrame() const { return End; }
    int SampleRate() const { return Rate; }
    // The most frames a piece that long can render into at that rate.
    static std::int64_t MaxFrames(double pieceSeconds, int rate);

    // Adds `frames` frames from `from` on, times `scale`, to interleaved
    // stereo; frames outside the piece add nothing.
    void MixInto(float* stereo, std::int64_t from, int frames, float scale) const;

    // The piece as a file tagged with `key` (what the sound was made from),
    // written in one step (a failed write leaves the previous file), or read
    // back. A file is read only when its header fits what the piece can be:
    // the synthesiser's rate, a pass as long as the piece, its ring no
    // longer than MaxTailSeconds, and a size that is the file's own; null
    // unless it also carries that key and its samples match their checksum.
    bool Save(const QString& path, const QByteArray& key, const std::atomic<bool>& cancel) const;
    static std::unique_ptr<TRenderedPiece> Load(const QString& path, const QByteArray& key, int rate,
                                                double pieceSeconds, const std::atomic<bool>& cancel);

private:
    TRenderedPiece() = default;
    bool Append(const float* stereo, int frames);

    std::vector<std::int16_t> Samples; // interleaved stereo
    std::int64_t End = 0;
    int Rate = 44100;
};
