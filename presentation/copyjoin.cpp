/*
 * Keeps the latest live output in a sliding window and, each time a full window of new frames has
 * come in, looks for the place in the rendered copy that sounds the same. Feed maintains the
 * window and has the copy around it mixed into a second buffer; Find compares the two, and Feed
 * turns the offset found into a frame of the copy. Allocate must come first, since Feed returns
 * nothing while the window has no memory.
 */
#include "presentation/copyjoin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TCopyJoin::Match TCopyJoin::Find(const float* live, int frames, const float* around, int maxShift)
{
    Match match;
    const auto samples = std::size_t(frames) * 2;
    double energy = 0;
    for (std::size_t i = 0; i < samples; ++i)
        energy += double(live[i]) * live[i];
    // Below -60 dB of full scale there is nothing to tell places apart by.
    if (energy < 1e-6 * double(samples))
        return match;
    match.Heard = true;
    // Every offset on every eighth frame, each given up once it is worse
    // than the best so far; the best is then checked on every frame. The
    // likeliest offset, none, goes first, so that the others end early.
    constexpr std::size_t Stride = 8 * 2;
    // Shift -maxShift reads from the very start of `around`, +maxShift up to its very end. A sum
    // given up early is at least `bound`, so the strict comparison below rejects it.
    const auto sparseDifference = [&](int shift, double bound) {
        const float* copy = around + std::ptrdiff_t(maxShift + shift) * 2;
        double difference = 0;
        for (std::size_t i = 0; i < samples && difference < bound; i += Stride) {
            const double left = double(live[i]) - copy[i];
            const double right = double(live[i + 1]) - copy[i + 1];
            difference += left * left + right * right;
        }
        return difference;
    };
    double best = sparseDifference(0, INFINITY);
    int bestShift = 0;
    for (int shift = -maxShift; shift <= maxShift; ++shift) {
        if (shift == 0)
            continue;
        const double difference = sparseDifference(shift, best);
        if (difference < best) {
            best = difference;
            bestShift = shift;
        }
    }
    const float* copy = around + std::ptrdiff_t(maxShift + bestShift) * 2;
    double difference = 0;
    for (std::size_t i = 0; i < samples; ++i) {
        const double error = double(live[i]) - copy[i];
        difference += error * error;
    }
    // An exact match is accepted before the division by zero it would cause. Otherwise 30 dB means
    // the error may hold at most a thousandth of the live energy.
    if (difference == 0 || 10 * std::log10(energy / difference) >= MinimumSdr)
        match.Offset = bestShift;
    return match;
}

void TCopyJoin::Allocate()
{
    if (!Window.empty())
        return;
    Window.assign(std::size_t(WindowFrames) * 2, 0.0f);
    Around.assign(std::size_t(WindowFrames + 2 * MaxShift) * 2, 0.0f);
}

void TCopyJoin::Restart()
{
    Filled = 0;
    SinceTried = 0;
    Mismatches = 0;
}

std::optional<std::int64_t> TCopyJoin::Feed(const TRenderedPiece& copy, const float* stereo, std::int64_t from,
                                            int frames, float scale)
{
    if (Window.empty() || GaveUp() || frames <= 0)
        return std::nullopt;
    // The latest frames kept slide to the front, the new ones follow.
    const int added = std::min(frames, WindowFrames);
    // With a full window and 512 new frames, the last 1536 move to the front, over memory they
    // partly overlap. An output step longer than the window keeps only its own last 2048.
    const int kept = std::min(Filled, WindowFrames - added);
    std::memmove(Window.data(), Window.data() + std::ptrdiff_t(Filled - kept) * 2, std::size_t(kept) * 2 * sizeof(float));
    std::memcpy(Window.data() + std::ptrdiff_t(kept) * 2, stereo + std::ptrdiff_t(frames - added) * 2,
                std::size_t(added) * 2 * sizeof(float));
    Filled = kept + added;
    SinceTried += frames;
    if (Filled < WindowFrames || SinceTried < WindowFrames)
        return std::nullopt;
    SinceTried = 0;
    const std::int64_t end = from + frames;
    std::fill(Around.begin(), Around.end(), 0.0f);
    copy.MixInto(TRenderedPiece::Pass::First, Around.data(), end - WindowFrames - MaxShift, WindowFrames + 2 * MaxShift,
                 scale);
    const Match match = Find(Window.data(), WindowFrames, Around.data(), MaxShift);
    if (!match.Offset) {
        // Silence does not count as a failed attempt, so a quiet opening cannot use up the tries.
        Mismatches += match.Heard ? 1 : 0;
        return std::nullopt;
    }
    return end + *match.Offset;
}
