/*
 * Plays a MIDI file through a pulled player and collects the blocks, after an optional, discarded
 * first play on the same player.
 */
#include "renderedopening.h"

#include "presentation/fluidsynthplayer.h"

namespace {
// Pulls that many seconds of the playing piece, in 64-frame steps.
void PullSeconds(TFluidSynthPlayer& player, double seconds, std::vector<float>& out)
{
    constexpr int Step = 64;
    float block[Step * 2];
    // Whole steps only, so the result may run over: 1 s at 44100 Hz takes 690 steps, 44160 frames.
    for (long frames = 0; frames < long(seconds * player.SampleRate()); frames += Step) {
        player.Pull(block, Step);
        out.insert(out.end(), block, block + Step * 2);
    }
}
} // namespace

std::vector<float> RenderedOpening(const QString& midiFile, double seconds, int& rate, double playedBefore)
{
    // The synthesiser's own sound: no copy made or used.
    TFluidSynthPlayer::SetRepeatCopies(false);
    std::vector<float> samples;
    const auto player = TFluidSynthPlayer::Pulled();
    if (playedBefore > 0) {
        if (player->Open(midiFile) && player->Play())
            PullSeconds(*player, playedBefore, samples);
        player->Stop();
        player->Close();
        samples.clear();
    }
    // If this fails, the result is empty and `rate` keeps the caller's value.
    if (player->Open(midiFile) && player->Play()) {
        rate = player->SampleRate();
        PullSeconds(*player, seconds, samples);
    }
    player->Close();
    TFluidSynthPlayer::SetRepeatCopies(true);
    return samples;
}
