// What the repeated music costs: the whole process's CPU time (so a busy
// machine does not count against it) and context switches per second while
// the battle waits and "main.mid" plays on through private PipeWire and
// PulseAudio servers, over the first pass and during a later one, three
// ways, alternating: synthesised live throughout; with the copy rendered
// during the first pass (a first run); and with the copy kept by an
// earlier run. Also what the copy costs to render, keep and read back.
//   bench_music_loop [rounds] [seconds measured per pass]
#include "campaign/mainwindow.h"
#include "campaign/startup.h"
#include "platform/appfolder.h"
#include "presentation/fluidsynthplayer.h"
#include "presentation/imgfrm.h"
#include "presentation/renderedpiece.h"
#include "privatesoundserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Use {
    double CpuPercent, WakeUps, Load;
};

// The whole process's CPU time and context switches (each a wake-up or a
// preemption), its ended threads included.
Use Measure(int seconds)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer elapsed;
    elapsed.start();
    Wait(seconds * 1000);
    getrusage(RUSAGE_SELF, &after);
    const double wall = double(elapsed.nsecsElapsed()) / 1e9;
    const auto time = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    const double switches = double(after.ru_nvcsw + after.ru_nivcsw - before.ru_nvcsw - before.ru_nivcsw);
    double load[1] = {0};
    getloadavg(load, 1);
    return {100 * (time(after) - time(before)) / wall, switches / wall, load[0]};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InitializeApplication();
    SetApplicationFolder(QStringLiteral(KORVANTIS_RESOURCES));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const QString midi = QStringLiteral(KORVANTIS_RESOURCES "/main.mid");

    // The copy itself, rendered here on this thread at normal priority.
    if (const fluid::Api* fluid = fluid::Library()) {
        std::atomic<bool> cancel{false};
        const std::clock_t start = std::clock();
        QFile midiFile(midi);
        midiFile.open(QIODevice::ReadOnly);
        const auto piece
            = TRenderedPiece::Render(*fluid, TFluidSynthPlayer::SoundFontPath(), midiFile.readAll(), cancel);
        const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
        if (piece)
            std::printf("copy: %.1f s of sound (end at %.3f s), %.1f MB, %.2f s of CPU to render\n",
                        double(piece->Frames()) / piece->SampleRate(), double(piece->EndFrame()) / piece->SampleRate(),
                        double(piece->Frames()) * 4 / 1e6, cpu);
        else
            std::printf("copy: not rendered\n");
    }
    // A copy kept as a first run keeps it, and how long a later run takes to read it.
    QTemporaryDir folders;
    const QString kept = folders.filePath(QStringLiteral("kept"));
    TFluidSynthPlayer::SetCopyFolder(kept);
    {
        auto player = TFluidSynthPlayer::Pulled();
        if (player->Open(midi) && player->Play())
            while (!player->HasRepeatCopy())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const QString keptFile = TFluidSynthPlayer::CopyFile(midi);
    std::vector<double> reads;
    bool read = true;
    for (int i = 0; i < 7; ++i) {
        auto player = TFluidSynthPlayer::Pulled();
        QElapsedTimer elapsed;
        elapsed.start();
        player->Open(midi);
        while (player->ReadsKeptCopy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        reads.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        read = read && player->HasRepeatCopy();
    }
    double readLoad[1] = {0};
    getloadavg(readLoad, 1);
    std::printf("kept copy: %s, %.1f MB; read and checked in %.0f ms (median of 7, Open to ready; %s; load %.2f)\n",
                qPrintable(keptFile), double(QFileInfo(keptFile).size()) / 1e6, Median(reads),
                read ? "each read whole" : "NOT read", readLoad[0]);
    std::fflush(stdout);

    enum Way { Live, Rendered, Kept };
    const char* const wayNames[] = {"synthesised", "copy rendered this run", "copy kept by an earlier run"};
    const Way order[] = {Live, Rendered, Kept, Kept, Rendered, Live};
    for (const auto kind : {PrivateSoundServer::Kind::PipeWire, PrivateSoundServer::Kind::PulseAudio}) {
        PrivateSoundServer server(kind);
        QString error;
        if (!server.Start(error)) {
            std::printf("%s: %s\n", qPrintable(server.Name()), qPrintable(error));
            continue;
        }
        server.UseInThisProcess();
        std::map<std::pair<Way, bool>, std::vector<double>> cpu, wakeUps;
        for (int round = 0; round < 3 * rounds; ++round) {
            const Way way = order[round % 6];
            TFluidSynthPlayer::SetRepeatCopies(way != Live);
            // A first run finds no copy kept.
            TFluidSynthPlayer::SetCopyFolder(way == Kept ? kept : folders.filePath(QStringLiteral("%1-round%2").arg(server.Name()).arg(round)));
            const int renderings = TRenderedPiece::Renderings();
            CreateGameWindows();
            Form1->show();
            Wait(1500);
            QElapsedTimer played;
            played.start();
            imgfrm->PlayMusic(QStringLiteral("main.mid"), true);
            for (const bool later : {false, true}) {
                // Nearly the whole first pass (96 s); a later pass past the restart's tail.
                const int from = later ? 104000 : 3000;
                Wait(std::max<int>(0, from - int(played.elapsed())));
                const Use use = Measure(later ? seconds : 90);
                cpu[{way, later}].push_back(use.CpuPercent);
                wakeUps[{way, later}].push_back(use.WakeUps);
                std::printf("%s, %s, %s pass: %.2f %% of a core, %.1f wake-ups/s (load %.2f; %d renderings)\n",
                            qPrintable(server.Name()), wayNames[way], later ? "later" : "first", use.CpuPercent,
                            use.WakeUps, use.Load, TRenderedPiece::Renderings() - renderings);
                std::fflush(stdout);
            }
            DestroyGameWindows();
            Wait(500);
        }
        for (const Way way : {Live, Rendered, Kept})
            for (const bool later : {false, true})
                std::printf("%s median, %s, %s pass: %.2f %% of a core, %.1f wake-ups/s (goal <= 0.5 %%, <= 60/s)\n",
                            qPrintable(server.Name()), wayNames[way], later ? "later" : "first",
                            Median(cpu[{way, later}]), Median(wakeUps[{way, later}]));
        std::fflush(stdout);
    }
    return 0;
}
