#pragma once

#include "presentation/copyjoin.h"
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

// Plays MIDI files through FluidSynth with a General MIDI soundfont. The
// library is loaded and the soundfont read by Prepare on a worker thread,
// or else by the first Open. Without the library, a soundfont or an audio
// device Open fails at once and quietly.
// While the first pass plays, a worker of low priority renders the piece's
// first and later passes once; the rest of the first pass and the later ones
// then play from that copy instead of the synthesiser, which saves nearly
// all the cost of the music. The copy is kept in the user's cache folder, so
// that later runs play from it from the start.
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

    // Tests: FluidSynth's own output of that name (on that device, if one
    // is named) instead of the game's PulseAudio output, as on a system
    // without a sound server; empty: the usual choice.
    static void UseLibraryOutput(const QByteArray& driver, const QByteArray& device = {});
    // Whether passes may come from a rendered copy (on by default), whether
    // the copy of the open piece is ready, and whether it plays now.
    static void SetRepeatCopies(bool enabled);
    bool HasRepeatCopy() const;
    bool PlaysFromCopy() const { return CopyInUse != nullptr; }
    // Whether a kept copy of the open piece is still being read.
    bool ReadsKeptCopy() const { return CopyReading; }
    // Frames the synthesiser has played of the open piece (for tests and tools).
    std::int64_t SynthesisedFrames() const { return LiveFrames; }
    // Where rendered copies are kept between runs; empty: nowhere. Tests
    // point it elsewhere.
    static void SetCopyFolder(const QString& folder);
    static QString CopyFolder();
    // The file that keeps the copy of that piece.
    static QString CopyFile(const QString& midiFile);
    // How long a play waits for a kept copy being read before it starts the
    // synthesiser instead (150 ms; tests wait longer).
    static void SetCopyWait(int ms);
    // Whether the worker renders at the lowest priority (by default), so
    // that the game never waits for it; tests on a loaded machine let it
    // keep its share.
    static void SetCopyRenderingYields(bool yields);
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
    static int OnDriverBuffer(void* data, int frames, int effectBuffers, float* effects[], int outputs, float* out[]);
    // Fills the output: from the synthesiser, or from the copy once in use.
    void Render(float* samples, int frames);
    void ReportEnd();
    bool CanUseCopy() const;
    bool HasOwnOutput() const;
    void StartCopyWorker();
    // Stops rendering; the copy being kept is finished unless `keeping` is
    // stopped too (the going player keeps it, another piece need not wait).
    void StopCopyWorker(bool keeping = false);
    void CopyArrived(const std::shared_ptr<const TRenderedPiece>& piece, const QString& key, bool fromFile);
    bool StartFirstPass();
    void PlayFromCopy(int pass);
    void OfferCopyToLivePass();
    void JoinCopy(const float* samples, std::int64_t from, int frames);
    QString CopyKey() const;

    QString RenderFile;
    QString FileName;
    double Gain = 0.5;
    const fluid::Api* Fluid = nullptr;
    fluid::settings_t* Settings = nullptr;
    fluid::synth_t* Synth = nullptr;
    fluid::audio_driver_t* Driver = nullptr;
    // Interleaved frames rendered for FluidSynth's own output, at most this many.
    std::vector<float> DriverFrames;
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

    // The copy of the piece, for the file named by CopyFor.
    std::shared_ptr<const TRenderedPiece> Copy;
    QString CopyFor;
    // The worker reads the kept copy or renders one, for the file named by
    // CopyWorkerFor; it renders once a play has started.
    std::thread CopyWorker;
    QString CopyWorkerFor;
    std::atomic<bool> CancelCopy{false};
    std::atomic<bool> CancelKeeping{false};
    bool CopyPlayStarted = false; // guarded by CopyMutex
    std::mutex CopyMutex;
    std::condition_variable CopyWake;
    // A kept copy is being read; a play waits for it (StartPending).
    bool CopyReading = false;
    bool StartPending = false;
    // The synthesiser's player has been started since the Open.
    std::atomic<bool> LiveStarted{false};
    std::atomic<std::int64_t> LiveFrames{0};
    // Shared with the rendering thread: the copy in use (null: live), a
    // pass to start at the next frames, a stop, and the loudness.
    std::atomic<const TRenderedPiece*> CopyInUse{nullptr};
    std::atomic<int> CopyStart{0};
    std::atomic<bool> CopyPaused{false};
    std::atomic<float> CopyGain{0.5f};
    // The rendering thread's own.
    std::int64_t CopyPosition = 0;
    int CopyPass = 0;
    // A copy offered to the first pass playing live, which moves onto it
    // where the two meet; the rendering thread takes it up.
    std::atomic<const TRenderedPiece*> JoinCandidate{nullptr};
    TCopyJoin Join;
    const TRenderedPiece* JoinSeen = nullptr; // the rendering thread's
    // The synthesiser has played a pass after the first since the Open.
    bool LiveRewound = false;
};
