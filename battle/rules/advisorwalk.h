#pragma once

// What the rules' draws can do, walked once through the duel's own code
// (DeployStep, DrawCard, CalcMeisuu) with every draw redirected to a
// TDrawWalker: the chances of each card, and of each way one deploy step can
// leave a side, by luck set and troops. The number card that ends a step
// then only shifts the card sum.

#include "battle/rules/advisorcells.h"
#include "battle/rules/drawwalker.h"

#include <array>
#include <cmath>
#include <memory>

namespace advisordetail {

// The number card drawn right after a special card, by value.
using TNumberDist = std::array<double, 10>;

// The chance of each number when all nine are equally likely, else 0.
inline double EvenNumberCard(const TNumberDist& dist)
{
    if (dist[0] != 0)
        return 0;
    for (std::size_t n = 2; n < dist.size(); ++n)
        if (std::abs(dist[n] - dist[1]) > 1e-15)
            return 0;
    return dist[1];
}

// CalcMeisuu's value by [luck set][card sum], once a number card is down.
using TMeisuuTable = std::array<std::array<std::int8_t, Sums>, LuckSets>;
TMeisuuTable WalkMeisuu();

inline int CardValue(TMask mask, int sum)
{
    static const TMeisuuTable table = WalkMeisuu();
    return table[mask][static_cast<std::size_t>(sum)];
}

enum TStepEnd : std::uint8_t { StepGoesOn, StepIkkiuchi, StepTensi };

// One way a step can leave a side, before its number card: luck set and
// troops after the step, how it ended, and (going on) which distribution the
// number card follows.
struct TOutcome {
    double Chance;
    TMask Mask;
    std::uint8_t Troops;
    TStepEnd End;
    std::uint8_t Dist;
};

// How a side's deployment ends: its value (0-9), its largest luck number
// after its own 一騎討 (10-19), or its 天子奉戴 (20).
constexpr int EndKinds = 21;
constexpr int TensiEnd = 20;
inline int IkkiuchiEnd(TMask mask) { return 10 + MaxLuck(mask); }

class TStepWatcher;

// What one step can do, by luck set, troops and ruler flag; filled as needed.
// One per thread (StepTable()), as the walk redirects that thread's draws.
class TStepTable {
public:
    TStepTable();
    ~TStepTable();
    TStepTable(const TStepTable&) = delete;
    TStepTable& operator=(const TStepTable&) = delete;

    const std::vector<TOutcome>& Outcomes(TMask mask, int troops, bool ruler)
    {
        std::vector<TOutcome>& entry =
            Cache[static_cast<std::size_t>((ruler ? LuckSets : 0) + static_cast<int>(mask)) * TroopCounts +
                  static_cast<std::size_t>(troops)];
        if (entry.empty())
            entry = Walk(mask, troops, ruler);
        return entry;
    }

    const TNumberDist& Dist(int index) const { return Dists[static_cast<std::size_t>(index)]; }

    // How a side's deployment ends (by EndKinds) when it makes its fifth step.
    const std::array<double, EndKinds>& LastStep(TMask mask, int sum, bool ruler);

private:
    // The ways one step left a side, summed before the number card: each
    // with its chance for every card sum it ends on (index 0 for a step
    // ended by 一騎討 or 天子奉戴).
    struct TAccumulator {
        TMask Mask;
        int Troops;
        TStepEnd End;
        TNumberDist Chance;
    };
    struct TLastStep {
        bool Known = false;
        std::array<double, EndKinds> Ends{};
    };

    std::vector<TOutcome> Walk(TMask mask, int troops, bool ruler);
    void Add(std::vector<TAccumulator>& found, const TDuelSide& after, const TNumberDist& numberCard) const;
    std::vector<TOutcome> Summed(const std::vector<TAccumulator>& found);
    std::uint8_t DistIndex(const TNumberDist& dist);

    TDrawWalker Walker;
    std::unique_ptr<TStepWatcher> Watcher;
    std::vector<std::vector<TOutcome>> Cache;
    std::vector<TNumberDist> Dists;
    std::vector<TLastStep> Last;
};

inline TStepTable& StepTable()
{
    thread_local TStepTable table;
    return table;
}

} // namespace advisordetail
