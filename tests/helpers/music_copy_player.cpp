// One run of the music player with its copies kept in FOLDER, pulled as a
// sound server would, for the tests of what is kept between runs.
//   render: plays MIDI until its copy is rendered, and ends (keeping it),
//           reporting how many renderings it made and its peak memory;
//   play:   plays MIDI's first pass once the kept copy is read, writes the
//           samples (float stereo) to OUT and reports how they were made.
//
//   music_copy_player FOLDER MIDI render|play [OUT]

#include "presentation/fluidsynthplayer.h"
#include "presentation/renderedpiece.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    TFluidSynthPlayer::SetCopyFolder(args[1]);
    auto player = TFluidSynthPlayer::Pulled();
    int finished = 0;
    player->SetCompletionHandler([&](TPlayCompletion c) { finished += c == TPlayCompletion::Finished; });
    if (!player->Open(args[2]))
        return 3;
    if (args[3] == QLatin1String("render")) {
        if (!player->Play())
            return 3;
        while (!player->HasRepeatCopy())
            app.processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("renderings %d peak_kb %ld\n", TRenderedPiece::Renderings(), PeakKilobytes());
        return 0; // the player, going, waits for its copy to be kept
    }
    if (args.size() < 5)
        return 2;
    while (player->ReadsKeptCopy())
        app.processEvents(QEventLoop::WaitForMoreEvents);
    if (!player->Play())
        return 3;
    constexpr int Step = 64;
    std::vector<float> samples, block(Step * 2);
    long endStep = -1;
    for (long step = 0; finished == 0 && step < 200L * 44100 / Step; ++step) {
        player->Pull(block.data(), Step);
        samples.insert(samples.end(), block.begin(), block.end());
        app.processEvents();
        if (finished)
            endStep = step;
    }
    QFile out(args[4]);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(float)))
               != qint64(samples.size() * sizeof(float)))
        return 4;
    std::printf("copy %d synthesised %lld renderings %d end %ld\n", int(player->PlaysFromCopy()),
                static_cast<long long>(player->SynthesisedFrames()), TRenderedPiece::Renderings(), endStep);
    return 0;
}
