/*
 * Runs a sound server of its own in a temporary folder and records what is played into it. The
 * constructor builds the environment that each child process gets, and Launch starts the
 * long-running ones and keeps them for Stop to end. Start brings the server up step by step,
 * waiting for socket files and then for pactl to succeed. StartRecording needs a started server;
 * after it, Collect turns the recorder's raw bytes into samples each time it is called.
 */
#include "privatesoundserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <sys/types.h>

namespace {
// Limits the wait for each socket file, the retries of pactl and the wait for the first recorded
// data, each on its own clock.
constexpr int StartTimeoutMs = 15000;

// Shared by the servers' configuration, the wait for the socket and PULSE_SERVER, so that all
// three agree on the path.
QString Socket(const QString& runtime) { return runtime + QStringLiteral("/pulse/native"); }
} // namespace

// Environment begins empty, so the children see only what is inserted here and nothing else of the
// caller's settings, such as a PULSE_SERVER of the desktop.
PrivateSoundServer::PrivateSoundServer(Kind kind) : ServerKind(kind)
{
    const QString dir = Runtime.path();
    // A runtime folder is expected to be open to its owner alone.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
    // The servers ask RealtimeKit on the system bus for their priority, as
    // on a desktop; a benchmark may give them a bus of its own.
    if (qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
        Environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"));
    Environment.insert(QStringLiteral("HOME"), dir);
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    Environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/config"));
    Environment.insert(QStringLiteral("XDG_STATE_HOME"), dir + QStringLiteral("/state"));
    // The same path is given to dbus-daemon as its address in Start.
    Environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + dir + QStringLiteral("/bus"));
    Environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + Socket(dir));
    Environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), dir + QStringLiteral("/client.conf"));
    Environment.insert(QStringLiteral("PULSE_SINK"), QLatin1String(SinkName));
    QFile client(dir + QStringLiteral("/client.conf"));
    // Without this, a client that finds no server could start one by itself, outside this class's
    // control.
    if (client.open(QIODevice::WriteOnly))
        client.write("autospawn = no\n");
}

PrivateSoundServer::~PrivateSoundServer() { Stop(); }

// Returns a pointer that Processes owns, valid until Stop, or null if the program did not start
// within five seconds. A failed process stays in the list too.
QProcess* PrivateSoundServer::Launch(const QString& program, const QStringList& arguments, const QString& logName)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(Environment);
    process->setWorkingDirectory(Runtime.path());
    process->setStandardOutputFile(Runtime.filePath(logName));
    // Both streams share one log: output truncates it, and errors are appended so that they don't
    // wipe it.
    process->setStandardErrorFile(Runtime.filePath(logName), QIODevice::Append);
    process->start(program, arguments);
    QProcess* started = process.get();
    Processes.push_back(std::move(process));
    return started->waitForStarted(5000) ? started : nullptr;
}

// Polls every 20 ms. The file is looked for first, so one that already exists succeeds whatever
// the timeout or the state of the processes.
bool PrivateSoundServer::WaitForFile(const QString& path, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path)) {
        for (const auto& process : Processes)
            if (process->state() == QProcess::NotRunning)
                return false; // one of them died: no point waiting
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A non-zero exit is tried again every 100 ms until StartTimeoutMs has passed, while a pactl that
// hangs for ten seconds fails at once. The clock is read only after a failed try, so there is at
// least one.
bool PrivateSoundServer::RunClient(const QStringList& pactlArguments, QString& error)
{
    // The front may accept connections a moment before it serves them.
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QProcess pactl;
        pactl.setProcessEnvironment(Environment);
        pactl.start(QStringLiteral("pactl"), pactlArguments);
        if (!pactl.waitForFinished(10000)) {
            pactl.kill();
            pactl.waitForFinished(1000);
            error = QStringLiteral("pactl %1 did not finish").arg(pactlArguments.join(u' '));
            return false;
        }
        if (pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0)
            return true;
        if (timer.elapsed() > StartTimeoutMs) {
            error = QStringLiteral("pactl %1 failed: %2").arg(pactlArguments.join(u' '),
                                                             QString::fromLocal8Bit(pactl.readAllStandardError()));
            return false;
        }
        QThread::msleep(100);
    }
}

// Takes the last 1500 bytes of each log, enough for the final messages without flooding the test's
// output.
QString PrivateSoundServer::Logs() const
{
    QString logs;
    for (const QString& name : QDir(Runtime.path()).entryList({QStringLiteral("*.log")})) {
        QFile file(Runtime.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            logs += QStringLiteral("\n--- %1:\n%2").arg(name, QString::fromLocal8Bit(file.readAll().right(1500)));
    }
    return logs;
}

bool PrivateSoundServer::Start(QString& error)
{
    const QString dir = Runtime.path();
    if (!Runtime.isValid()) {
        error = QStringLiteral("no temporary folder for the server");
        return false;
    }
    // parec and pacat are not used until StartRecording, but are checked here so that a missing
    // one shows up before anything is launched.
    const QStringList programs = ServerKind == Kind::PipeWire
                                     ? QStringList {"dbus-daemon", "pipewire", "wireplumber", "pipewire-pulse", "pactl", "parec", "pacat"}
                                     : QStringList {"pulseaudio", "pactl", "parec", "pacat"};
    for (const QString& program : programs)
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            error = QStringLiteral("%1 is not installed (scripts/install-deps.sh --tests installs it)").arg(program);
            return false;
        }
    // The logs are gathered into the message first, then whatever was already launched is ended,
    // so a failed Start leaves no server behind.
    const auto fail = [&](const QString& step) {
        error = QStringLiteral("%1 could not start: %2%3").arg(Name(), step, Logs());
        Stop();
        return false;
    };
    if (ServerKind == Kind::PipeWire) {
        if (!Launch(QStringLiteral("dbus-daemon"),
                    {"--session", "--nofork", "--nopidfile", "--address=unix:path=" + dir + "/bus"}, QStringLiteral("dbus.log"))
            || !WaitForFile(dir + QStringLiteral("/bus"), StartTimeoutMs))
            return fail(QStringLiteral("dbus-daemon"));
        if (!Launch(QStringLiteral("pipewire"), {}, QStringLiteral("pipewire.log"))
            || !WaitForFile(dir + QStringLiteral("/pipewire-0"), StartTimeoutMs))
            return fail(QStringLiteral("pipewire"));
        // There is no socket file to wait for here; the retries in RunClient cover the time it
        // needs to get ready.
        if (!Launch(QStringLiteral("wireplumber"), {}, QStringLiteral("wireplumber.log")))
            return fail(QStringLiteral("wireplumber"));
        if (!Launch(QStringLiteral("pipewire-pulse"), {}, QStringLiteral("pipewire-pulse.log"))
            || !WaitForFile(Socket(dir), StartTimeoutMs))
            return fail(QStringLiteral("pipewire-pulse"));
        QString clientError;
        if (!RunClient({"load-module", "module-null-sink", QStringLiteral("sink_name=") + SinkName}, clientError)
            || !RunClient({"set-default-sink", SinkName}, clientError))
            return fail(clientError);
    } else {
        // The socket lies in this folder, so it is made before the server has to bind there.
        QDir().mkpath(dir + QStringLiteral("/pulse"));
        QFile script(dir + QStringLiteral("/server.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("no configuration"));
        script.write(QStringLiteral("load-module module-native-protocol-unix auth-anonymous=1 socket=%1\n"
                                    "load-module module-null-sink sink_name=%2\n"
                                    "set-default-sink %2\n")
                         .arg(Socket(dir), QLatin1String(SinkName))
                         .toLocal8Bit());
        // Closing flushes the script to disk before pulseaudio reads it.
        script.close();
        // The default script is skipped in favour of this one. Staying in the foreground keeps the
        // server a child that Stop can end, and the idle time of -1 keeps it alive with no
        // clients.
        if (!Launch(QStringLiteral("pulseaudio"),
                    {"-n", "-F", script.fileName(), "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                     "--log-target=stderr"},
                    QStringLiteral("pulseaudio.log"))
            || !WaitForFile(Socket(dir), StartTimeoutMs))
            return fail(QStringLiteral("pulseaudio"));
        QString clientError;
        if (!RunClient({"info"}, clientError))
            return fail(clientError);
    }
    return true;
}

// Call it before this process opens its first libpulse connection. The variables stay set after
// Stop.
void PrivateSoundServer::UseInThisProcess() const
{
    for (const char* name : {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_SINK"})
        qputenv(name, Environment.value(QLatin1String(name)).toLocal8Bit());
}

bool PrivateSoundServer::StartRecording(QString& error, int latencyMs)
{
    const QString format = QStringLiteral("--format=s16le");
    const QString rate = QStringLiteral("--rate=%1").arg(RecordRate);
    const QString channels = QStringLiteral("--channels=%1").arg(RecordChannels);
    if (!Launch(QStringLiteral("pacat"), {"--playback", "--raw", format, rate, channels, "--file=/dev/zero"},
                QStringLiteral("keeper.log"))) {
        error = QStringLiteral("pacat did not start") + Logs();
        return false;
    }
    // Not started through Launch, which sends output to a log: here standard output is the sound
    // itself and must stay readable by Collect.
    auto recorder = std::make_unique<QProcess>();
    recorder->setProcessEnvironment(Environment);
    recorder->setStandardErrorFile(Runtime.filePath(QStringLiteral("parec.log")));
    recorder->start(QStringLiteral("parec"), {QStringLiteral("--device=%1.monitor").arg(QLatin1String(SinkName)), "--raw",
                                              format, rate, channels, QStringLiteral("--latency-msec=%1").arg(latencyMs)});
    Recorder = recorder.get();
    Processes.push_back(std::move(recorder));
    if (!Recorder->waitForStarted(5000)) {
        error = QStringLiteral("parec did not start") + Logs();
        return false;
    }
    // Recording has begun once the first data arrives.
    QElapsedTimer timer;
    timer.start();
    while (Recorded.empty() && timer.elapsed() < StartTimeoutMs && Recorder->state() == QProcess::Running) {
        Recorder->waitForReadyRead(100);
        Collect();
    }
    if (Recorded.empty()) {
        error = QStringLiteral("the sink's monitor records nothing") + Logs();
        return false;
    }
    return true;
}

void PrivateSoundServer::HoldRecording(bool hold)
{
    // The state check matters: without a running process the id is 0, and kill would then signal
    // this process's whole group.
    if (Recorder && Recorder->state() == QProcess::Running)
        ::kill(pid_t(Recorder->processId()), hold ? SIGSTOP : SIGCONT);
}

void PrivateSoundServer::Collect()
{
    if (!Recorder)
        return;
    Pending += Recorder->readAllStandardOutput();
    // A read may end in the middle of a sample: 5 bytes give 2 samples, and the odd byte waits in
    // Pending for the next call. Dividing by 32768 maps -32768 to -1 and 16384 to 0.5.
    const qsizetype samples = Pending.size() / 2;
    for (qsizetype i = 0; i < samples; ++i)
        Recorded.push_back(qFromLittleEndian<qint16>(Pending.constData() + 2 * i) / 32768.0f);
    Pending.remove(0, samples * 2);
}

void PrivateSoundServer::Stop()
{
    // In reverse order: clients first, the bus last.
    for (auto it = Processes.rbegin(); it != Processes.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        process.terminate();
        // A recorder held by HoldRecording does not act on the polite request while stopped, so it
        // is killed after the three seconds.
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    // This destroys the process objects, so Recorder must be cleared with them. Samples already
    // collected remain, and a second Stop finds nothing to do.
    Processes.clear();
    Recorder = nullptr;
}
