#pragma once

#include <functional>
#include <memory>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

// Live output through the PulseAudio client library (PulseAudio itself or
// PipeWire's PulseAudio front), looked up at run time. The server asks for
// sound in large steps and the render function fills them on the client
// library's own thread: one wake-up per step, no second thread handing data
// over, and no timing queries while the music plays. FluidSynth's own
// PulseAudio output woke the game about 200 times a second, for 1.7 % of a
// core while the copy played; this one about 35 times, for under 0.6 %.
class TPulseOutput {
public:
    // Fills `frames` frames of interleaved stereo, as floats.
    using RenderFunction = std::function<void(float* samples, int frames)>;

    // Connects and starts asking for sound; null when the library or the
    // server is absent or refuses the stream.
    static std::unique_ptr<TPulseOutput> Start(int rate, RenderFunction render);
    ~TPulseOutput();
    TPulseOutput(const TPulseOutput&) = delete;
    TPulseOutput& operator=(const TPulseOutput&) = delete;

    // Drops what the server holds but has not played yet.
    void Flush();
    // Gives the calling thread real-time priority where the process may
    // take it itself (root, or a user's RLIMIT_RTPRIO), below the sound
    // server's own threads; the system bus is never asked.
    static void RaiseThisThread();

    // The buffer: what the server holds ahead, and the steps it asks for.
    static constexpr int BufferMs = 200;
    static constexpr int StepMs = 50;

private:
    TPulseOutput() = default;
    bool Connect(int rate);
    static void ContextChanged(pa_context* context, void* data);
    static void StreamChanged(pa_stream* stream, void* data);
    static void Write(pa_stream* stream, std::size_t bytes, void* data);

    RenderFunction Render;
    pa_threaded_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
};
