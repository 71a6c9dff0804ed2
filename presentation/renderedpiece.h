#pragma once

#include "presentation/fluidsynthlibrary.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// A piece as the synthesiser plays it, rendered once ahead of time so that
// playing it costs a copy instead of a synthesis. The first pass starts from
// a quiet synthesiser; a later one differs: the channels keep what the end
// of the piece left them, and the pass before still rings for a moment. So
// both are rendered the same way, from a synthesiser of its own: the whole
// first pass, a rewind a short while after its end, then the second pass and
// the silence-bound tail after it. Where the two passes come out the same
// from some frame on, the first keeps only its own beginning and shares the
// rest (its tail included) with the later one.
class TRenderedPiece {
public:
    enum class Pass { First, Later };

    // Samples are kept as 16-bit integers at this gain, full scale being 1.
    static constexpr double ReferenceGain = 0.5;

    // Renders the MIDI file's bytes on the calling thread, at the
    // synthesiser's own settings; the rewind comes that many frames after the
    // first pass's end. Null when stopped through `cancel`, when memory runs
    // short, or when a sample would not fit.
    static std::unique_ptr<TRenderedPiece> Render(const fluid::Api& fluid, const QString& soundFont,
                                                  const QByteArray& midi, int rewindFrames,
                                                  const std::atomic<bool>& cancel);
    // How many renderings this process has started (for tests and tools).
    static int Renderings();
    // From interleaved stereo at the reference gain, both passes alike (for tests).
    static std::unique_ptr<TRenderedPiece> FromSamples(const std::vector<float>& stereo, std::int64_t endFrame);

    // Frames of a pass in all, and the frame at which its last tick is reached.
    std::int64_t Frames(Pass pass = Pass::Later) const;
    std::int64_t EndFrame(Pass pass = Pass::Later) const { return pass == Pass::First ? FirstEnd : LaterEnd; }
    // The first pass's frames kept apart from the later pass's.
    std::int64_t FirstPassOwnFrames() const { return First.Length; }
    bool FirstPassSharesTail() const { return SharesTail; }
    int SampleRate() const { return Rate; }
    std::size_t Bytes() const { return First.Bytes() + Later.Bytes(); }

    // Adds `frames` frames of `pass` from `from` on, times `scale`, to
    // interleaved stereo; frames outside the pass add nothing.
    void MixInto(Pass pass, float* stereo, std::int64_t from, int frames, float scale) const;

    // The piece as a file tagged with `key` (what the sound was made from),
    // written in one step (a cancelled or failed write leaves the previous
    // file), or read back: null unless the file is whole, carries that key
    // and its samples match their checksum.
    bool Save(const QString& path, const QByteArray& key, const std::atomic<bool>& cancel) const;
    // A file is read only when its header fits what the piece can be: the
    // synthesiser's rate, passes no longer than the piece and its longest
    // ring, and a size that is the file's own.
    static std::unique_ptr<TRenderedPiece> Load(const QString& path, const QByteArray& key, int rate,
                                                double pieceSeconds, const std::atomic<bool>& cancel);
    // The most frames a pass of a piece that long renders into at that rate.
    static std::int64_t MaxPassFrames(double pieceSeconds, int rate);

private:
    TRenderedPiece() = default;

    struct Samples {
        static constexpr int ChunkBits = 16;
        static constexpr std::int64_t ChunkFrames = std::int64_t(1) << ChunkBits;
        // In chunks, so that growing never copies nor needs twice the memory.
        std::vector<std::unique_ptr<std::int16_t[]>> Chunks;
        std::int64_t Length = 0;

        bool Append(const float* stereo, int frames);
        bool Grow(std::int64_t frames);
        void Truncate(std::int64_t frames);
        std::int16_t* At(std::int64_t frame) const
        {
            return Chunks[std::size_t(frame >> ChunkBits)].get() + (frame & (ChunkFrames - 1)) * 2;
        }
        void MixInto(float* stereo, std::int64_t from, std::int64_t to, std::int64_t offset, float factor) const;
        std::size_t Bytes() const { return Chunks.size() * ChunkFrames * 2 * sizeof(std::int16_t); }
    };
    // Keeps of the first pass only what differs from the later one.
    void ShareFirstPass();

    Samples First;
    Samples Later;
    std::int64_t FirstEnd = 0;
    std::int64_t LaterEnd = 0;
    bool SharesTail = false;
    int Rate = 44100;
};
