/*
 * Plays rendered sound through the PulseAudio client library, whose functions are looked up once
 * and kept in a table. Starting an output creates a threaded main loop, a context and a stream, in
 * that order, and blocks until the server has accepted or refused them. State callbacks on the
 * loop's thread wake the waiting caller, and the write callback there has the render function fill
 * the library's own buffers. Once the loop runs, other threads touch the context and stream only
 * under its lock, until the destructor has stopped it.
 */
#include "presentation/pulseoutput_linux.h"

#include "presentation/libraryfunction.h"

#include <QLibrary>
#include <cstdint>
#include <sched.h>

// Opaque to this code, which just passes pointers to them back to the library.
struct pa_mainloop_api;
struct pa_proplist;
struct pa_operation;

namespace {

// Values fixed by the library's interface.
struct SampleSpec {
    // The library reads this struct and the next through pointers, so the order and width of their
    // fields must match its own.
    int Format;
    std::uint32_t Rate;
    std::uint8_t Channels;
};
struct BufferAttributes {
    std::uint32_t MaxLength, TargetLength, Prebuffer, MinimumRequest, FragmentSize;
};
// The format number depends on the machine's byte order, so the renderer's floats go out without
// conversion.
constexpr int Float32Native = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 5 : 6;
constexpr int ContextReady = 4, ContextFailed = 5, ContextTerminated = 6;
constexpr int StreamReady = 2, StreamFailed = 3, StreamTerminated = 4;
constexpr int NoFlags = 0;
constexpr int SeekRelative = 0;
// All bits set leaves a buffer attribute to the server's choice.
constexpr std::uint32_t Default = std::uint32_t(-1);
constexpr int Channels = 2;
// Two channels of four bytes make a frame of 8 bytes.
constexpr int FrameBytes = Channels * int(sizeof(float));
// Below the sound server's own threads, as RealtimeKit grants them by default.
constexpr int RenderPriority = 20;

// The signatures are written by hand and the lookup casts to them unchecked, so a wrong one would
// compile and fail only when called.
struct PulseApi {
    pa_threaded_mainloop* (*mainloop_new)();
    void (*mainloop_free)(pa_threaded_mainloop*);
    int (*mainloop_start)(pa_threaded_mainloop*);
    void (*mainloop_stop)(pa_threaded_mainloop*);
    void (*mainloop_lock)(pa_threaded_mainloop*);
    void (*mainloop_unlock)(pa_threaded_mainloop*);
    void (*mainloop_wait)(pa_threaded_mainloop*);
    void (*mainloop_signal)(pa_threaded_mainloop*, int);
    pa_mainloop_api* (*mainloop_get_api)(pa_threaded_mainloop*);
    pa_proplist* (*proplist_new)();
    int (*proplist_sets)(pa_proplist*, const char*, const char*);
    void (*proplist_free)(pa_proplist*);
    pa_context* (*context_new_with_proplist)(pa_mainloop_api*, const char*, const pa_proplist*);
    void (*context_set_state_callback)(pa_context*, void (*)(pa_context*, void*), void*);
    int (*context_connect)(pa_context*, const char*, int, const void*);
    int (*context_get_state)(const pa_context*);
    void (*context_disconnect)(pa_context*);
    void (*context_unref)(pa_context*);
    pa_stream* (*stream_new_with_proplist)(pa_context*, const char*, const SampleSpec*, const void*, pa_proplist*);
    void (*stream_set_state_callback)(pa_stream*, void (*)(pa_stream*, void*), void*);
    void (*stream_set_write_callback)(pa_stream*, void (*)(pa_stream*, std::size_t, void*), void*);
    int (*stream_connect_playback)(pa_stream*, const char*, const BufferAttributes*, int, const void*, pa_stream*);
    int (*stream_get_state)(const pa_stream*);
    int (*stream_begin_write)(pa_stream*, void**, std::size_t*);
    int (*stream_cancel_write)(pa_stream*);
    int (*stream_write)(pa_stream*, const void*, std::size_t, void (*)(void*), std::int64_t, int);
    pa_operation* (*stream_flush)(pa_stream*, void (*)(pa_stream*, int, void*), void*);
    void (*operation_unref)(pa_operation*);
    int (*stream_disconnect)(pa_stream*);
    void (*stream_unref)(pa_stream*);
};

const PulseApi* Load()
{
    // Never unloaded: the library keeps threads and handlers of its own.
    static QLibrary& library = *new QLibrary(QStringLiteral("pulse"), 0);
    // Static, because the pointer returned stays in use for the rest of the process.
    static PulseApi api;
    if (!library.load())
        return nullptr;
    // One missing function makes the whole table unusable, so callers need not test single
    // entries.
    bool ok = true;
    ok &= ResolveFunction(library, "pa_threaded_mainloop_new", api.mainloop_new);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_free", api.mainloop_free);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_start", api.mainloop_start);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_stop", api.mainloop_stop);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_lock", api.mainloop_lock);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_unlock", api.mainloop_unlock);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_wait", api.mainloop_wait);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_signal", api.mainloop_signal);
    ok &= ResolveFunction(library, "pa_threaded_mainloop_get_api", api.mainloop_get_api);
    ok &= ResolveFunction(library, "pa_proplist_new", api.proplist_new);
    ok &= ResolveFunction(library, "pa_proplist_sets", api.proplist_sets);
    ok &= ResolveFunction(library, "pa_proplist_free", api.proplist_free);
    ok &= ResolveFunction(library, "pa_context_new_with_proplist", api.context_new_with_proplist);
    ok &= ResolveFunction(library, "pa_context_set_state_callback", api.context_set_state_callback);
    ok &= ResolveFunction(library, "pa_context_connect", api.context_connect);
    ok &= ResolveFunction(library, "pa_context_get_state", api.context_get_state);
    ok &= ResolveFunction(library, "pa_context_disconnect", api.context_disconnect);
    ok &= ResolveFunction(library, "pa_context_unref", api.context_unref);
    ok &= ResolveFunction(library, "pa_stream_new_with_proplist", api.stream_new_with_proplist);
    ok &= ResolveFunction(library, "pa_stream_set_state_callback", api.stream_set_state_callback);
    ok &= ResolveFunction(library, "pa_stream_set_write_callback", api.stream_set_write_callback);
    ok &= ResolveFunction(library, "pa_stream_connect_playback", api.stream_connect_playback);
    ok &= ResolveFunction(library, "pa_stream_get_state", api.stream_get_state);
    ok &= ResolveFunction(library, "pa_stream_begin_write", api.stream_begin_write);
    ok &= ResolveFunction(library, "pa_stream_cancel_write", api.stream_cancel_write);
    ok &= ResolveFunction(library, "pa_stream_write", api.stream_write);
    ok &= ResolveFunction(library, "pa_stream_flush", api.stream_flush);
    ok &= ResolveFunction(library, "pa_operation_unref", api.operation_unref);
    ok &= ResolveFunction(library, "pa_stream_disconnect", api.stream_disconnect);
    ok &= ResolveFunction(library, "pa_stream_unref", api.stream_unref);
    return ok ? &api : nullptr;
}

// The first call loads the library and later ones reuse the result, a failure included: a missing
// library is not looked for again.
const PulseApi* Pulse()
{
    static const PulseApi* const api = Load();
    return api;
}

} // namespace

// The library is checked first because both Connect and the destructor use the table without a
// test. When Connect fails halfway, the destructor releases whatever had been created.
std::unique_ptr<TPulseOutput> TPulseOutput::Start(int rate, RenderFunction render)
{
    if (!Pulse())
        return nullptr;
    std::unique_ptr<TPulseOutput> output(new TPulseOutput);
    // Set before connecting, since the server may ask for sound while Connect is still waiting.
    output->Render = std::move(render);
    if (!output->Connect(rate))
        return nullptr;
    return output;
}

// Returns false at the first failure and leaves the members as they are for the destructor to
// clean up.
bool TPulseOutput::Connect(int rate)
{
    const PulseApi& pa = *Pulse();
    Loop = pa.mainloop_new();
    if (!Loop)
        return false;
    pa_proplist* properties = pa.proplist_new();
    pa.proplist_sets(properties, "application.name", "Korvantis");
    pa.proplist_sets(properties, "media.role", "music");
    Context = pa.context_new_with_proplist(pa.mainloop_get_api(Loop), "Korvantis", properties);
    if (!Context) {
        pa.proplist_free(properties);
        return false;
    }
    pa.context_set_state_callback(Context, &TPulseOutput::ContextChanged, this);
    // No lock is needed up to here, as the loop's thread does not run yet. If the connection fails
    // at once, the thread is never started.
    bool ok = pa.context_connect(Context, nullptr, 0, nullptr) >= 0 && pa.mainloop_start(Loop) >= 0;
    pa.mainloop_lock(Loop);
    int state = 0;
    // The state is read before each wait, because it may have changed before the lock was taken.
    // Waiting releases the lock, which lets the loop's thread run the callback that signals.
    while (ok && (state = pa.context_get_state(Context)) != ContextReady) {
        if (state == ContextFailed || state == ContextTerminated)
            ok = false;
        else
            pa.mainloop_wait(Loop);
    }
    const SampleSpec format{Float32Native, std::uint32_t(rate), Channels};
    if (ok)
        Stream = pa.stream_new_with_proplist(Context, "Music", &format, nullptr, properties);
    // The context and the stream share these properties, so they are freed only now, whether or
    // not a stream was made.
    pa.proplist_free(properties);
    if (Stream) {
        // Both callbacks are in place before the stream connects, so no state change or request
        // for sound is missed.
        pa.stream_set_state_callback(Stream, &TPulseOutput::StreamChanged, this);
        pa.stream_set_write_callback(Stream, &TPulseOutput::Write, this);
        // The server keeps BufferMs ahead and asks for StepMs at a time or
        // more: room for the renderer to be late, and few wake-ups. Without
        // latency adjustment the whole buffer stays with the stream; with it
        // PipeWire kept less, and a busy machine made it run dry.
        const auto bytes = [rate](int ms) { return std::uint32_t(std::int64_t(rate) * ms / 1000 * FrameBytes); };
        // At 44100 frames a second, 200 ms are 8820 frames or 70560 bytes, and 50 ms are 2205
        // frames or 17640 bytes. Multiplying by the frame size last keeps both at whole frames.
        const BufferAttributes buffer{Default, bytes(BufferMs), Default, bytes(StepMs), Default};
        ok = pa.stream_connect_playback(Stream, nullptr, &buffer, NoFlags, nullptr, nullptr) >= 0;
        while (ok && (state = pa.stream_get_state(Stream)) != StreamReady) {
            if (state == StreamFailed || state == StreamTerminated)
                ok = false;
            else
                pa.mainloop_wait(Loop);
        }
    } else
        ok = false;
    pa.mainloop_unlock(Loop);
    return ok;
}

TPulseOutput::~TPulseOutput()
{
    const PulseApi& pa = *Pulse();
    // The thread goes first, so that no callback runs while the rest goes.
    if (Loop)
        pa.mainloop_stop(Loop);
    // With the thread stopped no lock is needed. The stream goes before the context it belongs to,
    // and the loop that serves both goes last.
    if (Stream) {
        pa.stream_disconnect(Stream);
        pa.stream_unref(Stream);
    }
    if (Context) {
        pa.context_disconnect(Context);
        pa.context_unref(Context);
    }
    if (Loop)
        pa.mainloop_free(Loop);
}

// Takes the loop's lock, so it must not be called from the render function, which runs on the
// loop's own thread.
void TPulseOutput::Flush()
{
    const PulseApi& pa = *Pulse();
    pa.mainloop_lock(Loop);
    // The stream may have failed since the start. The request is not waited for; releasing the
    // operation gives up our reference and does not cancel it.
    if (pa.stream_get_state(Stream) == StreamReady)
        if (pa_operation* flush = pa.stream_flush(Stream, nullptr, nullptr))
            pa.operation_unref(flush);
    pa.mainloop_unlock(Loop);
}

// Carries no state itself: it wakes Connect, which reads the state again. Once Connect has
// returned, nobody waits and the signal has no effect.
void TPulseOutput::ContextChanged(pa_context*, void* data)
{
    auto* self = static_cast<TPulseOutput*>(data);
    Pulse()->mainloop_signal(self->Loop, 0);
}

void TPulseOutput::StreamChanged(pa_stream*, void* data)
{
    auto* self = static_cast<TPulseOutput*>(data);
    Pulse()->mainloop_signal(self->Loop, 0);
}

void TPulseOutput::RaiseThisThread()
{
    // Initialised once in each thread, so the system call is not repeated at every request for
    // sound. A refusal is ignored and the thread keeps its ordinary priority.
    thread_local const bool tried = [] {
        sched_param priority{};
        priority.sched_priority = RenderPriority;
        // Thread 0 means the calling one. The reset flag keeps threads and processes it starts
        // from inheriting the real-time priority.
        sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &priority);
        return true;
    }();
    Q_UNUSED(tried);
}

// Runs on the loop's thread. One request may take several rounds: if 17640 bytes are wanted and
// the first buffer holds 10004, 10000 bytes or 1250 frames are written, and 7640 remain for the
// next round.
void TPulseOutput::Write(pa_stream* stream, std::size_t bytes, void* data)
{
    auto* self = static_cast<TPulseOutput*>(data);
    const PulseApi& pa = *Pulse();
    RaiseThisThread();
    while (bytes >= std::size_t(FrameBytes)) {
        void* buffer = nullptr;
        // Goes in as the size wanted and comes back as the size of the buffer given.
        std::size_t size = bytes;
        if (pa.stream_begin_write(stream, &buffer, &size) < 0 || !buffer)
            return;
        size -= size % FrameBytes;
        // A buffer too small for one frame is handed back unused. Returning then matters, as the
        // loop would otherwise go round without progress.
        if (size == 0) {
            pa.stream_cancel_write(stream);
            return;
        }
        self->Render(static_cast<float*>(buffer), int(size / FrameBytes));
        // The buffer is the library's own, so no function to free it is passed. Offset 0 from the
        // current position appends the sound to what was written before.
        if (pa.stream_write(stream, buffer, size, nullptr, 0, SeekRelative) < 0)
            return;
        bytes -= size;
    }
}
