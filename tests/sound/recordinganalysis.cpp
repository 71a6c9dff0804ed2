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
