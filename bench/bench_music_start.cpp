// Music start latency through private PipeWire and PulseAudio servers: from
// the campaign's PlayMusic call to the first sound on the null sink's
// monitor, each time with freshly created game windows whose title has been
// up for a second. The recorder's own latency (about 20 ms) is included.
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

std::size_t Mark(PrivateSoundServer& server)
{
    QCoreApplication::processEvents();
    server.Collect();
    return server.Samples().size() / PrivateSoundServer::RecordChannels;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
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
        std::vector<double> latencies;
        for (int trial = 0; trial < trials; ++trial) {
            CreateGameWindows();
            Form1->show();
            ProcessEventsFor(1000); // the player reads the title
            const std::size_t mark = Mark(server);
            QElapsedTimer call;
            call.start();
            imgfrm->PlayMusic(QStringLiteral("main.mid"), true);
            const qint64 callMs = call.elapsed();
            std::size_t onset = 0;
            QElapsedTimer waited;
            waited.start();
            do {
                ProcessEventsFor(20);
                onset = RecordingAnalysis::Onset(server.Samples(), mark, Mark(server));
            } while (onset >= Mark(server) && waited.elapsed() < 5000);
            const bool heard = onset < Mark(server);
            const double ms = (onset - mark) * 1000.0 / PrivateSoundServer::RecordRate;
            std::printf("%s trial %d: PlayMusic returned after %lld ms, first sound %s\n", qPrintable(server.Name()),
                        trial + 1, static_cast<long long>(callMs),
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
