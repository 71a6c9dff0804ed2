// Start-up to first paint of the game against a bare Qt Widgets window,
// by wall clock and by CPU. Runs both probes alternately on the current
// platform (QT_QPA_PLATFORM, DISPLAY) and prints the median ratios. For
// scale it also times a bare window with a menu bar: the font database that
// any first text loads is most of what the game adds to a bare window.
#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double WallMs = 0;
    double CpuMs = 0;
};

bool Run(const QString& program, Sample& sample)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, {});
    if (!process.waitForFinished(30000))
        return false;
    long long paintUs = 0, cpuUs = 0;
    if (std::sscanf(process.readAllStandardOutput().constData(), "%lld %lld", &paintUs, &cpuUs) != 2)
        return false;
    sample.WallMs = (paintUs - std::chrono::duration_cast<std::chrono::microseconds>(start).count()) / 1000.0;
    sample.CpuMs = cpuUs / 1000.0;
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const QString dir = QStringLiteral(PROBE_DIR);
    const QString game = dir + QStringLiteral("/startup_probe_game");
    const QString bare = dir + QStringLiteral("/startup_probe_bare");
    const QString menu = dir + QStringLiteral("/startup_probe_menu");
    std::vector<double> gameWall, bareWall, gameCpu, bareCpu, wallRatio, cpuRatio, menuWall, menuCpu;
    Sample warm;
    Run(bare, warm); // fills the file cache for both
    Run(game, warm);
    for (int round = 0; round < rounds; ++round) {
        Sample g, b, m;
        // Alternate the order, so that neither always runs on a warmer machine.
        const bool ok = (round % 2 ? Run(game, g) && Run(bare, b) : Run(bare, b) && Run(game, g)) && Run(menu, m);
        if (!ok) {
            std::fprintf(stderr, "a probe failed (is a display available?)\n");
            return 1;
        }
        gameWall.push_back(g.WallMs);
        bareWall.push_back(b.WallMs);
        gameCpu.push_back(g.CpuMs);
        bareCpu.push_back(b.CpuMs);
        wallRatio.push_back(g.WallMs / b.WallMs);
        cpuRatio.push_back(g.CpuMs / b.CpuMs);
        menuWall.push_back(m.WallMs);
        menuCpu.push_back(m.CpuMs);
    }
    const char* platform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "default";
    std::printf("Start-up to first paint, platform %s, median of %d alternating runs\n", platform, rounds);
    std::printf("  wall: game %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.30)\n", Median(gameWall),
                Median(bareWall), Median(wallRatio));
    std::printf("  CPU:  game %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.30)\n", Median(gameCpu),
                Median(bareCpu), Median(cpuRatio));
    std::printf("  for scale, a bare window with a menu bar: wall %.1f ms, CPU %.1f ms\n", Median(menuWall),
                Median(menuCpu));
    return 0;
}
