#include "presentation/fluidsynthplayer.h"

#include "platform/appfolder.h"
#include "platform/safefile.h"
#include "presentation/midilength.h"
#include "presentation/renderedpiece.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#ifdef __linux__
#include "presentation/pulseoutput_linux.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// FluidSynth's outputs and their buffers. Its default period of 64 frames
// would make a buffer of under 2 ms, which desktop sound servers cannot keep
// fed; about 100 ms plays without dropouts while the game animates. The
// pulse driver serves PulseAudio and PipeWire alike and takes its whole
// buffer as one period; ALSA's is periods × period. JACK is left out: its
// server sets the buffer, and its client may try to start a server.
struct OutputDriver {
    const char* Name;
    int PeriodMs;
    int Periods;
};
#ifdef _WIN32
const OutputDriver AudioDrivers[] = {{"wasapi", 25, 4}, {"dsound", 25, 4}};
#elif defined(__APPLE__)
const OutputDriver AudioDrivers[] = {{"coreaudio", 25, 4}};
#else
const OutputDriver AudioDrivers[] = {{"pulseaudio", 100, 1}, {"alsa", 50, 3}};
#endif

// A play waits this long for a kept copy being read, rather than start the
// synthesiser for what is about to be ready.
std::atomic<int> KeptCopyWaitMs{150};

std::atomic<bool> RepeatCopies{true};

struct PlayerOverrides {
    std::string Driver, Device;
    bool CopyFolderSet = false;
    QString CopyFolder;
};

PlayerOverrides& Overrides()
{
    static PlayerOverrides settings;
    return settings;
}

// Everything that shapes the rendered sound: a copy made from anything else
// is not used.
QByteArray CopyFileKey(const fluid::Api& fluid, const QString& soundFont, const QByteArray& midi)
{
    QByteArray key = "rendered piece\nmidi " + QCryptographicHash::hash(midi, QCryptographicHash::Sha256).toHex() + '\n';
    const QFileInfo font(soundFont);
    key += "soundfont " + font.absoluteFilePath().toUtf8() + ' ' + QByteArray::number(font.size()) + ' '
           + QByteArray::number(font.lastModified().toMSecsSinceEpoch()) + '\n';
    if (fluid::settings_t* settings = fluid.new_settings()) {
        fluid::ConfigureSynth(fluid, settings);
        fluid.settings_setnum(settings, "synth.gain", TRenderedPiece::ReferenceGain);
        key += fluid::DescribeSynth(fluid, settings);
        fluid.delete_settings(settings);
    }
    return key;
}

QString FileKey(const QString& fileName)
{
    const QFileInfo file(fileName);
    return QStringLiteral("%1|%2|%3").arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

} // namespace

TFluidSynthPlayer::TFluidSynthPlayer()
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
    if (!Prepared && !Preparer.joinable())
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

// Loads the library, creates the synthesiser and reads the soundfont; false
// when any of them is missing. Runs on Prepare's worker or else the caller's
// thread, and touches nothing but what it creates.
bool TFluidSynthPlayer::LoadSynth()
{
    const QString soundFont = SoundFontPath();
    Fluid = soundFont.isEmpty() ? nullptr : fluid::Library();
    if (!Fluid || !(Settings = Fluid->new_settings()))
        return false;
    fluid::ConfigureSynth(*Fluid, Settings);
    Synth = Fluid->new_synth(Settings);
    return Synth && Fluid->synth_sfload(Synth, soundFont.toLocal8Bit().constData(), 1) != fluid::Failed;
}

bool TFluidSynthPlayer::Open(const QString& fileName)
{
    Close();
    const QFileInfo file(fileName);
    if (!file.isFile() || file.size() > MaxMusicFileBytes || !FinishPreparing())
        return false;
    if (SynthUsed) {
        // A reset leaves state behind (effect units, voice order): a new
        // synthesiser plays the piece as it sounded the first time, and as
        // its copy does. Made before the old one goes, it shares its samples.
        fluid::synth_t* synth = Fluid->new_synth(Settings);
        if (!synth || Fluid->synth_sfload(synth, SoundFontPath().toLocal8Bit().constData(), 1) == fluid::Failed) {
            if (synth)
                Fluid->delete_synth(synth);
            return false;
        }
        Fluid->delete_synth(Synth);
        Synth = synth;
    }
    SynthUsed = true;
    Fluid->synth_set_gain(Synth, float(Gain));
    FileName = fileName;
    LiveFrames = 0;
    if (CopyFor != FileKey(fileName)) {
        StopCopyWorker();
        Copy.reset();
        CopyFor = FileKey(fileName);
    }
    // FluidSynth wants its output created after the player and deleted first.
    if (!StartPlayer() || !StartOutput()) {
        Close();
        return false;
    }
    StartCopyWorker();
    return true;
}

bool TFluidSynthPlayer::StartPlayer()
{
    if (fluid::player_t* old = Player.exchange(nullptr)) {
        Fluid->player_stop(old);
        Fluid->delete_player(old);
    }
    fluid::player_t* player = Fluid->new_player(Synth);
    if (!player || Fluid->player_add(player, FileName.toLocal8Bit().constData()) != fluid::Ok) {
        if (player)
            Fluid->delete_player(player);
        return false;
    }
    Fluid->player_set_tick_callback(player, &TFluidSynthPlayer::OnTick, this);
    Player = player;
    return true;
}

bool TFluidSynthPlayer::StartOutput()
{
    if (PulledOutput)
        return true;
    const double rate = SampleRate();
    const PlayerOverrides& only = Overrides();
#ifdef __linux__
    // The game's own stream where a sound server runs: FluidSynth's woke the
    // game six times as often.
    if (only.Driver.empty() && (Pulse = TPulseOutput::Start(int(rate), [this](float* s, int n) { Render(s, n); })))
        return true;
#endif
    for (const OutputDriver& driver : AudioDrivers) {
        if (!only.Driver.empty() && only.Driver != driver.Name)
            continue;
        if (!only.Device.empty())
            Fluid->settings_setstr(Settings, (std::string("audio.") + driver.Name + ".device").c_str(), only.Device.c_str());
        const int period = int(std::lround(rate * driver.PeriodMs / 1000));
        Fluid->settings_setstr(Settings, "audio.driver", driver.Name);
        Fluid->settings_setint(Settings, "audio.period-size", period);
        Fluid->settings_setint(Settings, "audio.periods", std::max(driver.Periods, 2));
        // FluidSynth would ask RealtimeKit on the system bus itself, on the
        // driver's thread with no time limit, and its deletion waits for
        // that thread: a bus that never answers would hold the game's end.
        Fluid->settings_setint(Settings, "audio.realtime-prio", 0);
        DriverFrames.assign(std::size_t(std::max(period, 1024)) * 2, 0.0f);
        // The driver takes its buffers from Render, so that the copy plays through it too.
        if ((Driver = Fluid->new_audio_driver2(Settings, &TFluidSynthPlayer::OnDriverBuffer, this)))
            return true;
    }
    return false;
}

// Runs on the driver's thread.
int TFluidSynthPlayer::OnDriverBuffer(void* data, int frames, int, float*[], int outputs, float* out[])
{
    auto* player = static_cast<TFluidSynthPlayer*>(data);
#ifdef __linux__
    TPulseOutput::RaiseThisThread();
#endif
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
    if (Driver) {
        Fluid->delete_audio_driver(Driver);
        Driver = nullptr;
    }
}

void TFluidSynthPlayer::SetGain(double gain)
{
    Gain = gain;
    CopyScale = float(gain / TRenderedPiece::ReferenceGain);
    // Before the synthesiser exists (or while the worker creates it), Open applies it.
    if (Prepared && Synth)
        Fluid->synth_set_gain(Synth, float(Gain));
}

bool TFluidSynthPlayer::Play()
{
    if (!Player)
        return false;
    if (IsPlaying())
        return true;
    // Before anything the output could report of this play.
    ++Generation;
    if (Paused && !EndReached && (LiveHeard || CopyHeard)) {
        // Stopped mid-pass: it goes on where it stopped.
        if (LiveHeard && !FromCopy && Fluid->player_play(Player) != fluid::Ok)
            return false;
    } else {
        {
            std::unique_lock<std::mutex> lock(CopyMutex);
            KeptRead.wait_for(lock, std::chrono::milliseconds(KeptCopyWaitMs.load()), [this] { return !ReadingKept; });
        }
        TakeDeliveredCopy();
        const bool fromCopy = RepeatCopies && Copy;
        if (!fromCopy && !StartLivePass())
            return false;
        EndReached = false;
        PastStart = false;
        if (fromCopy) {
            // The synthesiser, if it played the pass before, rings out as
            // long as the copy's own ring, and then rests.
            if (!FromCopy)
                LiveRingFrames = Copy->Frames() - Copy->EndFrame();
            CopyHeard = Copy.get();
            CopyPassRequested = true;
        }
        FromCopy = fromCopy;
    }
    Paused = false;
    Playing = true;
    Flush(); // the silence the server holds would delay the music
    return true;
}

void TFluidSynthPlayer::Flush()
{
#ifdef __linux__
    if (Pulse)
        Pulse->Flush();
#endif
}

// The synthesiser's pass: from the start, or again once it has ended. In
// the grace period after its last note the player still runs and can seek;
// later it needs replacing, with the output stopped meanwhile.
bool TFluidSynthPlayer::StartLivePass()
{
    if (EndReached && !(Fluid->player_get_status(Player) == fluid::PlayerPlaying && Fluid->player_seek(Player, 0) == fluid::Ok)) {
        StopOutput();
        if (!StartPlayer() || !StartOutput())
            return false;
    }
    if (Fluid->player_play(Player) != fluid::Ok)
        return false;
    LiveRingFrames = -1;
    LiveHeard = true;
    return true;
}

bool TFluidSynthPlayer::IsPlaying() const { return Player && Playing && !EndReached; }

void TFluidSynthPlayer::Stop()
{
    if (!Player)
        return;
    const bool wasPlaying = IsPlaying();
    Paused = true;
    Fluid->player_stop(Player);
    Fluid->synth_all_sounds_off(Synth, -1);
    Flush(); // what the server holds would play on for a fifth of a second
    ++Generation;
    Playing = false;
    if (wasPlaying)
        NotifyCompletion(TPlayCompletion::Aborted);
}

void TFluidSynthPlayer::Close()
{
    Stop();
    // The output goes first, so that no thread still renders the player.
    StopOutput();
    if (fluid::player_t* player = Player.exchange(nullptr)) {
        Fluid->player_stop(player);
        Fluid->delete_player(player);
    }
    // The next piece starts from a quiet synthesiser.
    if (Prepared && Synth)
        Fluid->synth_system_reset(Synth);
    Playing = FromCopy = false;
    Paused = EndReached = PastStart = LiveHeard = false;
    CopyHeard = nullptr;
    CopyPassRequested = false;
    CopyPosition = 0;
    CopyRing = -1;
}

int TFluidSynthPlayer::SampleRate() const
{
    double rate = 44100;
    if (Prepared && Settings)
        Fluid->settings_getnum(Settings, "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

// Runs on the output's thread, in the synthesiser's steps. FluidSynth
// reports the end of a piece only after a grace period of silence, so the
// end is taken from the ticks.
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
    QMetaObject::invokeMethod(this, [this, generation = int(Generation)] { PieceEnded(generation); }, Qt::QueuedConnection);
}

void TFluidSynthPlayer::PieceEnded(int generation)
{
    // A stop or a new play since then has already settled this play.
    if (generation != Generation || !Playing)
        return;
    Playing = false;
    NotifyCompletion(TPlayCompletion::Finished);
}

// Runs on the output's thread.
void TFluidSynthPlayer::Render(float* samples, int frames)
{
    std::fill(samples, samples + std::ptrdiff_t(frames) * 2, 0.0f);
    if (Paused)
        return;
    if (LiveHeard) {
        const std::int64_t ring = LiveRingFrames;
        if (ring == 0) {
            LiveHeard = false;
        } else {
            Fluid->synth_write_float(Synth, frames, samples, 0, 2, samples, 1, 2);
            LiveFrames += frames;
            if (ring > 0)
                LiveRingFrames = std::max<std::int64_t>(0, ring - frames);
        }
    }
    const TRenderedPiece* copy = CopyHeard;
    if (!copy)
        return;
    if (CopyPassRequested.exchange(false)) {
        // The pass before, if the copy played it, rings on under the new one.
        CopyRing = CopyPosition > 0 && CopyPosition < copy->Frames() ? CopyPosition : -1;
        CopyPosition = 0;
    }
    const float scale = CopyScale;
    if (CopyRing >= 0) {
        copy->MixInto(samples, CopyRing, frames, scale);
        CopyRing = CopyRing + frames < copy->Frames() ? CopyRing + frames : -1;
    }
    copy->MixInto(samples, CopyPosition, frames, scale);
    // The end is reported from the frames that reach it, as the synthesiser's ticks do.
    const std::int64_t end = copy->EndFrame();
    if (!EndReached && CopyPosition <= end && end < CopyPosition + frames)
        ReportEnd();
    CopyPosition += frames;
}

void TFluidSynthPlayer::Pull(float* samples, int frames)
{
    if (PulledOutput && Player)
        Render(samples, frames);
    else
        std::fill(samples, samples + std::ptrdiff_t(frames) * 2, 0.0f);
}

void TFluidSynthPlayer::SetRepeatCopies(bool enabled) { RepeatCopies = enabled; }

void TFluidSynthPlayer::SetKeptCopyWait(int ms) { KeptCopyWaitMs = ms; }

void TFluidSynthPlayer::UseLibraryOutput(const QByteArray& driver, const QByteArray& device)
{
    Overrides().Driver = driver.toStdString();
    Overrides().Device = device.toStdString();
}

bool TFluidSynthPlayer::ReadsKeptCopy() const
{
    std::lock_guard<std::mutex> lock(CopyMutex);
    return ReadingKept;
}

void TFluidSynthPlayer::SetCopyFolder(const QString& folder)
{
    Overrides().CopyFolderSet = true;
    Overrides().CopyFolder = folder;
}

QString TFluidSynthPlayer::CopyFolder()
{
    if (Overrides().CopyFolderSet)
        return Overrides().CopyFolder;
    const QString cache = UserCacheFolder();
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("music"));
}

// One file a piece name: a changed piece replaces its copy.
QString TFluidSynthPlayer::CopyFile(const QString& midiFile)
{
    const QString folder = CopyFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QFileInfo(midiFile).fileName() + QStringLiteral(".rendered"));
}

// Reads the kept copy, or renders the piece and keeps it; hands over what it
// has at once. Rendering waits for everything else: the game never waits for it.
void TFluidSynthPlayer::StartCopyWorker()
{
    if (!RepeatCopies || Copy || CopyWorker.joinable())
        return;
    const QString kept = CopyFile(FileName);
    {
        std::lock_guard<std::mutex> lock(CopyMutex);
        ReadingKept = !kept.isEmpty() && ExaminePath(kept) == FileKind::Regular;
        Delivered.reset();
    }
    CancelCopy = false;
    CopyWorker = std::thread([this, file = FileName, kept, fluid = Fluid, soundFont = SoundFontPath(), rate = SampleRate()] {
        const std::optional<QByteArray> midi = ReadRegularFile(file, MaxMusicFileBytes);
        const std::optional<double> seconds = midi ? MidiSeconds(*midi) : std::nullopt;
        const QByteArray key = seconds ? CopyFileKey(*fluid, soundFont, *midi) : QByteArray();
        std::shared_ptr<const TRenderedPiece> piece;
        if (seconds && !kept.isEmpty())
            piece = TRenderedPiece::Load(kept, key, rate, *seconds, CancelCopy);
        Deliver(piece);
        if (piece || !seconds)
            return;
#ifdef __linux__
        setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
        std::shared_ptr<const TRenderedPiece> rendered = TRenderedPiece::Render(*fluid, soundFont, *midi, CancelCopy);
        // Failing to keep it costs only a rendering in the next run.
        if (rendered && !kept.isEmpty())
            rendered->Save(kept, key, CancelCopy);
        if (rendered && !CancelCopy)
            Deliver(rendered);
    });
}

// Runs on the worker.
void TFluidSynthPlayer::Deliver(std::shared_ptr<const TRenderedPiece> piece)
{
    {
        std::lock_guard<std::mutex> lock(CopyMutex);
        ReadingKept = false;
        if (piece)
            Delivered = std::move(piece);
    }
    KeptRead.notify_all();
    QMetaObject::invokeMethod(this, [this] { TakeDeliveredCopy(); }, Qt::QueuedConnection);
}

void TFluidSynthPlayer::TakeDeliveredCopy()
{
    std::lock_guard<std::mutex> lock(CopyMutex);
    if (Delivered && Delivered->SampleRate() == SampleRate())
        Copy = std::move(Delivered);
    Delivered.reset();
}

void TFluidSynthPlayer::StopCopyWorker()
{
    if (!CopyWorker.joinable())
        return;
    CancelCopy = true;
    CopyWorker.join();
    std::lock_guard<std::mutex> lock(CopyMutex);
    ReadingKept = false;
    Delivered.reset();
}
