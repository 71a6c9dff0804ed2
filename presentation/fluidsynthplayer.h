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

// Plays MIDI files through FluidSynth with a General MIDI soundfont. The
// library is loaded and the soundfont read by Prepare on a worker thread,
// or else by the first Open. Without the library, a soundfont or an audio
// device Open fails at once and quietly.
// A worker renders the piece once (a pass and its ring) and keeps that copy
// in the user's cache folder; every pass that starts once the copy is ready
// plays from it, so the synthesiser plays only until then: the first pass
// of a first run. A later run reads the kept copy and synthesises nothing.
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

    // Tests: only FluidSynth's output of that name (on that device, if one
    // is named); empty: the usual choice.
    static void UseLibraryOutput(const QByteArray& driver, const QByteArray& device = {});
    // Whether passes may come from the copy (on by default; tools turn it
    // off to measure the synthesiser), whether the copy of the open piece is
    // ready, whether the current pass plays from it, and whether a kept
    // copy is still being read.
    static void SetRepeatCopies(bool enabled);
    // How long a play waits for a kept copy being read before it starts
    // the synthesiser instead (150 ms; tests on a loaded machine wait longer).
    static void SetKeptCopyWait(int ms);
    bool HasRepeatCopy() const { return Copy != nullptr; }
    bool PlaysFromCopy() const { return FromCopy; }
    bool ReadsKeptCopy() const;
    // Frames the synthesiser has played since the Open (for tests and tools).
    std::int64_t SynthesisedFrames() const { return LiveFrames; }
    // Where rendered copies are kept between runs; empty: nowhere. Tests
    // point it elsewhere.
    static void SetCopyFolder(const QString& folder);
    static QString CopyFolder();
    // The file that keeps the copy of that piece.
    static QString CopyFile(const QString& midiFile);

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
    std::vector<float> DriverFrames;
    bool PulledOutput = false;
    std::atomic<fluid::player_t*> Player{nullptr};
    std::thread Preparer;
    bool Prepared = false;
    bool SynthReady = false;
    bool SynthUsed = false;
    bool Playing = false;
    bool FromCopy = false;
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

    // Shared with the output's thread.
    std::atomic<bool> Paused{false};
    std::atomic<bool> EndReached{false};
    std::atomic<bool> PastStart{false};
    // The synthesiser is heard, and for how many more frames once the copy
    // has taken over (its ring); negative: as long as it plays.
    std::atomic<bool> LiveHeard{false};
    std::atomic<std::int64_t> LiveRingFrames{-1};
    std::atomic<std::int64_t> LiveFrames{0};
    // The copy heard, and a pass of it to start at the next frames.
    std::atomic<const TRenderedPiece*> CopyHeard{nullptr};
    std::atomic<bool> CopyPassRequested{false};
    std::atomic<float> CopyScale{1.0f};
    // The output thread's own: where the pass is, and where the ring of the
    // pass before it is (negative: none).
    std::int64_t CopyPosition = 0;
    std::int64_t CopyRing = -1;
};
