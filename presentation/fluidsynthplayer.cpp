#include "presentation/fluidsynthplayer.h"

#ifdef __linux__
#include "presentation/pulseoutput_linux.h"
#include "presentation/realtimepriority_linux.h"
#endif

#include "platform/appfolder.h"
#include "platform/safefile.h"
#include "presentation/midilength.h"
#include "presentation/renderedpiece.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace {

// FluidSynth's own outputs, where the game's PulseAudio output cannot play,
// and their buffers. FluidSynth's default period of 64 frames would make a
// buffer of under 2 ms, which desktop sound servers cannot keep fed; about
// 100 ms plays without dropouts while the game animates.
struct OutputDriver {
    const char* Name;
    int PeriodMs;
    int Periods;
};

// Drivers that fail quickly and quietly without a sound card. The pulse
// driver serves PulseAudio and PipeWire alike, and takes its whole buffer as
// one period; ALSA's is periods × period, and its thread wakes about twice a
// period, so its periods are long. JACK is left out: its server sets the
// buffer, and its client may try to start a server.
#ifdef _WIN32
const OutputDriver AudioDrivers[] = {{"wasapi", 25, 4}, {"dsound", 25, 4}};
#elif defined(__APPLE__)
const OutputDriver AudioDrivers[] = {{"coreaudio", 25, 4}};
#else
const OutputDriver AudioDrivers[] = {{"pulseaudio", 100, 1}, {"alsa", 50, 3}};
#endif

std::atomic<bool> RepeatCopies{true};

// The copy waits this long after the first pass starts, leaving the start
// of the music to the live synthesiser alone.
constexpr auto CopyStartDelay = std::chrono::seconds(2);

std::atomic<int> CopyWaitMs{150};

std::atomic<bool> CopyRenderingYields{true};

struct LibraryOutputChoice {
    std::string Driver;
    std::string Device;
};

LibraryOutputChoice& LibraryOutputOverride()
{
    static LibraryOutputChoice choice;
    return choice;
}

constexpr int FirstPass = 1;
constexpr int LaterPass = 2;

TRenderedPiece::Pass PassOf(int pass) { return pass == FirstPass ? TRenderedPiece::Pass::First : TRenderedPiece::Pass::Later; }

struct CopyFolderSetting {
    bool Set = false;
    QString Folder;
};

CopyFolderSetting& CopyFolderOverride()
{
    static CopyFolderSetting setting;
    return setting;
}

// Everything that shapes the rendered sound: a copy made from anything else
// is not used.
QByteArray CopyFileKey(const fluid::Api& fluid, const QString& soundFont, const QByteArray& midi)
{
    QByteArray key = "rendered piece\nmidi " + QCryptographicHash::hash(midi, QCryptographicHash::Sha256).toHex() + '\n';
    const QFileInfo font(soundFont);
    key += "soundfont " + font.absoluteFilePath().toUtf8() + ' ' + QByteArray::number(font.size()) + ' '
           + QByteArray::number(font.lastModified().toMSecsSinceEpoch()) + '\n';
    key += "rewind " + QByteArray::number(TFluidSynthPlayer::RewindDelayFrames) + " gain "
           + QByteArray::number(TRenderedPiece::ReferenceGain) + '\n';
    if (fluid::settings_t* settings = fluid.new_settings()) {
        fluid::ConfigureSynth(fluid, settings);
        fluid.settings_setnum(settings, "synth.gain", TRenderedPiece::ReferenceGain);
        key += fluid::DescribeSynth(fluid, settings);
        fluid.delete_settings(settings);
    }
    return key;
}

} // namespace

TFluidSynthPlayer::TFluidSynthPlayer(const QString& renderFile) : RenderFile(renderFile)
{
    // The library brings OpenMP, whose idle workers would otherwise spin
    // for a while after every parallel step. Read once, when it is loaded;
    // set here, on the interface thread, before any worker could read the
    // environment.
    if (!qEnvironmentVariableIsSet("OMP_WAIT_POLICY"))
        qputenv("OMP_WAIT_POLICY", "passive");
    if (!qEnvironmentVariableIsSet("OMP_NUM_THREADS"))
        qputenv("OMP_NUM_THREADS", "1");
}

std::unique_ptr<TFluidSynthPlayer> TFluidSynthPlayer::Pulled()
{
    auto player = std::make_unique<TFluidSynthPlayer>();
    player->PulledOutput = true;
    return player;
}

TFluidSynthPlayer::~TFluidSynthPlayer()
{
    StopCopyWorker();
    if (Preparer.joinable())
        Preparer.join();
    Close();
    if (Synth)
        Fluid->delete_synth(Synth);
    if (Settings)
        Fluid->delete_settings(Settings);
}

QString TFluidSynthPlayer::SoundFontPath()
{
    static const char* const Candidates[] = {
        "/usr/share/sounds/sf2/TimGM6mb.sf2",  "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/default.sf2",
        "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf3/MuseScore_General.sf3",
    };
    for (const char* candidate : Candidates) {
        const QFileInfo info(QString::fromLatin1(candidate));
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

void TFluidSynthPlayer::Prepare()
{
    if (Prepared || Preparer.joinable())
        return;
    Preparer = std::thread([this] { SynthReady = LoadSynth(); });
}

bool TFluidSynthPlayer::FinishPreparing()
{
    if (Preparer.joinable())
        Preparer.join();
    else if (!Prepared)
        SynthReady = LoadSynth();
    Prepared = true;
    return SynthReady;
}

// Runs on the worker thread of Prepare, or else on the caller's; touches
// nothing but the library and the synthesiser it creates.
bool TFluidSynthPlayer::LoadSynth()
{
    const QString soundFont = SoundFontPath();
    if (soundFont.isEmpty())
        return false;
    Fluid = fluid::Library();
    if (!Fluid)
        return false;
    Settings = Fluid->new_settings();
    if (!Settings)
        return false;
    fluid::ConfigureSynth(*Fluid, Settings);
    if (!RenderFile.isEmpty()) {
        Fluid->settings_setstr(Settings, "audio.file.name", RenderFile.toLocal8Bit().constData());
        Fluid->settings_setstr(Settings, "audio.file.type", "wav");
    }
    Synth = Fluid->new_synth(Settings);
    return Synth && Fluid->synth_sfload(Synth, soundFont.toLocal8Bit().constData(), 1) != fluid::Failed;
}

// A reset leaves state behind (effect units, voice order), so a piece played
// again would not sound as it did the first time. A new synthesiser does.
// The old one goes after the soundfont is loaded again, so its samples are
// shared rather than read anew.
bool TFluidSynthPlayer::RenewSynth()
{
    fluid::synth_t* synth = Fluid->new_synth(Settings);
    if (!synth)
        return false;
    if (Fluid->synth_sfload(synth, SoundFontPath().toLocal8Bit().constData(), 1) == fluid::Failed) {
        Fluid->delete_synth(synth);
        return false;
    }
    Fluid->delete_synth(Synth);
    Synth = synth;
    return true;
}

bool TFluidSynthPlayer::StartOutput()
{
    if (!RenderFile.isEmpty()) {
        Renderer = Fluid->new_file_renderer(Synth);
        return Renderer != nullptr;
    }
    if (PulledOutput)
        return true;
    const double rate = SampleRate();
    const LibraryOutputChoice& only = LibraryOutputOverride();
#ifdef __linux__
    // Rendered on the client library's thread, in the server's large steps.
    if (only.Driver.empty())
        Pulse = TPulseOutput::Start(int(rate), [this](float* samples, int frames) { Render(samples, frames); });
    if (Pulse)
        return true;
#endif
    for (const OutputDriver& driver : AudioDrivers) {
        if (!only.Driver.empty() && only.Driver != driver.Name)
            continue;
        if (!only.Device.empty()) {
            const std::string setting = std::string("audio.") + driver.Name + ".device";
            Fluid->settings_setstr(Settings, setting.c_str(), only.Device.c_str());
        }
        const int period = int(std::lround(rate * driver.PeriodMs / 1000));
        Fluid->settings_setstr(Settings, "audio.driver", driver.Name);
        Fluid->settings_setint(Settings, "audio.period-size", period);
        Fluid->settings_setint(Settings, "audio.periods", std::max(driver.Periods, 2));
        // The driver takes its buffers from Render, as the game's own output
        // does, so that the copy can play through it too.
        DriverFrames.assign(std::size_t(std::max(period, 1024)) * 2, 0.0f);
        Driver = Fluid->new_audio_driver2(Settings, &TFluidSynthPlayer::OnDriverBuffer, this);
        if (Driver)
            return true;
    }
    return false;
}

// Runs on the driver's thread.
int TFluidSynthPlayer::OnDriverBuffer(void* data, int frames, int, float*[], int outputs, float* out[])
{
    auto* player = static_cast<TFluidSynthPlayer*>(data);
    float* const samples = player->DriverFrames.data();
    const int step = int(player->DriverFrames.size() / 2);
    for (int done = 0; done < frames; done += step) {
        const int count = std::min(step, frames - done);
        player->Render(samples, count);
        for (int i = 0; i < count; ++i) {
            if (outputs >= 2) {
                out[0][done + i] = samples[2 * i];
                out[1][done + i] = samples[2 * i + 1];
            } else if (outputs == 1) {
                out[0][done + i] = 0.5f * (samples[2 * i] + samples[2 * i + 1]);
            }
        }
    }
    return fluid::Ok;
}

void TFluidSynthPlayer::StopOutput()
{
#ifdef __linux__
    Pulse.reset();
#endif
    // No thread renders now: the copy may be let go.
    CopyInUse = nullptr;
    JoinCandidate = nullptr;
    JoinSeen = nullptr;
    if (Driver) {
        Fluid->delete_audio_driver(Driver);
        Driver = nullptr;
    }
    if (Renderer) {
        Fluid->delete_file_renderer(Renderer);
        Renderer = nullptr;
    }
}

bool TFluidSynthPlayer::Open(const QString& fileName)
{
    Close();
    const QFileInfo file(fileName);
    if (!file.isFile() || file.size() > MaxMusicFileBytes)
        return false;
    FileName = fileName;
    // Another piece, or this one changed: its copy is of no more use.
    if (CopyFor != CopyKey()) {
        Copy.reset();
        CopyFor.clear();
    }
    if (CopyWorkerFor != CopyKey())
        StopCopyWorker(true);
    if (!FinishPreparing())
        return false;
    if (SynthUsed && !RenewSynth())
        return false;
    SynthUsed = true;
    Fluid->synth_set_gain(Synth, float(Gain));
    FileName = fileName;
    LiveStarted = false;
    LiveRewound = false;
    LiveFrames = 0;
    // FluidSynth wants its output created after the player and deleted first.
    if (!StartPlayer() || !StartOutput()) {
        Close();
        return false;
    }
    StartCopyWorker();
    return true;
}

void TFluidSynthPlayer::SetGain(double gain)
{
    Gain = gain;
    CopyGain = float(gain);
    // Before the synthesiser exists (or while the worker creates it), Open applies it.
    if (Prepared && Synth)
        Fluid->synth_set_gain(Synth, float(Gain));
}

bool TFluidSynthPlayer::StartPlayer()
{
    DeletePlayer();
    fluid::player_t* player = Fluid->new_player(Synth);
    if (!player)
        return false;
    if (Fluid->player_add(player, FileName.toLocal8Bit().constData()) != fluid::Ok) {
        Fluid->delete_player(player);
        return false;
    }
    Fluid->player_set_tick_callback(player, &TFluidSynthPlayer::OnTick, this);
    PastStart = false;
    EndReached = false;
    Player = player;
    return true;
}

void TFluidSynthPlayer::DeletePlayer()
{
    if (fluid::player_t* player = Player.exchange(nullptr)) {
        Fluid->player_stop(player);
        Fluid->delete_player(player);
    }
}

bool TFluidSynthPlayer::Rewind()
{
    PastStart = false;
    EndReached = false;
    // In the grace period after its last note the player still runs and
    // can seek; later it needs replacing, with the output stopped meanwhile.
    if (Fluid->player_get_status(Player) == fluid::PlayerPlaying && Fluid->player_seek(Player, 0) == fluid::Ok)
        return true;
    StopOutput();
    return StartPlayer() && StartOutput();
}

bool TFluidSynthPlayer::Play()
{
    if (!Player)
        return false;
    if (IsPlaying())
        return true;
    if (EndReached && (CopyInUse || CanUseCopy())) {
        // The next pass comes from the copy, which starts with what the
        // synthesiser would still ring of this one; the synthesiser rests.
        PlayFromCopy(LaterPass);
    } else if (CopyInUse) {
        // Stopped on the copy: it goes on where it stopped.
        ++Generation;
        CopyPaused = false;
    } else if (!LiveStarted && !EndReached && CopyReading && RepeatCopies && HasOwnOutput()) {
        // A kept copy is being read: the play waits for it a moment, so as
        // not to synthesise what is about to be ready.
        ++Generation;
        StartPending = true;
        QTimer::singleShot(CopyWaitMs.load(), this, [this, generation = int(Generation)] {
            if (StartPending && generation == Generation && !StartFirstPass())
                Stop();
        });
    } else {
        ++Generation;
        if (!StartFirstPass())
            return false;
    }
    {
        std::lock_guard<std::mutex> lock(CopyMutex);
        CopyPlayStarted = true;
    }
    CopyWake.notify_all();
#ifdef __linux__
    // The server holds a fifth of a second of silence rendered before the
    // play; without it the piece starts at once.
    if (Pulse)
        Pulse->Flush();
#endif
    Playing = true;
    return true;
}

void TFluidSynthPlayer::PlayFromCopy(int pass)
{
    CopyStart = pass;
    CopyPaused = false;
    if (!CopyInUse)
        CopyInUse = Copy.get();
    PastStart = false;
    EndReached = false;
    ++Generation;
}

// The first pass of the open piece, or what follows where the synthesiser
// played it: from the copy while the synthesiser has not started, else live.
bool TFluidSynthPlayer::StartFirstPass()
{
#ifdef __linux__
    const bool pending = StartPending;
#endif
    StartPending = false;
    if (!LiveStarted && !EndReached && CanUseCopy()) {
        const int generation = Generation;
        PlayFromCopy(FirstPass);
        Generation = generation;
    } else {
        if (EndReached) {
            if (!Rewind())
                return false;
            LiveRewound = true;
        }
        if (Fluid->player_play(Player) != fluid::Ok)
            return false;
        // Only now does the output take the synthesiser's frames, so that
        // the piece starts on its first frame, as its rendered copy does.
        LiveStarted = true;
    }
#ifdef __linux__
    // What the server took while the play waited is silence.
    if (pending && Pulse)
        Pulse->Flush();
#endif
    return true;
}

bool TFluidSynthPlayer::IsPlaying() const { return Player && Playing && !EndReached; }

void TFluidSynthPlayer::Stop()
{
    if (!Player)
        return;
    const bool wasPlaying = IsPlaying();
    StartPending = false;
    CopyPaused = true;
    JoinCandidate = nullptr;
    Fluid->player_stop(Player);
    Fluid->synth_all_sounds_off(Synth, -1);
#ifdef __linux__
    // What the server holds would play on for a fifth of a second.
    if (Pulse)
        Pulse->Flush();
#endif
    ++Generation;
    Playing = false;
    if (wasPlaying)
        NotifyCompletion(TPlayCompletion::Aborted);
}

void TFluidSynthPlayer::Close()
{
    Stop();
    // The output goes first, so that no rendering thread still runs the player.
    StopOutput();
    DeletePlayer();
    // The next piece starts from a quiet synthesiser: no reverberation of
    // this one, no controllers left over.
    if (Prepared && Synth)
        Fluid->synth_system_reset(Synth);
    Playing = false;
    EndReached = false;
    CopyPaused = false;
    LiveStarted = false;
}

int TFluidSynthPlayer::RenderFrames(int frames)
{
    if (!Renderer)
        return 0;
    int period = 64;
    Fluid->settings_getint(Settings, "audio.period-size", &period);
    int done = 0;
    while (done < frames && Fluid->file_renderer_process_block(Renderer) == fluid::Ok)
        done += period;
    return done;
}

int TFluidSynthPlayer::SampleRate() const
{
    double rate = 44100;
    if (Prepared && Settings)
        Fluid->settings_getnum(Settings, "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

// Runs on the synthesiser's thread. FluidSynth reports the end of a piece
// only after a grace period of silence, so the end is taken from the ticks.
int TFluidSynthPlayer::OnTick(void* data, int tick)
{
    auto* self = static_cast<TFluidSynthPlayer*>(data);
    fluid::player_t* player = self->Player.load();
    if (!player || self->EndReached)
        return fluid::Ok;
    const int total = self->Fluid->player_get_total_ticks(player);
    if (tick < total)
        self->PastStart = true; // a rewind has taken effect
    else if (total > 0 && self->PastStart)
        self->ReportEnd();
    return fluid::Ok;
}

void TFluidSynthPlayer::ReportEnd()
{
    EndReached = true;
    const int generation = Generation;
    QMetaObject::invokeMethod(this, [this, generation] { PieceEnded(generation); }, Qt::QueuedConnection);
}

// Runs on the output's thread.
void TFluidSynthPlayer::Render(float* samples, int frames)
{
    const TRenderedPiece* copy = CopyInUse;
    if (!copy) {
        // Before the first pass starts the synthesiser has nothing to play.
        if (!LiveStarted) {
            std::fill(samples, samples + std::ptrdiff_t(frames) * 2, 0.0f);
            return;
        }
        Fluid->synth_write_float(Synth, frames, samples, 0, 2, samples, 1, 2);
        const std::int64_t from = LiveFrames;
        LiveFrames += frames;
        JoinCopy(samples, from, frames);
        return;
    }
    std::fill(samples, samples + std::ptrdiff_t(frames) * 2, 0.0f);
    if (const int pass = CopyStart.exchange(0)) {
        CopyPosition = 0;
        CopyPass = pass;
    }
    if (CopyPaused || !CopyPass)
        return;
    const TRenderedPiece::Pass pass = PassOf(CopyPass);
    copy->MixInto(pass, samples, CopyPosition, frames, float(CopyGain / TRenderedPiece::ReferenceGain));
    // The end is reported from the frames that reach it, as the synthesiser's ticks do.
    const std::int64_t end = copy->EndFrame(pass);
    if (!EndReached && CopyPosition <= end && end < CopyPosition + frames)
        ReportEnd();
    CopyPosition += frames;
}

// Runs on the output's thread, after the synthesiser played `frames` of the
// first pass: once they match the copy offered, the copy plays on from there.
void TFluidSynthPlayer::JoinCopy(const float* samples, std::int64_t from, int frames)
{
    const TRenderedPiece* candidate = JoinCandidate;
    if (!candidate)
        return;
    if (candidate != JoinSeen) {
        JoinSeen = candidate;
        Join.Restart();
    }
    // Too near the end, or past it, the pass ends live: the end is reported
    // from the copy only when the copy plays the frame that reaches it.
    const std::int64_t latest = candidate->EndFrame(TRenderedPiece::Pass::First) - TCopyJoin::WindowFrames;
    const bool inTime = !EndReached && from < latest;
    const std::optional<std::int64_t> next
        = inTime ? Join.Feed(*candidate, samples, from, frames, float(CopyGain / TRenderedPiece::ReferenceGain))
                 : std::nullopt;
    if (next && *next < latest) {
        CopyPosition = *next;
        CopyPass = FirstPass;
        CopyInUse = candidate;
    } else if (!next && inTime && !Join.GaveUp()) {
        return; // tried again with the next frames
    }
    JoinCandidate.compare_exchange_strong(candidate, nullptr);
}

void TFluidSynthPlayer::Pull(float* samples, int frames)
{
    if (PulledOutput && Player)
        Render(samples, frames);
    else
        std::fill(samples, samples + std::ptrdiff_t(frames) * 2, 0.0f);
}

void TFluidSynthPlayer::SetRepeatCopies(bool enabled) { RepeatCopies = enabled; }

void TFluidSynthPlayer::UseLibraryOutput(const QByteArray& driver, const QByteArray& device)
{
    LibraryOutputOverride() = {driver.toStdString(), device.toStdString()};
}

bool TFluidSynthPlayer::HasRepeatCopy() const { return Copy && CopyFor == CopyKey(); }

// The copy plays wherever the sound is taken from Render, at its rate: every
// output but the file renderer's.
bool TFluidSynthPlayer::HasOwnOutput() const
{
#ifdef __linux__
    if (Pulse)
        return true;
#endif
    return PulledOutput || Driver;
}

bool TFluidSynthPlayer::CanUseCopy() const
{
    return RepeatCopies && HasOwnOutput() && HasRepeatCopy() && Copy->SampleRate() == SampleRate();
}

void TFluidSynthPlayer::SetCopyWait(int ms) { CopyWaitMs = ms; }

void TFluidSynthPlayer::SetCopyRenderingYields(bool yields) { CopyRenderingYields = yields; }

void TFluidSynthPlayer::SetCopyFolder(const QString& folder) { CopyFolderOverride() = {true, folder}; }

QString TFluidSynthPlayer::CopyFolder()
{
    const CopyFolderSetting& setting = CopyFolderOverride();
    if (setting.Set)
        return setting.Folder;
    const QString cache = UserCacheFolder();
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("music"));
}

// One file a piece name: a changed piece replaces its copy.
QString TFluidSynthPlayer::CopyFile(const QString& midiFile)
{
    const QString folder = CopyFolder();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QFileInfo(midiFile).fileName() + QStringLiteral(".rendered"));
}

QString TFluidSynthPlayer::CopyKey() const
{
    const QFileInfo file(FileName);
    return QStringLiteral("%1|%2|%3")
        .arg(file.absoluteFilePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

void TFluidSynthPlayer::StartCopyWorker()
{
    // A file being rendered takes every frame from the synthesiser: no copy to make.
    if (!RepeatCopies || !RenderFile.isEmpty() || !HasOwnOutput() || HasRepeatCopy() || CopyWorker.joinable())
        return;
    CancelCopy = false;
    CancelKeeping = false;
    CopyPlayStarted = false;
    CopyWorkerFor = CopyKey();
    const QString keptFile = CopyFile(FileName);
    CopyReading = !keptFile.isEmpty() && ExaminePath(keptFile) == FileKind::Regular;
    CopyWorker = std::thread([this, file = FileName, key = CopyWorkerFor, keptFile, reading = CopyReading,
                              fluid = Fluid, soundFont = SoundFontPath(), rate = SampleRate()] {
        const auto deliver = [this, key](std::shared_ptr<const TRenderedPiece> piece, bool fromFile) {
            QMetaObject::invokeMethod(
                this, [this, piece, key, fromFile] { CopyArrived(piece, key, fromFile); }, Qt::QueuedConnection);
        };
        const std::optional<QByteArray> midi = ReadRegularFile(file, MaxMusicFileBytes);
        if (!midi || midi->size() > MaxMusicFileBytes) {
            deliver(nullptr, true);
            return;
        }
        const QByteArray fileKey = CopyFileKey(*fluid, soundFont, *midi);
        std::shared_ptr<const TRenderedPiece> piece;
        const std::optional<double> seconds = MidiSeconds(*midi);
        if (reading && seconds)
            piece = TRenderedPiece::Load(keptFile, fileKey, rate, *seconds, CancelCopy);
        deliver(piece, true);
        if (piece)
            return;
        // The reading above holds up the first sound; rendering and keeping wait for anything else.
#ifdef __linux__
        if (CopyRenderingYields)
            LowerThisThreadPriority();
#endif
        {
            std::unique_lock<std::mutex> lock(CopyMutex);
            CopyWake.wait(lock, [this] { return CancelCopy || CopyPlayStarted; });
            if (CopyWake.wait_for(lock, CopyStartDelay, [this] { return bool(CancelCopy); }))
                return;
        }
        piece = TRenderedPiece::Render(*fluid, soundFont, *midi, RewindDelayFrames, CancelCopy);
        if (!piece)
            return;
        deliver(piece, false);
        // Failing to keep it costs only a rendering in the next run.
        if (!keptFile.isEmpty())
            piece->Save(keptFile, fileKey, CancelKeeping);
    });
}

void TFluidSynthPlayer::CopyArrived(const std::shared_ptr<const TRenderedPiece>& piece, const QString& key,
                                    bool fromFile)
{
    if (key != CopyWorkerFor)
        return;
    if (piece && key == CopyKey()) {
        Copy = piece;
        CopyFor = key;
        OfferCopyToLivePass();
    }
    if (fromFile) {
        CopyReading = false;
        if (StartPending && !StartFirstPass())
            Stop();
    }
}

// A copy that comes while the first pass plays live takes over where the
// two meet, and the synthesiser rests from then on.
void TFluidSynthPlayer::OfferCopyToLivePass()
{
    if (!Playing || !LiveStarted || LiveRewound || EndReached || CopyInUse || !CanUseCopy())
        return;
    Join.Allocate();
    CopyPaused = false;
    JoinCandidate = Copy.get();
}

void TFluidSynthPlayer::StopCopyWorker(bool keeping)
{
    if (!CopyWorker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(CopyMutex);
        CancelCopy = true;
        CancelKeeping = keeping;
    }
    CopyWake.notify_all();
    CopyWorker.join();
    CopyWorkerFor.clear();
    CopyReading = false;
}

void TFluidSynthPlayer::PieceEnded(int generation)
{
    // A stop or a new play since then has already settled this play.
    if (generation != Generation || !Playing)
        return;
    Playing = false;
    NotifyCompletion(TPlayCompletion::Finished);
}
