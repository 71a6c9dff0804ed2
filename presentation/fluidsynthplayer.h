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
#include <vector>

class TRenderedPiece;
#ifdef __linux__
class TPulseOutput;
#endif

// Plays MIDI files through FluidSynth with a General MIDI soundfont, loaded
// by Prepare on a worker thread or else by the first Open. Without the
// library, a soundfont or an audio device Open fails at once and quietly.
// A worker renders the piece once (a pass and its ring) and keeps that copy
// in the user's cache folder; every pass that starts once the copy is ready
// plays from it, so the synthesiser plays only the first pass of a first run.
class TFluidSynthPlayer : public QObject, public TMusicPlayer {
    Q_OBJECT
public:
    TFluidSynthPlayer();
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

    int SampleRate() const;
    // Pulled players only: the next frames of interleaved stereo.
    void Pull(float* samples, int frames);

    // For tests and tools: only FluidSynth's output of that name (on that
    // device); whether passes may come from the copy (on by default); how
    // long a play waits for a kept copy being read before it synthesises
    // (150 ms); where copies are kept (empty: nowhere).
    static void UseLibraryOutput(const QByteArray& driver, const QByteArray& device = {});
    static void SetRepeatCopies(bool enabled);
    static void SetKeptCopyWait(int ms);
    static void SetCopyFolder(const QString& folder);
    static QString CopyFolder();
    static QString CopyFile(const QString& midiFile);
    bool HasRepeatCopy() const { return Copy != nullptr; }
    bool PlaysFromCopy() const { return FromCopy; }
    bool ReadsKeptCopy() const;
    std::int64_t SynthesisedFrames() const { return LiveFrames; }

    // The General MIDI soundfont found on this system, or empty.
    static QString SoundFontPath();

private:
    bool LoadSynth();
    bool FinishPreparing();
    bool StartOutput();
    void StopOutput();
    bool StartPlayer();
    bool StartLivePass();
    void StartCopyWorker();
    void StopCopyWorker();
    void Flush();
    void Deliver(std::shared_ptr<const TRenderedPiece> piece);
    void TakeDeliveredCopy();
    static int OnTick(void* data, int tick);
    static int OnDriverBuffer(void* data, int frames, int effectBuffers, float* effects[], int outputs, float* out[]);
    // Fills the output: the synthesiser and the copy, as far as each plays.
    void Render(float* samples, int frames);
    void ReportEnd();
    void PieceEnded(int generation);

    QString FileName;
    double Gain = 0.5;
    const fluid::Api* Fluid = nullptr;
    fluid::settings_t* Settings = nullptr;
    fluid::synth_t* Synth = nullptr;
    fluid::audio_driver_t* Driver = nullptr;
#ifdef __linux__
    std::unique_ptr<TPulseOutput> Pulse;
#endif
    std::vector<float> DriverFrames;
    bool PulledOutput = false;
    std::atomic<fluid::player_t*> Player{nullptr};
    std::thread Preparer;
    bool Prepared = false, SynthReady = false, SynthUsed = false;
    bool Playing = false, FromCopy = false;
    std::atomic<int> Generation{0};

    // The copy of the piece CopyFor names (path, size and time), once the
    // worker has handed it over.
    std::shared_ptr<const TRenderedPiece> Copy;
    QString CopyFor;
    std::thread CopyWorker;
    std::atomic<bool> CancelCopy{false};
    mutable std::mutex CopyMutex;
    std::condition_variable KeptRead;
    bool ReadingKept = false;                           // guarded by CopyMutex
    std::shared_ptr<const TRenderedPiece> Delivered;    // guarded by CopyMutex

    // Shared with the output's thread: the synthesiser is heard, for that
    // many more frames once the copy has taken over (negative: on); the
    // copy is heard, and a pass of it starts at the next frames.
    std::atomic<bool> Paused{false}, EndReached{false}, PastStart{false};
    std::atomic<bool> LiveHeard{false};
    std::atomic<std::int64_t> LiveRingFrames{-1}, LiveFrames{0};
    std::atomic<const TRenderedPiece*> CopyHeard{nullptr};
    std::atomic<bool> CopyPassRequested{false};
    std::atomic<float> CopyScale{1.0f};
    // The output thread's own: where the pass is, and where the ring of the
    // pass before it is (negative: none).
    std::int64_t CopyPosition = 0, CopyRing = -1;
};
