#pragma once

// The small shared vocabulary of the duel advisor: a side's state as a cell
// (luck set, usable troops, card sum's last digit), maps keyed by cells, and
// sums of chances.

#include "battle/rules/advisor.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace advisordetail {

constexpr int MinLevel = 1;
constexpr int MaxLevel = 6;
constexpr int LuckSets = 512; // subsets of 1..9, bit v-1 for number v
constexpr int TroopCounts = MaxHeiryoku + 1;
constexpr int Sums = 10;
constexpr int Cells = LuckSets * TroopCounts * Sums;
constexpr int MaxNumberDists = 2;
constexpr int Groups = LuckSets * TroopCounts; // a cell without its card sum

using TMask = std::uint32_t;

inline TMask MaskOf(const TBuunList& list)
{
    TMask mask = 0;
    for (int i = 0; i < list.Count(); ++i)
        mask |= 1u << (list[i] - 1);
    return mask;
}

inline int MaxLuck(TMask mask) { return std::bit_width(mask); }

// Luck numbers in rising order: their order on the board changes nothing,
// since 討伐 and 逆賊 take one at an evenly drawn place.
inline void SetLuck(TBuunList& list, TMask mask)
{
    list.Clear();
    for (int v = 1; v <= 9; ++v)
        if ((mask >> (v - 1)) & 1u)
            list.Append(v);
}

// Troops beyond the steps still allowed change nothing: a side with more
// troops than steps left is kept as one with exactly as many.
inline int Capacity(int troops, int steps) { return std::clamp(std::min(troops, MaxDeploy - steps), 0, MaxHeiryoku); }

inline int Cell(TMask mask, int troops, int sum)
{
    return (static_cast<int>(mask) * TroopCounts + troops) * Sums + sum;
}
inline TMask CellMask(int cell) { return static_cast<TMask>(cell / (TroopCounts * Sums)); }
inline int CellTroops(int cell) { return cell / Sums % TroopCounts; }
inline int CellSum(int cell) { return cell % Sums; }

inline int Group(TMask mask, int troops) { return static_cast<int>(mask) * TroopCounts + troops; }
inline TMask GroupMask(int group) { return static_cast<TMask>(group / TroopCounts); }
inline int GroupTroops(int group) { return group % TroopCounts; }

inline TDuelChances Compare(int m1, int m2)
{
    if (m1 > m2)
        return {1, 0, 0};
    if (m1 < m2)
        return {0, 0, 1};
    return {0, 1, 0};
}

inline void AddScaled(TDuelChances& into, const TDuelChances& c, double p)
{
    into.Win += c.Win * p;
    into.Draw += c.Draw * p;
    into.Loss += c.Loss * p;
}

// Blends two plans: `p` of the first, the rest of the second. A sure choice
// gives that plan exactly.
inline TDuelChances Blend(const TDuelChances& first, const TDuelChances& second, double p)
{
    if (p >= 1)
        return first;
    if (p <= 0)
        return second;
    TDuelChances c;
    AddScaled(c, first, p);
    AddScaled(c, second, 1 - p);
    return c;
}

// into[m] += p * from[m] for each of side 1's ten values.
inline void AddTimes(double* __restrict into, const double* __restrict from, double p)
{
    for (std::size_t m = 0; m < 10; ++m)
        into[m] += p * from[m];
}

inline void AddTimes100(double* __restrict into, const double* __restrict from, double p)
{
    for (std::size_t k = 0; k < 100; ++k)
        into[k] += p * from[k];
}

// Cells (or groups) of one step count, each with a value; clearing costs
// only what was used.
template <typename V, int Keys_ = Cells * MaxNumberDists>
class TCellMap {
public:
    void Clear()
    {
        for (const int cell : Keys)
            Slot[static_cast<std::size_t>(cell)] = -1;
        Keys.clear();
        Values.clear();
    }
    int Find(int cell) const { return Slot.empty() ? -1 : Slot[static_cast<std::size_t>(cell)]; }
    V& operator[](int cell)
    {
        if (Slot.empty())
            Slot.assign(static_cast<std::size_t>(Keys_), -1);
        int& slot = Slot[static_cast<std::size_t>(cell)];
        if (slot < 0) {
            slot = static_cast<int>(Keys.size());
            Keys.push_back(cell);
            Values.emplace_back();
        }
        return Values[static_cast<std::size_t>(slot)];
    }
    std::size_t Size() const { return Keys.size(); }
    int Key(std::size_t i) const { return Keys[i]; }
    V& Value(std::size_t i) { return Values[i]; }
    const V& Value(std::size_t i) const { return Values[i]; }

private:
    std::vector<int> Slot;
    std::vector<int> Keys;
    std::vector<V> Values;
};

} // namespace advisordetail
