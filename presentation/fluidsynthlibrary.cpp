#include "presentation/fluidsynthlibrary.h"

#include "presentation/libraryfunction.h"

#include <QLibrary>
#include <QStringList>

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace fluid {
namespace {

void IgnoreLog(int, const char*, void*) {}

#ifdef __linux__
// ALSA prints its own errors (no card, no device) unless given a handler.
// It comes in with FluidSynth, so it is looked up, not linked.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(ErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaError);
        dlclose(alsa);
    }
}
#endif

bool ResolveAll(QLibrary& library, Api& api)
{
    // Every lookup runs, so that one missing function leaves no half-filled table in use.
    bool ok = true;
    ok &= ResolveFunction(library, "fluid_set_log_function", api.set_log_function);
    ok &= ResolveFunction(library, "fluid_version_str", api.version_str);
    ok &= ResolveFunction(library, "new_fluid_settings", api.new_settings);
    ok &= ResolveFunction(library, "delete_fluid_settings", api.delete_settings);
    ok &= ResolveFunction(library, "fluid_settings_setstr", api.settings_setstr);
    ok &= ResolveFunction(library, "fluid_settings_setnum", api.settings_setnum);
    ok &= ResolveFunction(library, "fluid_settings_getnum", api.settings_getnum);
    ok &= ResolveFunction(library, "fluid_settings_setint", api.settings_setint);
    ok &= ResolveFunction(library, "fluid_settings_getint", api.settings_getint);
    ok &= ResolveFunction(library, "new_fluid_synth", api.new_synth);
    ok &= ResolveFunction(library, "delete_fluid_synth", api.delete_synth);
    ok &= ResolveFunction(library, "fluid_synth_sfload", api.synth_sfload);
    ok &= ResolveFunction(library, "fluid_synth_all_sounds_off", api.synth_all_sounds_off);
    ok &= ResolveFunction(library, "fluid_synth_system_reset", api.synth_system_reset);
    ok &= ResolveFunction(library, "fluid_synth_set_gain", api.synth_set_gain);
    ok &= ResolveFunction(library, "fluid_synth_write_float", api.synth_write_float);
    ok &= ResolveFunction(library, "new_fluid_audio_driver2", api.new_audio_driver2);
    ok &= ResolveFunction(library, "delete_fluid_audio_driver", api.delete_audio_driver);
    ok &= ResolveFunction(library, "new_fluid_player", api.new_player);
    ok &= ResolveFunction(library, "delete_fluid_player", api.delete_player);
    ok &= ResolveFunction(library, "fluid_player_add", api.player_add);
    ok &= ResolveFunction(library, "fluid_player_add_mem", api.player_add_mem);
    ok &= ResolveFunction(library, "fluid_player_set_tick_callback", api.player_set_tick_callback);
    ok &= ResolveFunction(library, "fluid_player_play", api.player_play);
    ok &= ResolveFunction(library, "fluid_player_stop", api.player_stop);
    ok &= ResolveFunction(library, "fluid_player_seek", api.player_seek);
    ok &= ResolveFunction(library, "fluid_player_get_status", api.player_get_status);
    ok &= ResolveFunction(library, "fluid_player_get_total_ticks", api.player_get_total_ticks);
    return ok;
}

const Api* Load()
{
    // Version 3 of the library's interface (FluidSynth 2.2 and later) has
    // every function above; the unversioned name serves other systems.
#ifdef _WIN32
    const QStringList names = {QStringLiteral("libfluidsynth-3"), QStringLiteral("fluidsynth")};
#else
    const QStringList names = {QStringLiteral("fluidsynth")};
#endif
    // Kept loaded to the end of the program, and never destroyed: it may
    // be created on a worker thread that is long gone by then.
    static QLibrary& library = *new QLibrary;
    static Api api;
    for (const QString& name : names) {
#ifdef _WIN32
        library.setFileName(name);
#else
        library.setFileNameAndVersion(name, 3);
#endif
        if (!library.load())
            continue;
        if (ResolveAll(library, api)) {
            for (int level = 0; level < LogLevels; ++level)
                api.set_log_function(level, IgnoreLog, nullptr);
#ifdef __linux__
            SilenceAlsa();
#endif
            return &api;
        }
        library.unload();
    }
    return nullptr;
}

} // namespace

void ConfigureSynth(const Api& api, settings_t* settings)
{
    api.settings_setnum(settings, "synth.gain", 0.5);
    // One render core: music this simple needs no helper threads.
    api.settings_setint(settings, "synth.cpu-cores", 1);
}

QByteArray DescribeSynth(const Api& api, settings_t* settings)
{
    // The game sets these; the rest are the library's defaults, which only
    // another version of it changes.
    double rate = 0, gain = 0;
    int cores = 0;
    api.settings_getnum(settings, "synth.sample-rate", &rate);
    api.settings_getnum(settings, "synth.gain", &gain);
    api.settings_getint(settings, "synth.cpu-cores", &cores);
    return QByteArray("fluidsynth ") + api.version_str() + " rate " + QByteArray::number(rate, 'g', 17) + " gain "
           + QByteArray::number(gain, 'g', 17) + " cpu-cores " + QByteArray::number(cores) + '\n';
}

const Api* Library()
{
    static const Api* const api = Load();
    return api;
}

} // namespace fluid
