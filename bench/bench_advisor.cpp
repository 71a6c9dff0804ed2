// Time per duel advice at the hardest moment: side 1's first choice, level 6
// against level 6. Positions come from the real duel set-up and first step,
// drawn from a private seeded generator.
#include "battle/rules/advisor.h"
#include "platform/random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#if defined(__unix__)
#include <ctime>
#endif

namespace {

class TSeeded final : public TRandomSource {
public:
    explicit TSeeded(std::uint64_t seed) : Generator(seed) {}
    int Draw(int n) override { return Generator.Draw(n); }

private:
    GameRandom Generator;
};

// Processor time of this thread where the system tells it, else wall time:
// on a busy machine the former is what one core spends.
double NowMs()
{
#if defined(__unix__)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
#else
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
#endif
}

struct TFigures {
    double First = 0;
    double Median = 0;
    double P90 = 0;
    double Worst = 0;
    std::size_t Count = 0;
};

// First step made, side 1 may still choose: what the player sees first.
std::vector<TDuel> FirstChoices(const TDuelGeneral& own, const TDuelGeneral& opp, int count, std::uint64_t seed)
{
    TSeeded source(seed);
    TRandomRedirect redirect(source);
    std::vector<TDuel> duels;
    while (static_cast<int>(duels.size()) < count) {
        TDuel duel;
        duel.SetPlayerSide1(true);
        duel.Setup(own, opp);
        duel.DeployStep(1);
        if (duel.Side1CanDeploy())
            duels.push_back(duel);
    }
    return duels;
}

TFigures Time(const std::vector<TDuel>& duels)
{
    std::vector<double> times;
    for (const TDuel& duel : duels) {
        const double start = NowMs();
        const TDuelAdvice advice = AdviseDuel(duel);
        times.push_back(NowMs() - start);
        if (!advice.Deploy)
            std::fprintf(stderr, "no deploy advice where side 1 may deploy\n");
    }
    TFigures f;
    f.Count = times.size();
    f.First = times.front();
    std::sort(times.begin(), times.end());
    f.Median = times[times.size() / 2];
    f.P90 = times[times.size() * 9 / 10];
    f.Worst = times.back();
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    struct TCase {
        const char* Name;
        TDuelGeneral Own;
        TDuelGeneral Opp;
    } cases[] = {
        {"level 6 vs level 6", {6, false}, {6, false}},
        {"ruler 6 vs level 6", {6, true}, {6, false}},
        {"level 6 vs ruler 6", {6, false}, {6, true}},
        {"ruler 6 vs ruler 6", {6, true}, {6, true}},
    };
    std::printf("Advice at side 1's first choice, %d positions per pair (ms per advice, one core%s)\n", count,
#if defined(__unix__)
                ", thread processor time"
#else
                ", wall time"
#endif
    );
    std::printf("  %-20s %9s %9s %9s %9s\n", "pair", "first", "median", "90 %", "worst");
    double worstMedian = 0;
    double worstAll = 0;
    std::uint64_t seed = 1;
    for (const TCase& c : cases) {
        const TFigures f = Time(FirstChoices(c.Own, c.Opp, count, seed++));
        std::printf("  %-20s %9.2f %9.2f %9.2f %9.2f\n", c.Name, f.First, f.Median, f.P90, f.Worst);
        worstMedian = std::max(worstMedian, f.Median);
        worstAll = std::max(worstAll, f.Worst);
    }
    std::printf("largest median %.2f ms (goal 5), worst %.2f ms (goal 50)\n", worstMedian, worstAll);
    return 0;
}
