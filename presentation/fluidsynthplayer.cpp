#include "presentation/fluidsynthplayer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <fluidsynth.h>

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace {
void IgnoreLog(int, const char*, void*) {}

#ifdef __linux__
// ALSA prints its own errors (no card, no device) unless given a handler.
// It is already loaded with FluidSynth, so it is looked up, not linked.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void SilenceLibraries()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, IgnoreLog, nullptr);
#ifdef __linux__
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(ErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaError);
        dlclose(alsa);
    }
#endif
}

// Drivers that fail quickly and quietly without a sound card; JACK is left
// out because its client may try to start a server.
#ifdef _WIN32
const char* const AudioDrivers[] = {"wasapi", "dsound"};
#elif defined(__APPLE__)
const char* const AudioDrivers[] = {"coreaudio"};
#else
const char* const AudioDrivers[] = {"pulseaudio", "pipewire", "alsa"};
#endif
}

TFluidSynthPlayer::TFluidSynthPlayer(const QString& renderFile) : RenderFile(renderFile) {}

TFluidSynthPlayer::~TFluidSynthPlayer()
{
    Close();
    if (Synth)
        delete_fluid_synth(Synth);
    if (Settings)
        delete_fluid_settings(Settings);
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

bool TFluidSynthPlayer::EnsureSynth()
{
    if (Synth)
        return true;
    SilenceLibraries();
    Settings = new_fluid_settings();
    if (!Settings)
        return false;
    fluid_settings_setnum(Settings, "synth.gain", 0.5);
    if (!RenderFile.isEmpty()) {
        fluid_settings_setstr(Settings, "audio.file.name", RenderFile.toLocal8Bit().constData());
        fluid_settings_setstr(Settings, "audio.file.type", "wav");
    }
    Synth = new_fluid_synth(Settings);
    return Synth != nullptr;
}

bool TFluidSynthPlayer::StartOutput()
{
    if (!RenderFile.isEmpty()) {
        Renderer = new_fluid_file_renderer(Synth);
        return Renderer != nullptr;
    }
    for (const char* driver : AudioDrivers) {
        fluid_settings_setstr(Settings, "audio.driver", driver);
        Driver = new_fluid_audio_driver(Settings, Synth);
        if (Driver)
            return true;
    }
    return false;
}

void TFluidSynthPlayer::StopOutput()
{
    if (Driver) {
        delete_fluid_audio_driver(Driver);
        Driver = nullptr;
    }
    if (Renderer) {
        delete_fluid_file_renderer(Renderer);
        Renderer = nullptr;
    }
}

bool TFluidSynthPlayer::Open(const QString& fileName)
{
    Close();
    if (!QFileInfo(fileName).isFile())
        return false;
    const QString soundFont = SoundFontPath();
    if (soundFont.isEmpty() || !EnsureSynth())
        return false;
    // Without a device the soundfont is not worth loading.
    if (RenderFile.isEmpty()) {
        if (!StartOutput())
            return false;
        StopOutput();
    }
    if (!SoundFontLoaded) {
        if (fluid_synth_sfload(Synth, soundFont.toLocal8Bit().constData(), 1) == FLUID_FAILED)
            return false;
        SoundFontLoaded = true;
    }
    FileName = fileName;
    // FluidSynth wants its output created after the player and deleted first.
    if (!StartPlayer() || !StartOutput()) {
        Close();
        return false;
    }
    return true;
}

bool TFluidSynthPlayer::StartPlayer()
{
    DeletePlayer();
    fluid_player_t* player = new_fluid_player(Synth);
    if (!player)
        return false;
    if (fluid_player_add(player, FileName.toLocal8Bit().constData()) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    fluid_player_set_tick_callback(player, &TFluidSynthPlayer::OnTick, this);
    PastStart = false;
    EndReached = false;
    Player = player;
    return true;
}

void TFluidSynthPlayer::DeletePlayer()
{
    if (fluid_player_t* player = Player.exchange(nullptr)) {
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
}

bool TFluidSynthPlayer::Rewind()
{
    PastStart = false;
    EndReached = false;
    // In the grace period after its last note the player still runs and
    // can seek; later it needs replacing, with the output stopped meanwhile.
    if (fluid_player_get_status(Player) == FLUID_PLAYER_PLAYING && fluid_player_seek(Player, 0) == FLUID_OK)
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
    if (EndReached && !Rewind())
        return false;
    ++Generation;
    if (fluid_player_play(Player) != FLUID_OK)
        return false;
    Playing = true;
    return true;
}

bool TFluidSynthPlayer::IsPlaying() const { return Player && Playing && !EndReached; }

void TFluidSynthPlayer::Stop()
{
    if (!Player)
        return;
    const bool wasPlaying = IsPlaying();
    fluid_player_stop(Player);
    fluid_synth_all_sounds_off(Synth, -1);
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
    Playing = false;
    EndReached = false;
}

int TFluidSynthPlayer::RenderFrames(int frames)
{
    if (!Renderer)
        return 0;
    int period = 64;
    fluid_settings_getint(Settings, "audio.period-size", &period);
    int done = 0;
    while (done < frames && fluid_file_renderer_process_block(Renderer) == FLUID_OK)
        done += period;
    return done;
}

int TFluidSynthPlayer::SampleRate() const
{
    double rate = 44100;
    if (Settings)
        fluid_settings_getnum(Settings, "synth.sample-rate", &rate);
    return static_cast<int>(rate);
}

// Runs on the synthesiser's thread. FluidSynth reports the end of a piece
// only after a grace period of silence, so the end is taken from the ticks.
int TFluidSynthPlayer::OnTick(void* data, int tick)
{
    auto* self = static_cast<TFluidSynthPlayer*>(data);
    fluid_player_t* player = self->Player.load();
    if (!player || self->EndReached)
        return FLUID_OK;
    const int total = fluid_player_get_total_ticks(player);
    if (tick < total)
        self->PastStart = true; // a rewind has taken effect
    else if (total > 0 && self->PastStart) {
        self->EndReached = true;
        const int generation = self->Generation;
        QMetaObject::invokeMethod(self, [self, generation] { self->PieceEnded(generation); }, Qt::QueuedConnection);
    }
    return FLUID_OK;
}

void TFluidSynthPlayer::PieceEnded(int generation)
{
    // A stop or a new play since then has already settled this play.
    if (generation != Generation || !Playing)
        return;
    Playing = false;
    NotifyCompletion(TPlayCompletion::Finished);
}
