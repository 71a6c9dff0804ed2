#include "recordinganalysis.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

std::vector<float> WithoutDropouts(const std::vector<float>& samples, std::size_t from, std::size_t to,
                                   std::size_t minFrames)
{
    to = std::min(to, Frames(samples));
    std::vector<float> kept;
    kept.reserve((to > from ? to - from : 0) * Channels);
    std::size_t runStart = from;
    std::size_t run = 0;
    const auto endRun = [&](std::size_t at) {
        if (run > 0 && run < minFrames) // a moment of silence in the music itself
            kept.insert(kept.end(), samples.begin() + runStart * Channels, samples.begin() + at * Channels);
        run = 0;
    };
    for (std::size_t f = from; f < to; ++f) {
        if (FrameLevel(samples, f) == 0.0f) {
            if (run++ == 0)
                runStart = f;
            continue;
        }
        endRun(f);
        kept.insert(kept.end(), samples.begin() + f * Channels, samples.begin() + (f + 1) * Channels);
    }
    endRun(to);
    return kept;
}

double OpeningMatch(const std::vector<float>& reference, std::size_t referenceFrom, const std::vector<float>& recording,
                    std::size_t from, int rate, double seconds)
{
    const std::size_t window = std::size_t(rate * 0.02);
    const int count = int(seconds / 0.02);
    const std::size_t maxLag = std::size_t(rate * 0.3);
    const std::size_t step = std::size_t(rate * 0.005);
    const std::size_t needed = std::size_t(count) * window + maxLag + window;
    const std::size_t dropout = std::size_t(rate * 0.002);
    // Enough of each to fill the envelopes after the cuts, unless it ends first.
    const std::vector<float> ref = WithoutDropouts(reference, referenceFrom, Frames(reference), dropout);
    const std::vector<float> rec = WithoutDropouts(recording, from, Frames(recording), dropout);
    if (Frames(ref) < needed || Frames(rec) < needed)
        return 0;
    const std::vector<double> opening = Envelope(ref, maxLag, window, count);
    double best = -1;
    for (std::size_t lag = 0; lag <= 2 * maxLag; lag += step)
        best = std::max(best, Correlation(opening, Envelope(rec, lag, window, count)));

    // Music lost in dropouts leaves the rest of the recording early by what
    // was lost, so one shift cannot fit the whole. Pieces of 0.2 s are
    // aligned one by one, each within a little of the one before.
    const int piece = 10;
    const std::size_t drift = std::size_t(rate * 0.04);
    std::vector<double> followed;
    std::size_t previous = 0;
    for (int first = 0; first + piece <= count; first += piece) {
        const std::vector<double> part(opening.begin() + first, opening.begin() + first + piece);
        const std::size_t lowest = first == 0 ? 0 : (previous > drift ? previous - drift : 0);
        const std::size_t highest = first == 0 ? 2 * maxLag : std::min(2 * maxLag, previous + drift);
        double partBest = -2;
        std::vector<double> partEnvelope;
        for (std::size_t lag = lowest; lag <= highest; lag += step) {
            std::vector<double> candidate = Envelope(rec, lag + std::size_t(first) * window, window, piece);
            const double score = Correlation(part, candidate);
            if (score > partBest) {
                partBest = score;
                previous = lag;
                partEnvelope = std::move(candidate);
            }
        }
        followed.insert(followed.end(), partEnvelope.begin(), partEnvelope.end());
    }
    const std::vector<double> covered(opening.begin(), opening.begin() + std::ptrdiff_t(followed.size()));
    return std::max(best, Correlation(covered, followed));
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
