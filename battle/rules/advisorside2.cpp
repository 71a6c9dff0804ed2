/*
 * Works out by exact expected value whether side 2 gains by deploying again. DeployIsBest turns
 * the duel into a step count and a cell, and At recurses from there over the outcomes of each
 * further step until the side stops, duels or runs out of capacity. Results are arrays of 100
 * doubles, one slot per value and luck number of side 1, so one search answers for every opponent.
 * Ruler2 and Steps are set before At runs, and finished states stay in two maps.
 */
#include "battle/rules/advisorside2.h"

namespace advisordetail {

namespace {

// Deploying must beat stopping by more than this, so rounding left over from the long sums cannot
// turn a tie into a deployment.
constexpr double TieMargin = 1e-12;

// Value 7 with largest luck number 3 lands in slot 73; both arguments must be 0 to 9.
std::size_t Index(int meisuu1, int luck1) { return static_cast<std::size_t>(meisuu1 * 10 + luck1); }

} // namespace

bool TSide2Best::DeployIsBest(const TDuel& duel)
{
    const TDuelSide& s1 = duel.Side(1);
    const TDuelSide& s2 = duel.Side(2);
    const int troops = Capacity(std::clamp(s2.Heiryoku, 0, MaxHeiryoku), s2.Deployed);
    if (duel.AnyIkkiuchi() || duel.AnyWin() || s2.Deployed >= MaxDeploy || troops == 0)
        return false;
    Ruler2 = s2.General.Kunshu;
    // Fetched anew for each question because StepTable() is thread local.
    Steps = &StepTable();
    // Done here and not in At, which holds references into both maps while it recurses. Inserting
    // leaves such references valid, but clearing would not.
    if (Kept.size() >= MaxKept || SumTotals.size() >= MaxKept) {
        Kept.clear();
        SumTotals.clear();
    }
    const std::size_t k = Index(std::clamp(s1.Meisuu, 0, 9), MaxLuck(MaskOf(s1.BuunList)));
    const TChoices& here = At(s2.Deployed, Cell(MaskOf(s2.BuunList), troops, s2.CardSum % Sums));
    return here.Deploy[k] < Stop(std::clamp(s2.Meisuu, 0, 9))[k] - TieMargin;
}

// Side 1's points when side 2 stops at `value`.
const TSide2Best::TByOpponent& TSide2Best::Stop(int value)
{
    static const std::array<TByOpponent, 10> table = [] {
        std::array<TByOpponent, 10> t{};
        for (int v = 0; v < 10; ++v)
            for (int m1 = 0; m1 < 10; ++m1)
                for (int luck1 = 0; luck1 < 10; ++luck1)
                    t[static_cast<std::size_t>(v)][Index(m1, luck1)] = Compare(m1, v).Points();
        // Luck plays no part in this comparison, so Stop(6) holds the same points in slots 70 to
        // 79. The repetition lets it be compared slot by slot with the other tables.
        return t;
    }();
    return table[static_cast<std::size_t>(value)];
}

// Side 1's points when side 2's 一騎討 is fought on its largest luck number.
const TSide2Best::TByOpponent& TSide2Best::Ikkiuchi(int luck2)
{
    static const std::array<TByOpponent, 10> table = [] {
        std::array<TByOpponent, 10> t{};
        for (int l2 = 0; l2 < 10; ++l2)
            for (int m1 = 0; m1 < 10; ++m1)
                for (int luck1 = 0; luck1 < 10; ++luck1)
                    t[static_cast<std::size_t>(l2)][Index(m1, luck1)] = Compare(luck1, l2).Points();
        return t;
    }();
    return table[static_cast<std::size_t>(luck2)];
}

const TSide2Best::TChoices& TSide2Best::At(int steps, int cell)
{
    // The ruler flag is part of the key, so results for rulers and other generals can share the
    // map.
    const auto state = static_cast<std::uint64_t>(Ruler2) * (MaxDeploy + 1) + static_cast<std::uint64_t>(steps);
    const std::uint64_t key = state * Cells + static_cast<std::uint64_t>(cell);
    if (const auto it = Kept.find(key); it != Kept.end())
        return it->second;
    TChoices choices{};
    for (const TOutcome& o : Steps->Outcomes(CellMask(cell), CellTroops(cell), Ruler2)) {
        if (o.End == StepTensi)
            continue; // side 1 loses: no points
        if (o.End == StepIkkiuchi) {
            AddTimes100(choices.Deploy.data(), Ikkiuchi(MaxLuck(o.Mask)).data(), o.Chance);
            continue;
        }
        const TNumberDist dist = Steps->Dist(o.Dist);
        const int capacity = Capacity(o.Troops, steps + 1);
        if (const double q = EvenNumberCard(dist); q > 0 && capacity > 0) {
            // Each number 1-9 equally likely: every other card sum alike, so
            // the sum over all ten less this one's own.
            const TByOpponent& all = SumOverCardSums(steps + 1, o.Mask, capacity);
            const TByOpponent& own = At(steps + 1, Cell(o.Mask, capacity, CellSum(cell))).Best;
            // q is the chance of one number, so it multiplies the plain sum of nine states, not
            // their average. From card sum 4, the numbers 1 to 9 reach 5 to 9 and 0 to 3, which is
            // all but 4.
            for (std::size_t k = 0; k < choices.Deploy.size(); ++k)
                choices.Deploy[k] += o.Chance * q * (all[k] - own[k]);
            continue;
        }
        for (int n = 1; n <= 9; ++n) {
            const double q = dist[static_cast<std::size_t>(n)];
            if (q == 0)
                continue;
            const int sum = (CellSum(cell) + n) % Sums;
            const TByOpponent& after =
                capacity == 0 ? Stop(CardValue(o.Mask, sum)) : At(steps + 1, Cell(o.Mask, capacity, sum)).Best;
            AddTimes100(choices.Deploy.data(), after.data(), o.Chance * q);
        }
    }
    const TByOpponent& stop = Stop(CardValue(CellMask(cell), CellSum(cell)));
    // The minimum is taken slot by slot because side 2 knows which opponent it faces and may stop
    // against one yet deploy against another.
    for (std::size_t k = 0; k < choices.Best.size(); ++k)
        choices.Best[k] = std::min(stop[k], choices.Deploy[k]);
    return Kept.emplace(key, choices).first->second;
}

const TSide2Best::TByOpponent& TSide2Best::SumOverCardSums(int steps, TMask mask, int troops)
{
    const auto state = static_cast<std::uint64_t>(Ruler2) * (MaxDeploy + 1) + static_cast<std::uint64_t>(steps);
    const std::uint64_t key = state * Groups + static_cast<std::uint64_t>(Group(mask, troops));
    if (const auto it = SumTotals.find(key); it != SumTotals.end())
        return it->second;
    TByOpponent all{};
    for (int sum = 0; sum < Sums; ++sum)
        AddTimes100(all.data(), At(steps, Cell(mask, troops, sum)).Best.data(), 1.0);
    return SumTotals.emplace(key, all).first->second;
}

} // namespace advisordetail
