#pragma once

// Side 2's whole deployment, followed forwards by its policy for each value
// side 1 may have stopped at: what 出陣 brings side 1 from any state.

#include "battle/rules/advisorwalk.h"

#include <unordered_map>

namespace advisordetail {

class TOpponentTable {
public:
    // Bound to a duel's side 2 and its policy; true when either differs
    // from the last duel bound, so that work built on the table is stale.
    bool Bind(const TDuel& duel);

    // 出陣 with side 1 holding `mask` and value `meisuu`, its deployment
    // ended as `end`.
    TDuelChances Sortie(TMask mask, int meisuu, TStepEnd end) const
    {
        if (end == StepTensi)
            return {1, 0, 0};
        if (end == StepIkkiuchi) // side 2 makes no step; the largest luck numbers decide
            return Compare(MaxLuck(mask), MaxLuck(Start.Mask));
        return SortieBy[static_cast<std::size_t>(meisuu)][static_cast<std::size_t>(MaxLuck(mask))];
    }

private:
    using TPerValue = std::array<double, 10>; // one entry per value side 1 stopped at
    using TSortieTable = std::array<std::array<TDuelChances, 10>, 10>; // [value][largest luck number]

    // Side 2's states grouped by luck set and troops: one row of side 1's
    // ten values per card sum, and which rows are in use.
    struct TSumBlock {
        std::uint32_t Rows = 0;
        std::array<TPerValue, Sums> Mass{};
    };
    using TGroupMap = TCellMap<TSumBlock, Groups * MaxNumberDists>;

    // What the table depends on.
    struct TStart {
        TDuelGeneral General;
        TMask Mask = 0;
        int Troops = 0;
        int Deployed = 0;
        int Count = 0;
        int Sum = 0;
        int Meisuu = 0;
        std::uint64_t PolicyId = 0;

        bool operator==(const TStart&) const = default;
        std::uint64_t Key() const;
    };

    void FollowSide2();
    void AskByValues();
    void Walk();
    // Always inlined: they run in the walk's innermost loops, where separate
    // calls made the advice a fifth slower. Only its own source file calls
    // them.
    [[gnu::always_inline]] inline void StepFrom(int deployed, int group, const TSumBlock& block);
    [[gnu::always_inline]] inline void DrawNumberCard(int steps, int key, const TSumBlock& block);
    // `mass` (times `scale`) arrives at card sum `sum`: it stops there or,
    // as the policy says, goes on into `onward`.
    [[gnu::always_inline]] inline void Land(int steps, int group, int sum, const double* mass, double scale,
                                            TSumBlock* onward);
    [[gnu::always_inline]] inline const double* WantRow(int steps, int group, int sum, int value);
    // SortieBy for side 1's largest luck numbers from `fromLuck` to `toLuck`.
    void SortieFromEnds(int fromLuck, int toLuck);

    TStepTable* Steps = nullptr; // this thread's, while a walk runs
    bool Bound = false;
    TStart Start;
    const TDuelPolicy* Policy = nullptr;
    bool ValuesAlone = false; // the policy decides on the two values alone
    TDuel Asked; // the position the policy is asked about

    TSortieTable SortieBy{};
    static constexpr std::size_t MaxSeen = 1 << 12;
    std::unordered_map<std::uint64_t, std::pair<TStart, TSortieTable>> Seen;

    std::array<TPerValue, EndKinds> Ends{}; // [end][side 1's value]
    std::array<TPerValue, 10> WantByValue{}; // [side 2's value][side 1's]
    std::array<TCellMap<TPerValue, Cells>, MaxDeploy + 1> WantByCell; // by steps, for other policies
    // Side 2's states step by step; kept so that their memory is reused.
    TGroupMap Current;
    TGroupMap Next;
    TGroupMap AfterStep;
};

} // namespace advisordetail
