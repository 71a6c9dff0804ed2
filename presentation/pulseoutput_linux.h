#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

// Live output through the PulseAudio client library (PulseAudio itself or
// PipeWire's PulseAudio front), looked up at run time. The server asks for
// sound in large steps and the render function fills them on the client
// library's own thread: one wake-up per step, no second thread handing data
// over, and no timing queries while the music plays.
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

    // Times a server ran out of what the game had given it, in this
    // process: the game's own lateness, as against a server that falls
    // behind by itself.
    static int Underflows();

    // The buffer: what the server holds ahead, and the steps it asks for.
    static constexpr int BufferMs = 200;
    static constexpr int StepMs = 50;

private:
    TPulseOutput() = default;
    bool Connect(int rate);
    static void ContextChanged(pa_context* context, void* data);
    static void StreamChanged(pa_stream* stream, void* data);
    static void Write(pa_stream* stream, std::size_t bytes, void* data);
    static void RanDry(pa_stream* stream, void* data);

    RenderFunction Render;
    pa_threaded_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;
    // The client library's thread, which renders; raised to real-time
    // priority off the caller's thread.
    std::atomic<int> RenderThread{0};
};
