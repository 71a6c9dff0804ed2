#include "recordinganalysis.h"

#include <algorithm>
#include <cmath>

namespace RecordingAnalysis {

namespace {
float FrameLevel(const std::vector<float>& samples, std::size_t frame)
{
    float level = 0;
    for (int c = 0; c < Channels; ++c)
        level = std::max(level, std::abs(samples[frame * Channels + c]));
    return level;
}
std::size_t Frames(const std::vector<float>& samples) { return samples.size() / Channels; }
} // namespace

std::size_t Onset(const std::vector<float>& samples, std::size_t from, std::size_t end)
{
    end = std::min(end, Frames(samples));
    for (std::size_t f = from; f < end; ++f)
        if (FrameLevel(samples, f) > SoundLevel)
            return f;
    return end;
}

float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    float peak = 0;
    for (std::size_t f = from; f < std::min(to, Frames(samples)); ++f)
        peak = std::max(peak, FrameLevel(samples, f));
    return peak;
}

Gaps FindGaps(const std::vector<float>& samples, std::size_t from, std::size_t to, std::size_t minFrames)
{
    Gaps gaps;
    std::size_t run = 0;
    const auto endRun = [&] {
        if (run >= minFrames) {
            ++gaps.Count;
            gaps.SilentFrames += run;
            gaps.Lengths.push_back(run);
        }
        run = 0;
    };
    for (std::size_t f = from; f < std::min(to, Frames(samples)); ++f) {
        if (FrameLevel(samples, f) == 0.0f)
            ++run;
        else
            endRun();
    }
    endRun();
    return gaps;
}

namespace {
// Sums of squared samples up to each frame, for the loudness of any stretch.
std::vector<double> Energy(const std::vector<float>& samples)
{
    std::vector<double> sums(Frames(samples) + 1, 0.0);
    for (std::size_t f = 0; f < Frames(samples); ++f) {
        double e = 0;
        for (int c = 0; c < Channels; ++c)
            e += double(samples[f * Channels + c]) * samples[f * Channels + c];
        sums[f + 1] = sums[f] + e;
    }
    return sums;
}

// Loudness of `count` windows of `window` frames from `from`.
void EnvelopeOf(const std::vector<double>& energy, std::size_t from, std::size_t window, std::size_t count,
                std::vector<double>& out)
{
    out.clear();
    for (std::size_t w = 0; w < count; ++w) {
        const std::size_t a = std::min(from + w * window, energy.size() - 1);
        const std::size_t b = std::min(a + window, energy.size() - 1);
        out.push_back(std::sqrt((energy[b] - energy[a]) / double(window * Channels)));
    }
}

struct Stretch {
    std::size_t From, To; // frames of the recording with sound throughout
};

// The recording's sound between dropouts, from `from` until `to`.
std::vector<Stretch> Stretches(const std::vector<float>& samples, std::size_t from, std::size_t to, std::size_t minDropout)
{
    std::vector<Stretch> found;
    std::size_t start = from;
    std::size_t run = 0;
    for (std::size_t f = from; f < to; ++f) {
        if (FrameLevel(samples, f) != 0.0f) {
            run = 0;
            continue;
        }
        if (++run == minDropout && f + 1 - run > start)
            found.push_back({start, f + 1 - run});
        if (run >= minDropout)
            start = f + 1;
    }
    if (to > start && run < minDropout)
        found.push_back({start, to});
    return found;
}
} // namespace

double OpeningMatch(const std::vector<float>& reference, std::size_t referenceFrom, const std::vector<float>& recording,
                    std::size_t from, int rate, double seconds)
{
    const std::size_t window = std::size_t(rate * 0.01);
    const std::size_t wanted = std::size_t(seconds / 0.01);
    const std::size_t step = std::size_t(rate * 0.002);
    const std::size_t firstSlack = std::size_t(rate * 0.15);
    const std::size_t slack = std::size_t(rate * 0.03);
    const std::size_t shortest = std::size_t(rate * 0.1);
    const std::vector<double> refEnergy = Energy(reference);
    const std::vector<double> recEnergy = Energy(recording);
    const std::size_t refEnd = Frames(reference);
    // Dropouts leave less music in the same time; far more than the
    // opening's own length is not looked at.
    const std::size_t until = std::min(Frames(recording), from + std::size_t(4 * seconds * rate));

    // Each stretch of sound between dropouts is a piece of the opening, in
    // order: it goes on where the one before ended, or later by at most the
    // time lost in between (a server that runs dry either delays the music
    // or drops it). Each is placed where it fits best within that range.
    std::vector<double> heard, expected, part, candidate, best;
    std::size_t placedEnd = referenceFrom; // where the previous stretch ended in the reference
    std::size_t recordedEnd = from;        // and in the recording
    bool first = true;
    for (const Stretch& stretch : Stretches(recording, from, until, std::size_t(rate * 0.002))) {
        if (heard.size() >= wanted)
            break;
        const std::size_t length = stretch.To - stretch.From;
        if (length < shortest) // too short to place
            continue;
        const std::size_t count = std::min(length / window, wanted - heard.size());
        const std::size_t lost = stretch.From - recordedEnd;
        const std::size_t lowest = first ? (placedEnd > firstSlack ? placedEnd - firstSlack : 0)
                                         : (placedEnd > slack ? placedEnd - slack : 0);
        const std::size_t highest = placedEnd + lost + (first ? firstSlack : slack);
        if (lowest + count * window > refEnd)
            break;
        EnvelopeOf(recEnergy, stretch.From, window, count, part);
        double bestScore = -2;
        std::size_t bestAt = lowest;
        for (std::size_t at = lowest; at <= highest && at + count * window <= refEnd; at += step) {
            EnvelopeOf(refEnergy, at, window, count, candidate);
            const double score = Correlation(part, candidate);
            if (score > bestScore) {
                bestScore = score;
                bestAt = at;
                best = candidate;
            }
        }
        heard.insert(heard.end(), part.begin(), part.end());
        expected.insert(expected.end(), best.begin(), best.end());
        placedEnd = bestAt + count * window;
        recordedEnd = stretch.From + count * window;
        first = false;
    }
    // Too little heard to tell the opening from anything else.
    if (heard.size() < wanted / 2)
        return 0;
    return Correlation(heard, expected);
}

std::vector<double> Envelope(const std::vector<float>& samples, std::size_t from, std::size_t window, int count)
{
    std::vector<double> envelope;
    for (int w = 0; w < count; ++w) {
        double sum = 0;
        for (std::size_t f = from + w * window; f < from + (w + 1) * window && f < Frames(samples); ++f)
            for (int c = 0; c < Channels; ++c)
                sum += double(samples[f * Channels + c]) * samples[f * Channels + c];
        envelope.push_back(std::sqrt(sum / double(window * Channels)));
    }
    return envelope;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    if (n < 2)
        return 0;
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(n);
    mb /= double(n);
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

} // namespace RecordingAnalysis
