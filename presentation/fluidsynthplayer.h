#pragma once

#include "presentation/fluidsynthlibrary.h"
#include "presentation/musicplayer.h"

#include <QObject>
#include <atomic>
#include <memory>
#include <thread>

#ifdef __linux__
class TPulseOutput;
#endif

// Plays MIDI files through FluidSynth with a General MIDI soundfont. The
// library is loaded and the soundfont read by Prepare on a worker thread,
// or else by the first Open. Without the library, a soundfont or an audio
// device Open fails at once and quietly.
class TFluidSynthPlayer : public QObject, public TMusicPlayer {
    Q_OBJECT
public:
    // With a WAV file name the player renders into that file instead of
    // playing aloud, one RenderBlocks call at a time (for tests and tools).
    explicit TFluidSynthPlayer(const QString& renderFile = QString());
    ~TFluidSynthPlayer() override;

    void Prepare() override;
    bool Open(const QString& fileName) override;
    bool Play() override;
    bool IsPlaying() const override;
    void Stop() override;
    void Close() override;
    void SetGain(double gain) override;

    // Render mode only: synthesises at least that many frames into the
    // file, in whole periods; returns how many it wrote.
    int RenderFrames(int frames);
    int SampleRate() const;

    // The General MIDI soundfont found on this system, or empty.
    static QString SoundFontPath();

private:
    // Loads the library, creates the synthesiser and reads the soundfont;
    // false when any of them is missing.
    bool LoadSynth();
    bool RenewSynth();
    bool FinishPreparing();
    bool StartOutput();
    void StopOutput();
    bool StartPlayer();
    bool Rewind();
    void DeletePlayer();
    void PieceEnded(int generation);
    static int OnTick(void* data, int tick);

    QString RenderFile;
    QString FileName;
    double Gain = 0.5;
    const fluid::Api* Fluid = nullptr;
    fluid::settings_t* Settings = nullptr;
    fluid::synth_t* Synth = nullptr;
    fluid::audio_driver_t* Driver = nullptr;
#ifdef __linux__
    std::unique_ptr<TPulseOutput> Pulse;
#endif
    fluid::file_renderer_t* Renderer = nullptr;
    std::atomic<fluid::player_t*> Player{nullptr};
    // Runs LoadSynth in the background; joined before the synthesiser is used.
    std::thread Preparer;
    bool Prepared = false;
    bool SynthReady = false;
    bool SynthUsed = false;
    bool Playing = false;
    std::atomic<bool> PastStart{false};
    std::atomic<bool> EndReached{false};
    std::atomic<int> Generation{0};
};
