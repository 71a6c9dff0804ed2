// Music start latency through private PipeWire and PulseAudio servers: from
// the campaign's PlayMusic call to the first sound on the null sink's
// monitor, each time with freshly created game windows whose title has been
// up for a second. The player is prepared as the game prepares it: when
// ﾌｧｲﾙ is opened, half a second before the campaign starts (a quick
// player), or only when 創業 is chosen and answered at once (the worst
// case); each with no copy of the music kept (a first run) and with the
// copy kept by an earlier run. A recorded frame's time is taken from the steadiest arrivals of the
// recording, so the recorder's own delay (a few ms) counts against the game.
// Then the music recorded for a while (the dropouts: run it beside a load
// to see them), and, while the music plays and the game waits, the
// process's CPU and wake-ups per second, in all and per thread: synthesised
// (the first pass of a first run) and from the copy (every later pass, and
// the whole of a later run); on PulseAudio also through FluidSynth's ALSA
// output, as on a system without a sound server.
// The recorder asks for 20 ms, as a low-latency client would; on PipeWire
// that sets the period at which the servers must serve every stream. A
// larger latency leaves the period to the game's own stream, but makes the
// recording's arrivals, and so the start times, coarse.
//   bench_music_start [trials] [seconds of the quiet measurement] [seconds recorded] [recorder's ms]
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "presentation/fluidsynthplayer.h"
#include "presentation/imgfrm.h"
#include "privatesoundserver.h"
#include "recordinganalysis.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

void ProcessEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

QElapsedTimer Clock;
// The earliest moment at which recorded frame 0 can have been captured,
// from every arrival so far: arrival time less the frames' own duration.
double FrameZeroMs = 1e300;

std::size_t Mark(PrivateSoundServer& server)
{
    QCoreApplication::processEvents();
    server.Collect();
    const std::size_t frames = server.Samples().size() / PrivateSoundServer::RecordChannels;
    FrameZeroMs = std::min(FrameZeroMs, Clock.nsecsElapsed() / 1e6 - frames * 1000.0 / PrivateSoundServer::RecordRate);
    return frames;
}

double FrameMs(std::size_t frame) { return FrameZeroMs + frame * 1000.0 / PrivateSoundServer::RecordRate; }

// One thread's running time and the times it was put on a CPU (from
// schedstat: each is a wake-up or a return from preemption).
struct ThreadUse {
    QString Name;
    double RunNs = 0;
    double Runs = 0;
    double Switches = 0;   // voluntary context switches
    double Preemptions = 0; // involuntary ones
    QString Scheduling; // "other", or the real-time policy and priority
};

QString Scheduling(const QString& tid)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // Fields after the name in parentheses: state is field 3, rt_priority 40, policy 41.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 39)
        return {};
    const int priority = fields[37].toInt();
    const int policy = fields[38].toInt();
    const char* const names[] = {"other", "FIFO", "RR", "batch", "iso", "idle"};
    return policy == 1 || policy == 2 ? QStringLiteral("%1 %2").arg(QLatin1String(names[policy])).arg(priority)
                                      : QString::fromLatin1(names[std::min(policy, 5)]);
}

// Voluntary context switches (the thread slept and was woken) or
// involuntary ones (it was preempted: the machine's load, not ours).
double ContextSwitches(const QString& tid, bool voluntary)
{
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = voluntary ? "voluntary_ctxt_switches:" : "nonvoluntary_ctxt_switches:";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().toDouble();
    return 0;
}

std::map<QString, ThreadUse> Threads()
{
    std::map<QString, ThreadUse> threads;
    for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
        QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = schedstat.readAll().simplified().split(' ');
        if (fields.size() < 3)
            continue;
        threads[tid] = {QString::fromLocal8Bit(comm.readAll().trimmed()), fields[0].toDouble(), fields[2].toDouble(),
                        ContextSwitches(tid, true), ContextSwitches(tid, false), Scheduling(tid)};
    }
    return threads;
}

void MeasureQuiet(const QString& server, int seconds)
{
    const auto before = Threads();
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wallNs = double(elapsed.nsecsElapsed());
    const auto after = Threads();
    double runNs = 0, runs = 0, switches = 0, preemptions = 0;
    QStringList lines;
    for (const auto& [tid, use] : after) {
        const auto was = before.find(tid);
        const double ns = use.RunNs - (was != before.end() ? was->second.RunNs : 0);
        const double n = use.Runs - (was != before.end() ? was->second.Runs : 0);
        const double cs = use.Switches - (was != before.end() ? was->second.Switches : 0);
        const double ps = use.Preemptions - (was != before.end() ? was->second.Preemptions : 0);
        runNs += ns;
        runs += n;
        switches += cs;
        preemptions += ps;
        if (n > 0)
            lines << QStringLiteral("    thread %1 (%2, %3): %4 % CPU, %5 wake-ups/s (%6 voluntary + %7 involuntary switches/s)")
                         .arg(tid, use.Name, use.Scheduling)
                         .arg(100 * ns / wallNs, 0, 'f', 2)
                         .arg(n * 1e9 / wallNs, 0, 'f', 1)
                         .arg(cs * 1e9 / wallNs, 0, 'f', 1)
                         .arg(ps * 1e9 / wallNs, 0, 'f', 1);
    }
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("%s: music playing, game waiting, %d s: %.2f %% of a core, %.1f wake-ups/s (%.1f voluntary + %.1f"
                " involuntary switches/s), %zu threads (load %.2f) (goal <= 2 %%, <= 60/s)\n",
                qPrintable(server), seconds, 100 * runNs / wallNs, runs * 1e9 / wallNs, switches * 1e9 / wallNs,
                preemptions * 1e9 / wallNs, after.size(), load[0]);
    for (const QString& line : lines)
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

struct Trial {
    const char* Name;
    int ThinkMs; // from opening ﾌｧｲﾙ to the campaign's start; -1: no menu opened
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Clock.start();
    InitializeApplication();
    SetApplicationFolder(QStringLiteral(KORVANTIS_RESOURCES));
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int quietSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const int recordSeconds = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
    const int recorderMs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
    const Trial kinds[] = {{"ﾌｧｲﾙ opened 0.5 s before", 500}, {"prepared at 創業, answered at once", -1}};
    // The copy a first run keeps, for the trials of later runs.
    QTemporaryDir folders;
    const QString kept = folders.filePath(QStringLiteral("kept"));
    TFluidSynthPlayer::SetCopyFolder(kept);
    {
        auto player = TFluidSynthPlayer::Pulled();
        if (player->Open(QStringLiteral(KORVANTIS_RESOURCES "/main.mid")) && player->Play())
            while (!player->HasRepeatCopy())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const char* const copyNames[] = {"no copy kept", "copy kept"};
    int folderCount = 0;
    const auto firstRunFolder = [&] { return folders.filePath(QStringLiteral("empty%1").arg(++folderCount)); };
    for (const auto kind : {PrivateSoundServer::Kind::PipeWire, PrivateSoundServer::Kind::PulseAudio}) {
        PrivateSoundServer server(kind);
        QString error;
        if (!server.Start(error) || (server.UseInThisProcess(), !server.StartRecording(error, recorderMs))) {
            std::printf("%s: %s\n", qPrintable(server.Name()), qPrintable(error));
            continue;
        }
        std::map<std::pair<const Trial*, bool>, std::vector<double>> latencies;
        for (int trial = 0; trial < 4 * trials; ++trial) {
            const Trial& how = kinds[trial % 2];
            const bool withCopy = (trial / 2 + trial / 4) % 2 == 1;
            TFluidSynthPlayer::SetCopyFolder(withCopy ? kept : firstRunFolder());
            const QString name = server.Name() + (withCopy ? QStringLiteral(", kept copy") : QStringLiteral(", synthesised"));
            CreateGameWindows();
            Form1->show();
            // The player reads the title. Frame times come from this trial's
            // arrivals only: the sink's clock may drift from the system's.
            FrameZeroMs = 1e300;
            for (QElapsedTimer title; title.isValid() ? title.elapsed() < 1000 : (title.start(), true);) {
                ProcessEventsFor(10);
                Mark(server);
            }
            if (how.ThinkMs >= 0) {
                Q_EMIT Form1->File1->aboutToShow();
                for (QElapsedTimer think; think.isValid() ? think.elapsed() < how.ThinkMs : (think.start(), true);) {
                    ProcessEventsFor(10);
                    Mark(server);
                }
            } else
                imgfrm->PrepareMusic();
            const std::size_t mark = Mark(server);
            const double playMs = Clock.nsecsElapsed() / 1e6;
            imgfrm->PlayMusic(QStringLiteral("main.mid"), true);
            const double callMs = Clock.nsecsElapsed() / 1e6 - playMs;
            std::size_t onset = 0;
            QElapsedTimer waited;
            waited.start();
            do {
                ProcessEventsFor(5);
                onset = RecordingAnalysis::Onset(server.Samples(), mark, Mark(server));
            } while (onset >= Mark(server) && waited.elapsed() < 5000);
            const bool heard = onset < Mark(server);
            // A few more arrivals refine the frames' times.
            for (QElapsedTimer more; more.isValid() ? more.elapsed() < 300 : (more.start(), true);) {
                ProcessEventsFor(5);
                Mark(server);
            }
            const double ms = FrameMs(onset) - playMs;
            std::printf("%s, %s, %s: PlayMusic returned after %.0f ms, first sound %s\n", qPrintable(server.Name()),
                        how.Name, copyNames[withCopy], callMs,
                        heard ? qPrintable(QStringLiteral("after %1 ms").arg(ms, 0, 'f', 0)) : "never (5 s)");
            latencies[{&how, withCopy}].push_back(heard ? ms : 5000);
            DestroyGameWindows();
            ProcessEventsFor(500);
        }
        double load[1] = {0};
        getloadavg(load, 1);
        for (const bool withCopy : {false, true})
            for (const Trial& how : kinds) {
                std::vector<double>& values = latencies[{&how, withCopy}];
                std::sort(values.begin(), values.end());
                std::printf("%s, %s, %s: median music start %.0f ms, slowest %.0f ms, over %d trials (goal <= 300 ms; "
                            "load %.2f)\n",
                            qPrintable(server.Name()), how.Name, copyNames[withCopy], values[values.size() / 2],
                            values.back(), trials, load[0]);
            }
        std::fflush(stdout);

        // The battle waits for the player while the music plays: synthesised
        // (no copy is rendered meanwhile, which would take a core for a few
        // seconds), then from the copy an earlier run kept.
        // On PulseAudio also as where no server runs: through FluidSynth's
        // ALSA output, here reaching the server by ALSA's PulseAudio plugin.
        enum class Music { Synthesised, Kept };
        for (const bool alsa : {false, true}) {
            if (alsa && kind != PrivateSoundServer::Kind::PulseAudio)
                continue;
            TFluidSynthPlayer::UseLibraryOutput(alsa ? "alsa" : "", alsa ? "pulse" : "");
            for (const Music music : {Music::Synthesised, Music::Kept}) {
                const bool withCopy = music != Music::Synthesised;
                const QString folder = music == Music::Kept ? kept : firstRunFolder();
                TFluidSynthPlayer::SetRepeatCopies(withCopy);
                TFluidSynthPlayer::SetCopyFolder(folder);
                const QString name = server.Name() + (alsa ? QStringLiteral(" through ALSA") : QString())
                                     + (music == Music::Kept ? QStringLiteral(", kept copy") : QStringLiteral(", synthesised"));
                CreateGameWindows();
                Form1->show();
                ProcessEventsFor(1500);
                const std::size_t playMark = Mark(server);
                imgfrm->PlayMusic(QStringLiteral("main.mid"), true);
                if (recordSeconds > 0) {
                    // The window waits; only the recorder is read meanwhile.
                    QElapsedTimer recording;
                    recording.start();
                    while (recording.elapsed() < 1000 * (recordSeconds + 1)) {
                        QThread::msleep(50);
                        Mark(server);
                    }
                    const std::size_t end = Mark(server);
                    const std::size_t onset = RecordingAnalysis::Onset(server.Samples(), playMark, end);
                    const auto gaps = RecordingAnalysis::FindGaps(server.Samples(), onset, end,
                                                                  std::size_t(0.002 * PrivateSoundServer::RecordRate));
                    double load[1] = {0};
                    getloadavg(load, 1);
                    QStringList lengths;
                    for (const std::size_t frames : gaps.Lengths)
                        lengths << QString::number(frames * 1000.0 / PrivateSoundServer::RecordRate, 'f', 1);
                    std::printf("%s: %.1f s of music recorded: %d gaps, %.3f %% silent (goal < 0.5 %%; load %.2f)%s%s\n",
                                qPrintable(name), double(end - onset) / PrivateSoundServer::RecordRate, gaps.Count,
                                onset < end ? 100.0 * double(gaps.SilentFrames) / double(end - onset) : 100.0, load[0],
                                lengths.isEmpty() ? "" : "; gaps of ms: ", qPrintable(lengths.join(u' ')));
                    std::fflush(stdout);
                } else
                    ProcessEventsFor(2000);
                server.HoldRecording(true);
                MeasureQuiet(name, quietSeconds);
                server.HoldRecording(false);
                DestroyGameWindows();
                ProcessEventsFor(300);
            }
        }
        TFluidSynthPlayer::SetRepeatCopies(true);
        TFluidSynthPlayer::UseLibraryOutput({});
    }
    return 0;
}
