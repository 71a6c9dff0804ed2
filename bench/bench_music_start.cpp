// Music start latency through private PipeWire and PulseAudio servers: from
// the campaign's PlayMusic call to the first sound on the null sink's
// monitor, each time with freshly created game windows whose title has been
// up for a second. A recorded frame's time is taken from the steadiest
// arrivals of the recording, so the recorder's own delay (a few ms) counts
// against the game.
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "presentation/imgfrm.h"
#include "privatesoundserver.h"
#include "recordinganalysis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Clock.start();
    InitializeApplication();
    SetApplicationFolder(QStringLiteral(KORVANTIS_RESOURCES));
    const int trials = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    for (const auto kind : {PrivateSoundServer::Kind::PipeWire, PrivateSoundServer::Kind::PulseAudio}) {
        PrivateSoundServer server(kind);
        QString error;
        if (!server.Start(error) || (server.UseInThisProcess(), !server.StartRecording(error))) {
            std::printf("%s: %s\n", qPrintable(server.Name()), qPrintable(error));
            continue;
        }
        FrameZeroMs = 1e300;
        std::vector<double> latencies;
        for (int trial = 0; trial < trials; ++trial) {
            CreateGameWindows();
            Form1->show();
            // The player reads the title. Frame times come from this trial's
            // arrivals only: the sink's clock may drift from the system's.
            FrameZeroMs = 1e300;
            for (QElapsedTimer title; title.isValid() ? title.elapsed() < 1000 : (title.start(), true);) {
                ProcessEventsFor(10);
                Mark(server);
            }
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
            std::printf("%s trial %d: PlayMusic returned after %.0f ms, first sound %s\n", qPrintable(server.Name()),
                        trial + 1, callMs,
                        heard ? qPrintable(QStringLiteral("after %1 ms").arg(ms, 0, 'f', 0)) : "never (5 s)");
            latencies.push_back(heard ? ms : 5000);
            DestroyGameWindows();
            ProcessEventsFor(500);
        }
        std::sort(latencies.begin(), latencies.end());
        std::printf("%s: median music start %.0f ms over %d trials (goal <= 300 ms)\n", qPrintable(server.Name()),
                    latencies[latencies.size() / 2], trials);
        std::fflush(stdout);
    }
    return 0;
}
