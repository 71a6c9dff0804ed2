#pragma once

#include "presentation/musicplayer.h"

#include <QObject>
#include <atomic>
#include <fluidsynth/types.h>

// Plays MIDI files through FluidSynth with a General MIDI soundfont. Without
// a soundfont or an audio device Open fails at once and quietly. The
// soundfont is loaded by the first successful Open, not at start-up.
class TFluidSynthPlayer : public QObject, public TMusicPlayer {
    Q_OBJECT
public:
    // With a WAV file name the player renders into that file instead of
    // playing aloud, one RenderBlocks call at a time (for tests and tools).
    explicit TFluidSynthPlayer(const QString& renderFile = QString());
    ~TFluidSynthPlayer() override;

    bool Open(const QString& fileName) override;
    bool Play() override;
    bool IsPlaying() const override;
    void Stop() override;
    void Close() override;

    // Render mode only: synthesises at least that many frames into the
    // file, in whole periods; returns how many it wrote.
    int RenderFrames(int frames);
    int SampleRate() const;

    // The General MIDI soundfont found on this system, or empty.
    static QString SoundFontPath();

private:
    bool EnsureSynth();
    bool StartOutput();
    void StopOutput();
    bool StartPlayer();
    bool Rewind();
    void DeletePlayer();
    void PieceEnded(int generation);
    static int OnTick(void* data, int tick);

    QString RenderFile;
    QString FileName;
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    fluid_audio_driver_t* Driver = nullptr;
    fluid_file_renderer_t* Renderer = nullptr;
    std::atomic<fluid_player_t*> Player{nullptr};
    bool SoundFontLoaded = false;
    bool Playing = false;
    std::atomic<bool> PastStart{false};
    std::atomic<bool> EndReached{false};
    std::atomic<int> Generation{0};
};
