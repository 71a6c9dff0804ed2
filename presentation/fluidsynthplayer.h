#pragma once

#include "presentation/fluidsynthlibrary.h"
#include "presentation/musicplayer.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class TRenderedPiece;

#ifdef __linux__
class TPulseOutput;
#endif

// Plays MIDI files through FluidSynth with a General MIDI soundfont. The
// library is loaded and the soundfont read by Prepare on a worker thread,
// or else by the first Open. Without the library, a soundfont or an audio
// device Open fails at once and quietly.
// While the first pass plays, a worker of low priority renders the piece's
// later passes once; they then play from that copy instead of the
// synthesiser, which saves nearly all the cost of a repeated piece.
class TFluidSynthPlayer : public QObject, public TMusicPlayer {
    Q_OBJECT
public:
    // With a WAV file name the player renders into that file instead of
    // playing aloud, one RenderBlocks call at a time (for tests and tools).
    explicit TFluidSynthPlayer(const QString& renderFile = QString());
    ~TFluidSynthPlayer() override;
    // A player without a device: the caller takes the sound with Pull, as a
    // sound server would (for tests and tools).
    static std::unique_ptr<TFluidSynthPlayer> Pulled();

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
    // Pulled players only: the next frames of interleaved stereo.
    void Pull(float* samples, int frames);

    // Whether later passes may come from a rendered copy (on by default),
    // and whether the copy of the open piece is ready.
    static void SetRepeatCopies(bool enabled);
    bool HasRepeatCopy() const;
    // How long after the end of a pass the rewind is assumed to come: the
    // game restarts 50 ms after the end is reported, which the output has
    // rendered up to a step ahead.
    static constexpr int RewindDelayFrames = 64 * 52;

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
    // Fills the output: from the synthesiser, or from the copy once in use.
    void Render(float* samples, int frames);
    void ReportEnd();
    bool CanUseCopy() const;
    void StartCopyWorker();
    void StopCopyWorker();
    QString CopyKey() const;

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
    bool PulledOutput = false;

    // The copy of later passes, for the file named by CopyFor.
    std::shared_ptr<const TRenderedPiece> Copy;
    QString CopyFor;
    std::thread CopyWorker;
    std::atomic<bool> CancelCopy{false};
    std::mutex CopyMutex;
    std::condition_variable CopyWake;
    // Shared with the rendering thread: the copy in use (null: live), a
    // pass to start at the next frames, a stop, and the loudness.
    std::atomic<const TRenderedPiece*> CopyInUse{nullptr};
    std::atomic<bool> CopyRestart{false};
    std::atomic<bool> CopyPaused{false};
    std::atomic<float> CopyGain{0.5f};
    std::int64_t CopyPosition = 0; // the rendering thread's own
};
