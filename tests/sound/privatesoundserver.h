#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// A sound server of its own for a test or a benchmark: PipeWire (with its
// D-Bus session, WirePlumber and its PulseAudio front) or PulseAudio, in a
// fresh runtime folder, with a null sink as the default output. Both speak
// the PulseAudio protocol, which the game's player uses. Everything started
// here is ended by its process, never by name.
class PrivateSoundServer {
public:
    enum class Kind { PipeWire, PulseAudio };
    static constexpr const char* SinkName = "korvantis_null";
    static constexpr int RecordRate = 44100;
    static constexpr int RecordChannels = 2;

    explicit PrivateSoundServer(Kind kind);
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // Starts the server; on failure returns false with a message saying
    // which step failed and what the programs said. Never waits for long.
    bool Start(QString& error);
    void Stop();

    // Points this process's sound clients (libpulse) at the server.
    void UseInThisProcess() const;

    // Records the sink's monitor as 16-bit stereo at RecordRate, after a
    // silent stream that keeps the sink running (an idle sink records nothing).
    // The recorder asks for `latencyMs`: on PipeWire that bounds the period
    // at which the whole graph, the players too, must be served.
    bool StartRecording(QString& error, int latencyMs = 20);
    // Holds the recorder still (what it misses is lost) or lets it go on;
    // a held recorder wakes this process no more.
    void HoldRecording(bool hold);
    // Reads what has arrived; samples interleaved, as fractions of full scale.
    void Collect();
    const std::vector<float>& Samples() const { return Recorded; }
    double RecordedSeconds() const { return double(Recorded.size()) / RecordChannels / RecordRate; }

    QString Name() const { return ServerKind == Kind::PipeWire ? QStringLiteral("PipeWire") : QStringLiteral("PulseAudio"); }

private:
    QProcess* Launch(const QString& program, const QStringList& arguments, const QString& logName);
    bool WaitForFile(const QString& path, int timeoutMs) const;
    bool RunClient(const QStringList& pactlArguments, QString& error);
    QString Logs() const;

    Kind ServerKind;
    QTemporaryDir Runtime;
    QProcessEnvironment Environment;
    std::vector<std::unique_ptr<QProcess>> Processes; // in start order
    QProcess* Recorder = nullptr;
    QByteArray Pending;
    std::vector<float> Recorded;
};
