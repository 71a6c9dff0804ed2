// Measures the timed wait: how much CPU it burns while waiting, and how far
// it overshoots the time asked for.
#include "platform/delay.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // A repainting timer, as in the game, so the wait has events to dispatch.
    QTimer ticker;
    ticker.start(50);

    std::printf("%8s %10s %14s %14s\n", "wait ms", "CPU/wall", "median over", "max over");
    for (const int ms : {10, 100, 500, 1500, 2500}) {
        std::vector<double> overshoot;
        double cpu = 0, wall = 0;
        const int runs = ms >= 1500 ? 3 : 10;
        for (int i = 0; i < runs; ++i) {
            const double cpu0 = CpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            Delay(ms, true);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
            cpu += CpuSeconds() - cpu0;
            wall += took.count() / 1000.0;
            overshoot.push_back(took.count() - ms);
        }
        std::printf("%8d %9.2f%% %11.3f ms %11.3f ms\n", ms, 100.0 * cpu / wall, Median(overshoot),
                    *std::max_element(overshoot.begin(), overshoot.end()));
    }
    std::printf("goals: CPU/wall <= 5%%, median overshoot <= 2 ms\n");
    return 0;
}
