// korvantis-balance: level-against-level duel odds from the game's own rules.
#include "tools/balance/advise.h"
#include "tools/balance/campaignrun.h"
#include "tools/balance/options.h"
#include "tools/balance/progress.h"
#include "tools/balance/report.h"
#include "tools/balance/simulation.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Output is only delivered once it has left the buffer: a closed or full
// standard output must not end in success.
int DeliverStandardOutput()
{
    // Without the flush, text still waiting in the buffer would let the test below pass before any
    // write had failed.
    std::cout.flush();
    if (std::cout.good())
        return 0;
    std::cerr << "korvantis-balance: could not write to standard output\n";
    return 1;
}

// The computer's rule is cheap: compare with many more of its duels.
constexpr std::int64_t MinRuleDuels = 200'000;

// Exit codes are 2 for bad arguments, 1 when the output could not be written and 0 otherwise.
int Advise(const std::vector<std::string>& args)
{
    std::string error;
    bool help = false;
    // Skips the word "advise" itself; main has checked that it is there, so the span is not empty.
    const auto position = ParseAdviseArguments(std::span(args).subspan(1), error, help);
    if (!position) {
        std::cerr << "korvantis-balance advise: " << error << "\n\n" << AdviseUsage();
        return 2;
    }
    // Has to come before the position is used, because a request for help returns a default one.
    if (help) {
        std::cout << AdviseUsage();
        return DeliverStandardOutput();
    }
    WriteAdviceJson(std::cout, AdviseDuel(DuelAt(*position)));
    return DeliverStandardOutput();
}

int Campaigns(const std::vector<std::string>& args)
{
    std::string error;
    const auto options = ParseCampaignOptions(std::span(args).subspan(1), error);
    if (!options) {
        std::cerr << "korvantis-balance campaigns: " << error << "\n\n" << CampaignUsage();
        return 2;
    }
    if (options->Help) {
        std::cout << CampaignUsage();
        return DeliverStandardOutput();
    }
    // Declared outside the block so that it outlives the progress bar, which is gone before the
    // report is written.
    TCampaignRunResult result;
    {
        TProgressBar bar(std::cerr, StderrIsTerminal(), static_cast<std::size_t>(options->Campaigns));
        result = RunCampaigns(*options, [&](std::int64_t done) { bar.Update(static_cast<std::size_t>(done)); });
    }
    if (options->Json) {
        WriteCampaignJson(std::cout, result);
        // Sent to standard error so that standard output holds nothing but the JSON document. The
        // text report already contains this line.
        std::cerr << CampaignSpeedLine(result) << '\n';
    } else
        WriteCampaignReport(std::cout, result);
    return DeliverStandardOutput();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A subcommand counts only as the first word; anything else is read as options of the
    // level-against-level run.
    if (!args.empty() && args.front() == "advise")
        return Advise(args);
    if (!args.empty() && args.front() == "campaigns")
        return Campaigns(args);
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
    TBalanceRun run;
    run.DuelsPerPair = options->Duels;
    run.Seed = options->Seed;
    run.Policy = options->Policy;
    // A steady clock, so a change of the system time during the run cannot distort the speed.
    const auto start = std::chrono::steady_clock::now();
    {
        TProgressBar bar(std::cerr, StderrIsTerminal(), matchups.size());
        run.Results = RunAllPairs(
            matchups, options->Duels, options->Seed, [&](std::size_t done) { bar.Update(done); }, options->Policy);
    }
    // Taken before the rule comparison below, so the speed covers the chosen policy's duels alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string speed = SpeedLine(options->Duels * static_cast<std::int64_t>(matchups.size()), seconds);
    // The second run uses the same matchups and seed but leaves the policy at its default. With
    // 50,000 duels asked for, it plays 200,000 per pair; with 1,000,000 it plays just as many.
    if (options->Policy == TPolicy::Optimal) {
        run.RuleDuelsPerPair = std::max(options->Duels, MinRuleDuels);
        run.RuleResults = RunAllPairs(matchups, run.RuleDuelsPerPair, options->Seed);
    }

    if (options->Json) {
        WriteJson(std::cout, run);
        // As with campaigns, the speed stays out of the JSON, since it differs from run to run.
        std::cerr << speed << '\n';
    } else {
        WriteTable(std::cout, run);
        std::cout << '\n' << speed << '\n';
    }
    return DeliverStandardOutput();
}
