/*
 * Prints a finished TBalanceRun as an aligned table or as JSON, and formats the speed line. Shares
 * and averages are worked out by TPairResult while printing; the run itself stores counts. Both
 * table writers walk the results in order and start a new section when the group changes, so pairs
 * of one group must stand together. With the optimal policy, entry i of Results is set against
 * entry i of RuleResults, so the two lists must hold the same pairs in the same order.
 */
#include "tools/balance/report.h"

#include <cstdio>

namespace {

// printf-style formatting; the program never changes the C locale, so the
// decimal point is always a dot.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    // snprintf cuts off what does not fit in 255 characters, so long rows are built from several
    // calls. The arguments go through C varargs: strings must be passed as `const char*`, and
    // integers must match their conversion exactly.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Gives "ruler 3" or "level 4", seven characters for a one-digit level, which fits the tables'
// columns of eight.
std::string GeneralName(const TDuelGeneral& general)
{
    return Format("%s %d", general.Kunshu ? "ruler" : "level", general.Shouki);
}

const char* GroupTitle(TMatchupGroup group)
{
    switch (group) {
    case TMatchupGroup::Levels: return "Level against level (no rulers)";
    case TMatchupGroup::RulerSide1: return "A ruler on side 1";
    case TMatchupGroup::RulerSide2: return "A ruler on side 2";
    }
    // Reached just for a value outside the enumerators. Leaving out `default` lets a compiler warn
    // when a new group has no title.
    return "";
}

// These keys go into the JSON output, so programs reading it depend on their spelling, unlike the
// titles above.
const char* GroupKey(TMatchupGroup group)
{
    switch (group) {
    case TMatchupGroup::Levels: return "levels";
    case TMatchupGroup::RulerSide1: return "ruler_side1";
    case TMatchupGroup::RulerSide2: return "ruler_side2";
    }
    return "";
}

std::string JsonGeneral(const TDuelGeneral& general)
{
    return Format("{\"level\": %d, \"ruler\": %s}", general.Shouki, general.Kunshu ? "true" : "false");
}

} // namespace

namespace {

void WriteOptimalTable(std::ostream& out, const TBalanceRun& run)
{
    out << "Side 1 played by the duel advisor's best choice: " << run.DuelsPerPair << " duels per pair, seed "
        << run.Seed << ".\n"
        << "Side 2 deploys by the computer's rule. Side 1's first card is drawn for it.\n"
        << "Won, drawn, lost: side 1's shares. Points: side 1's points per duel (2 a win, 1 a draw).\n"
        << "Rule: the same with side 1 deploying by the computer's own rule (" << run.RuleDuelsPerPair
        << " duels per pair). Gain: Points - Rule.\n";
    // `group` starts out as Levels, the enumerator with value zero. Without `first`, a run
    // beginning with that group would get no title or column heads.
    bool first = true;
    TMatchupGroup group{};
    for (std::size_t i = 0; i < run.Results.size(); ++i) {
        const TPairResult& result = run.Results[i];
        // Without a matching rule result the rule's points count as 0, and the gain then equals
        // the points.
        const double rule = i < run.RuleResults.size() ? run.RuleResults[i].Points() : 0.0;
        if (first || result.Matchup.Group != group) {
            group = result.Matchup.Group;
            first = false;
            out << '\n' << GroupTitle(group) << '\n'
                << Format("  %-8s  %-8s  %7s  %7s  %7s  %7s  %7s  %7s\n", "Side 1", "Side 2", "Won", "Drawn", "Lost",
                          "Points", "Rule", "Gain");
        }
        // The widths repeat those of the column heads: `%6.1f%%` fills seven characters, the same
        // as `%7s`. The plus flag gives the gain a sign even when it is positive. The names are
        // temporaries, but they live until the whole statement ends, so their c_str() pointers
        // stay valid during Format.
        out << Format("  %-8s  %-8s  %6.1f%%  %6.1f%%  %6.1f%%  %7.3f  %7.3f  %+7.3f\n",
                      GeneralName(result.Matchup.Side1).c_str(), GeneralName(result.Matchup.Side2).c_str(),
                      100.0 * result.WonShare(), 100.0 * result.DrawnShare(), 100.0 * result.LostShare(),
                      result.Points(), rule, result.Points() - rule);
    }
}

} // namespace

// The optimal policy has a table of its own, with points, rule and gain in place of the killed
// share and the steps.
void WriteTable(std::ostream& out, const TBalanceRun& run)
{
    if (run.Policy == TPolicy::Optimal) {
        WriteOptimalTable(out, run);
        return;
    }
    out << "Duels between two computer sides: " << run.DuelsPerPair << " per pair, seed " << run.Seed << ".\n"
        << "Side 1 deploys on its own value alone; side 2 deploys knowing side 1's value.\n"
        << "Won, drawn, lost: side 1's shares. Killed: losers killed among decided duels.\n"
        << "Steps: average deploy steps of each side.\n";

    bool first = true;
    TMatchupGroup group{};
    for (const TPairResult& result : run.Results) {
        if (first || result.Matchup.Group != group) {
            group = result.Matchup.Group;
            first = false;
            out << '\n' << GroupTitle(group) << '\n'
                << Format("  %-8s  %-8s  %7s  %7s  %7s  %7s  %7s  %7s\n", "Side 1", "Side 2", "Won", "Drawn", "Lost",
                          "Killed", "Steps 1", "Steps 2");
        }
        // The killed share is taken of decided duels, not of all of them: 5 killed among 2 won and
        // 4 lost gives 83.3%, however many were drawn.
        out << Format("  %-8s  %-8s  %6.1f%%  %6.1f%%  %6.1f%%  %6.1f%%  %7.2f  %7.2f\n",
                      GeneralName(result.Matchup.Side1).c_str(), GeneralName(result.Matchup.Side2).c_str(),
                      100.0 * result.WonShare(), 100.0 * result.DrawnShare(), 100.0 * result.LostShare(),
                      100.0 * result.KilledShare(), result.AverageDeployed1(), result.AverageDeployed2());
    }
}

// The strings written are fixed keys, so nothing needs escaping. The policy and the rule's duel
// count appear for an optimal run alone; a reader must take their absence as the computer's rule.
void WriteJson(std::ostream& out, const TBalanceRun& run)
{
    const bool optimal = run.Policy == TPolicy::Optimal;
    out << "{\n  \"duels_per_pair\": " << run.DuelsPerPair << ",\n  \"seed\": " << run.Seed << ",\n";
    if (optimal)
        out << "  \"policy\": \"optimal\",\n  \"rule_duels_per_pair\": " << run.RuleDuelsPerPair << ",\n";
    out << "  \"pairs\": [";
    for (std::size_t i = 0; i < run.Results.size(); ++i) {
        const TPairResult& r = run.Results[i];
        // The comma goes before each object except the first, so none trails after the last, and
        // an empty run still gives a valid empty array. The casts to long long match %lld on
        // platforms where std::int64_t is another type.
        out << (i == 0 ? "\n" : ",\n") << "    {\"group\": \"" << GroupKey(r.Matchup.Group) << "\", \"side1\": "
            << JsonGeneral(r.Matchup.Side1) << ", \"side2\": " << JsonGeneral(r.Matchup.Side2)
            << Format(", \"duels\": %lld, \"won\": %lld, \"drawn\": %lld, \"lost\": %lld, \"killed\": %lld",
                      static_cast<long long>(r.Duels), static_cast<long long>(r.Won), static_cast<long long>(r.Drawn),
                      static_cast<long long>(r.Lost), static_cast<long long>(r.Killed))
            << Format(", \"won_share\": %.6f, \"drawn_share\": %.6f, \"lost_share\": %.6f, \"killed_share\": %.6f",
                      r.WonShare(), r.DrawnShare(), r.LostShare(), r.KilledShare())
            << Format(", \"steps1\": %.4f, \"steps2\": %.4f", r.AverageDeployed1(), r.AverageDeployed2());
        // Points are added only when a rule result exists for this pair. Unlike the table, the
        // JSON leaves the fields out rather than showing 0.
        if (optimal && i < run.RuleResults.size())
            out << Format(", \"points\": %.6f, \"rule_points\": %.6f", r.Points(), run.RuleResults[i].Points());
        out << '}';
    }
    out << "\n  ]\n}\n";
}

// A time of zero gives a speed of 0 instead of a division by zero.
std::string SpeedLine(std::int64_t duels, double seconds)
{
    const double perSecond = seconds > 0.0 ? static_cast<double>(duels) / seconds : 0.0;
    return Format("Speed: %.0f duels per second (one core), %lld duels in %.2f s", perSecond,
                  static_cast<long long>(duels), seconds);
}
