#pragma once

#include "presentation/renderedpiece.h"

#include <cstdint>
#include <optional>
#include <vector>

// Moves a first pass that plays live onto its rendered copy, mid-pass and
// unheard, so that the synthesiser can rest once the copy is ready. The
// synthesiser's frames are counted from a moment a little before the piece
// starts (the start falls somewhere in the output step that carried the
// play, or the next), so the frame of the copy that a live frame is must be
// found: the latest live output is matched against the copy around it.
// Fed on the output's thread; it neither locks nor allocates there.
class TCopyJoin {
public:
    // How much live output is matched, and how far from the live count the
    // copy's frame may lie: beyond the server's buffer and a step of it.
    static constexpr int WindowFrames = 2048;
    static constexpr int MaxShift = 12000;
    // The copy differs from the synthesiser by 16-bit rounding at its own
    // loudness, and by its cut-off of very quiet voices at another; a
    // sound that only matches worse is not the same place in the piece.
    static constexpr double MinimumSdr = 30;
    // Windows heard that match nothing before it stops trying.
    static constexpr int MaxMismatches = 8;

    struct Match {
        bool Heard = false;         // the live window is not silence
        std::optional<int> Offset;  // where it matches, if it does
    };
    // Where `live` (interleaved stereo, `frames` frames) is in `around`,
    // which holds frames + 2 × maxShift frames starting maxShift frames
    // before it: the offset d within ±maxShift at which around[maxShift + d
    // + i] is live[i], if it matches within MinimumSdr.
    static Match Find(const float* live, int frames, const float* around, int maxShift);

    // Takes its buffers on the interface thread, before the first offer.
    void Allocate();
    // Forgets the live output kept so far (another copy is offered).
    void Restart();
    // Takes the frames the synthesiser just played, counted from `from`.
    // Once they match the copy's first pass at `scale`, the frame of the
    // copy that the next live frame would be.
    std::optional<std::int64_t> Feed(const TRenderedPiece& copy, const float* stereo, std::int64_t from, int frames,
                                     float scale);
    bool GaveUp() const { return Mismatches >= MaxMismatches; }

private:
    std::vector<float> Window; // the latest live frames
    std::vector<float> Around; // the copy around them
    int Filled = 0;
    int SinceTried = 0;
    int Mismatches = 0;
};
