#include "presentation/renderedpiece.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int Block = 64; // the synthesiser's own step: the player acts once per block
constexpr float FullScale = 32767.0f;

struct EndWatch {
    const fluid::Api* Fluid = nullptr;
    fluid::player_t* Player = nullptr;
    bool PastStart = false;
    bool Ended = false;
};

// The same test as the live player's: the last tick reached after an earlier one.
int WatchTicks(void* data, int tick)
{
    auto* watch = static_cast<EndWatch*>(data);
    const int total = watch->Fluid->player_get_total_ticks(watch->Player);
    if (tick < total)
        watch->PastStart = true;
    else if (total > 0 && watch->PastStart)
        watch->Ended = true;
    return fluid::Ok;
}

} // namespace

std::unique_ptr<TRenderedPiece> TRenderedPiece::Render(const fluid::Api& fluid, const QString& soundFont,
                                                       const QString& midiFile, int rewindFrames,
                                                       const std::atomic<bool>& cancel)
{
    fluid::settings_t* settings = fluid.new_settings();
    if (!settings)
        return nullptr;
    fluid::ConfigureSynth(fluid, settings);
    fluid.settings_setnum(settings, "synth.gain", ReferenceGain);
    fluid::synth_t* synth = fluid.new_synth(settings);
    fluid::player_t* player = nullptr;
    EndWatch watch;
    std::unique_ptr<TRenderedPiece> piece;
    if (synth && fluid.synth_sfload(synth, soundFont.toLocal8Bit().constData(), 1) != fluid::Failed
        && (player = fluid.new_player(synth))
        && fluid.player_add(player, midiFile.toLocal8Bit().constData()) == fluid::Ok) {
        watch = {&fluid, player};
        fluid.player_set_tick_callback(player, &WatchTicks, &watch);
        fluid.player_play(player);
        double rate = 44100;
        fluid.settings_getnum(settings, "synth.sample-rate", &rate);
        try {
            piece.reset(new TRenderedPiece);
            piece->Rate = int(rate);
            float block[Block * 2];
            // The first pass, heard live, only leads to the second.
            std::int64_t frame = 0, firstEnd = -1;
            while (!cancel && (firstEnd < 0 || frame < firstEnd + rewindFrames)) {
                // A piece whose end never comes is left to the live synthesiser.
                if (fluid.player_get_status(player) != fluid::PlayerPlaying) {
                    piece.reset();
                    break;
                }
                fluid.synth_write_float(synth, Block, block, 0, 2, block, 1, 2);
                if (watch.Ended && firstEnd < 0)
                    firstEnd = frame;
                frame += Block;
            }
            watch.PastStart = watch.Ended = false;
            if (!piece || cancel || fluid.player_seek(player, 0) != fluid::Ok)
                piece.reset();
            // The second pass, then its tail until the player ends (a grace
            // period after the last voice) or nothing is left to hear.
            std::int64_t lastSound = 0;
            const auto maxTailFrames = std::int64_t(30 * rate);
            while (piece && !cancel) {
                fluid.synth_write_float(synth, Block, block, 0, 2, block, 1, 2);
                if (watch.Ended && piece->End == 0)
                    piece->End = piece->Length;
                if (!piece->Append(block, Block))
                    piece.reset();
                else {
                    for (const float sample : block)
                        if (std::lround(sample * FullScale) != 0)
                            lastSound = piece->Length;
                    if (piece->End > 0
                        && (fluid.player_get_status(player) != fluid::PlayerPlaying
                            || piece->Length - lastSound > std::int64_t(rate)
                            || piece->Length - piece->End > maxTailFrames))
                        break;
                }
            }
            if (cancel)
                piece.reset();
            if (piece) {
                piece->Length = std::max(lastSound, piece->End);
                piece->Chunks.resize(std::size_t((piece->Length + ChunkFrames - 1) >> ChunkBits));
            }
        } catch (const std::bad_alloc&) {
            piece.reset();
        }
    }
    if (player) {
        fluid.player_stop(player);
        fluid.delete_player(player);
    }
    if (synth)
        fluid.delete_synth(synth);
    fluid.delete_settings(settings);
    return piece;
}

std::unique_ptr<TRenderedPiece> TRenderedPiece::FromSamples(const std::vector<float>& stereo, std::int64_t endFrame)
{
    std::unique_ptr<TRenderedPiece> piece(new TRenderedPiece);
    if (!piece->Append(stereo.data(), int(stereo.size() / 2)))
        return nullptr;
    piece->End = endFrame;
    return piece;
}

// A sample beyond full scale would have to be clipped, which the live
// synthesiser does not do: such a piece stays live.
bool TRenderedPiece::Append(const float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i, ++Length) {
        const std::size_t chunk = std::size_t(Length >> ChunkBits);
        if (chunk == Chunks.size())
            Chunks.emplace_back(new std::int16_t[ChunkFrames * 2]);
        std::int16_t* to = Chunks[chunk].get() + (Length & (ChunkFrames - 1)) * 2;
        for (int c = 0; c < 2; ++c) {
            const float value = std::round(stereo[i * 2 + c] * FullScale);
            if (!(std::fabs(value) <= FullScale))
                return false;
            to[c] = std::int16_t(value);
        }
    }
    return true;
}

void TRenderedPiece::MixInto(float* stereo, std::int64_t from, int frames, float scale) const
{
    const float factor = scale / FullScale;
    std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min<std::int64_t>(from + frames, Length);
    while (first < last) {
        const std::int16_t* chunk = Chunks[std::size_t(first >> ChunkBits)].get();
        const std::int64_t offset = first & (ChunkFrames - 1);
        const std::int64_t count = std::min(last - first, ChunkFrames - offset);
        float* to = stereo + (first - from) * 2;
        const std::int16_t* source = chunk + offset * 2;
        for (std::int64_t i = 0; i < count * 2; ++i)
            to[i] += float(source[i]) * factor;
        first += count;
    }
}
