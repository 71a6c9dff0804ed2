// What the music's synthesis costs, and what cheaper settings would change:
// renders main.mid offline as the game plays it (same library, settings and
// steps of 50 ms), then with each variant, and prints the render thread's
// CPU per second of music and how far each variant's sound is from the
// game's: the signal-to-difference ratio in dB (higher is closer; a
// variant at another sample rate is first resampled to the game's rate).
// Variants alternate over several rounds; the median counts.
//   bench_music_render [seconds of music] [rounds]
#include "presentation/fluidsynthlibrary.h"
#include "presentation/fluidsynthplayer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int GameRate = 44100;
constexpr int StepMs = 50; // what the game's sound output asks for at a time
constexpr double Pi = 3.14159265358979323846;

// Settings may be empty, which leaves the common settings as they are; a negative Interpolation
// leaves the synthesiser's own method.
struct Variant {
    const char* Name;
    int Rate;
    std::function<void(const fluid::Api&, fluid::settings_t*)> Settings;
    int Interpolation; // FluidSynth's method: 0 none, 1 linear, 4 fourth order (its default), 7 seventh
};

using InterpFunction = int (*)(fluid::synth_t*, int channel, int method);
using VoiceCountFunction = int (*)(fluid::synth_t*);

// Counts the calling thread only. That is enough because the synthesiser is set to one core and
// renders inside the write call.
double ThreadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The caller reuses one of these per variant from round to round; a new rendering overwrites all
// three fields.
struct Render {
    std::vector<float> Samples; // interleaved stereo
    double CpuSeconds = 0;
    int PeakVoices = 0;
};

// Builds settings, synthesiser and player afresh for each rendering, so no voices or reverb tail
// carry over from the previous variant. Returns false when the synthesiser cannot be made or the
// soundfont does not load.
bool RenderPiece(const fluid::Api& fluid, const Variant& variant, const QString& midi, const QString& soundFont,
                 double seconds, Render& out)
{
    // Looked up once, at the first call. Both functions are optional: without the first, the
    // interpolation method stays unchanged, without the second, PeakVoices stays 0.
    static QLibrary library(QStringLiteral("fluidsynth"), 3);
    static const auto setInterp = reinterpret_cast<InterpFunction>(library.resolve("fluid_synth_set_interp_method"));
    static const auto voices
        = reinterpret_cast<VoiceCountFunction>(library.resolve("fluid_synth_get_active_voice_count"));
    fluid::settings_t* settings = fluid.new_settings();
    fluid.settings_setnum(settings, "synth.gain", 0.5);
    fluid.settings_setint(settings, "synth.cpu-cores", 1);
    fluid.settings_setnum(settings, "synth.sample-rate", variant.Rate);
    // Runs after the common settings, so a variant can override them, and before the synthesiser
    // is made from them.
    if (variant.Settings)
        variant.Settings(fluid, settings);
    fluid::synth_t* synth = fluid.new_synth(settings);
    if (!synth || fluid.synth_sfload(synth, soundFont.toLocal8Bit().constData(), 1) == fluid::Failed)
        return false;
    // Channel -1 means all channels.
    if (setInterp && variant.Interpolation >= 0)
        setInterp(synth, -1, variant.Interpolation);
    // The player advances with the audio the synthesiser renders, so the piece plays as fast as
    // the loop asks for it and needs no sound device.
    fluid::player_t* player = fluid.new_player(synth);
    fluid.player_add(player, midi.toLocal8Bit().constData());
    fluid.player_play(player);
    const auto total = std::size_t(seconds * variant.Rate);
    // 2205 frames at 44100 Hz, 1600 at 32000; at 22050 the exact 1102.5 is cut to 1102.
    const int step = variant.Rate * StepMs / 1000;
    // Allocated and cleared before the clock starts, so that this is not charged to the synthesis.
    out.Samples.assign(total * 2, 0.0f);
    out.PeakVoices = 0;
    const double start = ThreadCpuSeconds();
    for (std::size_t done = 0; done < total;) {
        // The last block is cut to what remains, so the write never passes the end of the buffer.
        const int frames = int(std::min<std::size_t>(std::size_t(step), total - done));
        float* buffer = out.Samples.data() + done * 2;
        // Left and right go to the same buffer at offsets 0 and 1 with a stride of 2, which
        // interleaves them.
        fluid.synth_write_float(synth, frames, buffer, 0, 2, buffer, 1, 2);
        done += std::size_t(frames);
        // Read once per block, so a peak that comes and goes within one block can be missed.
        if (voices)
            out.PeakVoices = std::max(out.PeakVoices, voices(synth));
    }
    out.CpuSeconds = ThreadCpuSeconds() - start;
    fluid.player_stop(player);
    // The player refers to the synthesiser and the synthesiser to its settings, so they are
    // deleted in this order.
    fluid.delete_player(player);
    fluid.delete_synth(synth);
    fluid.delete_settings(settings);
    return true;
}

// Band-limited resampling of interleaved stereo (windowed sinc, 32 taps a side).
std::vector<float> Resample(const std::vector<float>& in, int from, int to)
{
    if (from == to)
        return in;
    const std::size_t inFrames = in.size() / 2;
    const auto outFrames = std::size_t(double(inFrames) * to / from);
    // Going down, the cutoff drops to the new rate's Nyquist frequency to prevent aliasing: 44100
    // to 22050 gives 0.5. Going up it stays at 1, as the input holds nothing higher.
    const double cutoff = std::min(1.0, double(to) / from); // in input samples' Nyquist
    constexpr int Taps = 32;
    std::vector<float> out(outFrames * 2, 0.0f);
    for (std::size_t n = 0; n < outFrames; ++n) {
        // Computed from n each time and not summed up, so rounding errors do not accumulate over a
        // long piece.
        const double position = double(n) * from / to;
        const auto centre = static_cast<long long>(std::floor(position));
        double left = 0, right = 0;
        // 64 input frames, from centre - 31 to centre + 32. The distance x thus stays within -32
        // to 32, where the window falls to 0 without starting to rise again.
        for (long long k = centre - Taps + 1; k <= centre + Taps; ++k) {
            // Frames beyond either end count as silence.
            if (k < 0 || k >= static_cast<long long>(inFrames))
                continue;
            const double x = position - double(k);
            // At x = 0 the quotient would be 0 / 0; its limit is 1.
            const double sinc = x == 0 ? 1.0 : std::sin(Pi * cutoff * x) / (Pi * cutoff * x);
            const double window = 0.5 + 0.5 * std::cos(Pi * x / Taps);
            // A lower cutoff widens the sinc and so raises the sum of its weights; the factor
            // brings the gain back to about 1.
            const double weight = cutoff * sinc * window;
            left += weight * in[std::size_t(k) * 2];
            right += weight * in[std::size_t(k) * 2 + 1];
        }
        out[n * 2] = float(left);
        out[n * 2 + 1] = float(right);
    }
    return out;
}

// Ratio of the reference's energy to that of the sample-by-sample difference: a difference of a
// tenth of the signal's amplitude gives 20 dB. Both inputs must have the same rate and be aligned,
// since a mere shift in time also counts as difference.
double DifferenceDb(const std::vector<float>& reference, const std::vector<float>& other)
{
    double signal = 0, difference = 0;
    // Resampling cuts its frame count to a whole number, so the lengths may differ slightly; only
    // the common part is compared.
    const std::size_t n = std::min(reference.size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        signal += double(reference[i]) * reference[i];
        const double d = double(reference[i]) - other[i];
        difference += d * d;
    }
    // Identical sound, as when the reference is compared with itself, would divide by zero.
    if (difference == 0)
        return INFINITY;
    return 10 * std::log10(signal / difference);
}

// The share of the reference's energy above a frequency, in dB below the
// whole: what a lower sample rate must lose at least.
double EnergyAboveDb(const std::vector<float>& reference, int rate, double hz)
{
    // A rate of 2 * hz can carry frequencies only up to hz, so going down and back removes what
    // lies above. The difference from the reference is then that upper part: for 16000 the detour
    // is through 32000 Hz.
    const std::vector<float> low = Resample(Resample(reference, rate, int(2 * hz)), int(2 * hz), rate);
    return DifferenceDb(reference, low);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const fluid::Api* fluid = fluid::Library();
    const QString soundFont = TFluidSynthPlayer::SoundFontPath();
    const QString midi = QStringLiteral(KORVANTIS_RESOURCES "/main.mid");
    if (!fluid || soundFont.isEmpty()) {
        std::fprintf(stderr, "FluidSynth or a soundfont is missing\n");
        return 1;
    }
    // The returned function keeps the name as a pointer, so it must be given a string that
    // outlives it, such as a literal.
    const auto set = [](const char* name, int value) {
        return [name, value](const fluid::Api& api, fluid::settings_t* settings) {
            api.settings_setint(settings, name, value);
        };
    };
    // The first entry must remain the game's own setting at GameRate: index 0 supplies both the
    // reference sound and the reference CPU time.
    const std::vector<Variant> variants = {
        {"as the game plays it", GameRate, nullptr, -1},
        {"polyphony 128 (never reached)", GameRate, set("synth.polyphony", 128), -1},
        {"reverb off", GameRate, set("synth.reverb.active", 0), -1},
        {"chorus off", GameRate, set("synth.chorus.active", 0), -1},
        {"reverb and chorus off", GameRate,
         [](const fluid::Api& api, fluid::settings_t* settings) {
             api.settings_setint(settings, "synth.reverb.active", 0);
             api.settings_setint(settings, "synth.chorus.active", 0);
         },
         -1},
        {"linear interpolation", GameRate, nullptr, 1},
        {"32 kHz", 32000, nullptr, -1},
        {"linear interpolation, 32 kHz", 32000, nullptr, 1},
        {"22.05 kHz", 22050, nullptr, -1},
    };
    std::vector<std::vector<double>> cpu(variants.size());
    std::vector<Render> last(variants.size());
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < variants.size(); ++i) {
            // Each round starts one variant later: with 8 variants, round 0 runs 0 to 7 and round
            // 1 runs 1 to 7, then 0. Every variant still runs once a round, but none is always
            // first.
            const std::size_t v = (i + std::size_t(round)) % variants.size();
            if (!RenderPiece(*fluid, variants[v], midi, soundFont, seconds, last[v])) {
                std::fprintf(stderr, "%s: the synthesiser failed\n", variants[v].Name);
                return 1;
            }
            // Times are kept from every round for the median, while the samples are those of the
            // last round.
            cpu[v].push_back(last[v].CpuSeconds);
        }
    const std::vector<float>& reference = last[0].Samples;
    const double referenceCpu = Median(cpu[0]);
    std::printf("%.0f s of main.mid, %d rounds, soundfont %s\n", seconds, rounds, qPrintable(soundFont));
    std::printf("  %-32s %9s %9s %8s %11s %6s\n", "variant", "CPU/s", "% core", "saving", "SDR (dB)", "voices");
    for (std::size_t v = 0; v < variants.size(); ++v) {
        // For 60 s of music, a median of 0.3 s of CPU gives 0.005: 5 ms per second, or 0.5 % of a
        // core.
        const double perSecond = Median(cpu[v]) / seconds;
        // Brought to the game's rate first, since the comparison goes sample by sample; at an
        // equal rate Resample returns its input unchanged.
        const double sdr = DifferenceDb(reference, Resample(last[v].Samples, variants[v].Rate, GameRate));
        // The saving is relative to the first variant, so that row shows 0 % and a costlier
        // variant shows a negative figure.
        std::printf("  %-32s %7.1fms %8.2f%% %7.1f%% %11.1f %6d\n", variants[v].Name, perSecond * 1000,
                    perSecond * 100, 100 * (1 - Median(cpu[v]) / referenceCpu), sdr, last[v].PeakVoices);
    }
    std::printf("  the game's render above 16 kHz: %.1f dB below the whole; above 11.025 kHz: %.1f dB\n",
                EnergyAboveDb(reference, GameRate, 16000), EnergyAboveDb(reference, GameRate, 11025));
    return 0;
}
