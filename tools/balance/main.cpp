// korvantis-balance: level-against-level duel odds from the game's own rules.
#include "tools/balance/options.h"
#include "tools/balance/progress.h"
#include "tools/balance/report.h"
#include "tools/balance/simulation.h"

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Output is only delivered once it has left the buffer: a closed or full
// standard output must not end in success.
int DeliverStandardOutput()
{
    std::cout.flush();
    if (std::cout.good())
        return 0;
    std::cerr << "korvantis-balance: could not write to standard output\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseBalanceOptions(args, error);
    if (!options) {
        std::cerr << "korvantis-balance: " << error << "\n\n" << BalanceUsage();
        return 2;
    }
    if (options->Help) {
        std::cout << BalanceUsage();
        return DeliverStandardOutput();
    }

    const std::vector<TMatchup> matchups = BalanceMatchups();
    TBalanceRun run{options->Duels, options->Seed, {}};
    const auto start = std::chrono::steady_clock::now();
    {
        TProgressBar bar(std::cerr, StderrIsTerminal(), matchups.size());
        run.Results = RunAllPairs(matchups, options->Duels, options->Seed, [&](std::size_t done) { bar.Update(done); });
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string speed = SpeedLine(options->Duels * static_cast<std::int64_t>(matchups.size()), seconds);

    if (options->Json) {
        WriteJson(std::cout, run);
        std::cerr << speed << '\n';
    } else {
        WriteTable(std::cout, run);
        std::cout << '\n' << speed << '\n';
    }
    return DeliverStandardOutput();
}
