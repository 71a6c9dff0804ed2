#pragma once

#include <QByteArray>
#include <cstddef>

// The few FluidSynth functions the music player uses, looked up in its
// shared library when music is first needed. The game neither links the
// library nor needs its headers: where it is absent, the game is silent.
namespace fluid {

struct settings_t;
struct synth_t;
struct audio_driver_t;
struct player_t;

// Values fixed by the library's interface.
constexpr int Ok = 0;
constexpr int Failed = -1;
constexpr int LogLevels = 5; // panic, error, warning, information, debug
constexpr int PlayerPlaying = 1;

using LogFunction = void (*)(int level, const char* message, void* data);
using TickFunction = int (*)(void* data, int tick);
// Fills `frames` of each output buffer (left, right); effect buffers are not
// asked for when the caller mixes the effects in itself.
using AudioFunction = int (*)(void* data, int frames, int effectBuffers, float* effects[], int outputs, float* out[]);

struct Api {
    LogFunction (*set_log_function)(int level, LogFunction function, void* data);
    char* (*version_str)();

    settings_t* (*new_settings)();
    void (*delete_settings)(settings_t*);
    int (*settings_setstr)(settings_t*, const char* name, const char* value);
    int (*settings_setnum)(settings_t*, const char* name, double value);
    int (*settings_getnum)(settings_t*, const char* name, double* value);
    int (*settings_setint)(settings_t*, const char* name, int value);
    int (*settings_getint)(settings_t*, const char* name, int* value);

    synth_t* (*new_synth)(settings_t*);
    void (*delete_synth)(synth_t*);
    int (*synth_sfload)(synth_t*, const char* fileName, int resetPresets);
    int (*synth_all_sounds_off)(synth_t*, int channel);
    int (*synth_system_reset)(synth_t*);
    void (*synth_set_gain)(synth_t*, float gain);
    int (*synth_write_float)(synth_t*, int frames, void* left, int leftOffset, int leftStep, void* right, int rightOffset,
                             int rightStep);

    audio_driver_t* (*new_audio_driver2)(settings_t*, AudioFunction, void* data);
    void (*delete_audio_driver)(audio_driver_t*);

    player_t* (*new_player)(synth_t*);
    void (*delete_player)(player_t*);
    int (*player_add)(player_t*, const char* midiFile);
    int (*player_add_mem)(player_t*, const void* buffer, size_t bytes);
    int (*player_set_tick_callback)(player_t*, TickFunction, void* data);
    int (*player_play)(player_t*);
    int (*player_stop)(player_t*);
    int (*player_seek)(player_t*, int tick);
    int (*player_get_status)(player_t*);
    int (*player_get_total_ticks)(player_t*);
};

// The settings every synthesiser of the game's music is made with.
void ConfigureSynth(const Api& api, settings_t* settings);
// The settings that shape the sound, as text, with the library's version.
QByteArray DescribeSynth(const Api& api, settings_t* settings);

// Loads the library once, from any thread; null when it or any of the
// functions is missing. Its own messages (and ALSA's) are silenced.
const Api* Library();

} // namespace fluid
