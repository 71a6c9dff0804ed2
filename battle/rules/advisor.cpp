#include "battle/rules/advisor.h"

#include "battle/rules/cardkind.h"
#include "battle/rules/computer.h"
#include "battle/rules/drawwalker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>

// The chances come from the duel's own code: DeployStep, DrawCard, CalcMeisuu
// and WantMoreCards run with every draw redirected to a TDrawWalker, which
// walks through all their outcomes. What one step can do to a side (luck
// numbers, troops, single combat, 天子奉戴) is walked once per luck set and
// troop count; the number card that ends the step then shifts the card sum.
// Side 2's deployment is followed forwards for every value side 1 may stop
// at, side 1's choices backwards from its last possible step.

namespace {

// Two plans compare by points; a tie goes to 出陣.
constexpr double TieMargin = 1e-12;

constexpr int MinLevel = 1;
constexpr int MaxLevel = 6;
constexpr int LuckSets = 512; // subsets of 1..9, bit v-1 for number v
constexpr int TroopCounts = MaxHeiryoku + 1;
constexpr int Sums = 10;
constexpr int Cells = LuckSets * TroopCounts * Sums;
constexpr int MaxNumberDists = 2;

using TMask = std::uint32_t;

TMask MaskOf(const TBuunList& list)
{
    TMask mask = 0;
    for (int i = 0; i < list.Count(); ++i)
        mask |= 1u << (list[i] - 1);
    return mask;
}

int MaxLuck(TMask mask) { return std::bit_width(mask); }

// Luck numbers in rising order: their order on the board changes nothing,
// since 討伐 and 逆賊 take one at an evenly drawn place.
void SetLuck(TBuunList& list, TMask mask)
{
    list.Clear();
    for (int v = 1; v <= 9; ++v)
        if ((mask >> (v - 1)) & 1u)
            list.Append(v);
}

// Troops beyond the steps still allowed change nothing: a side with more
// troops than steps left is kept as one with exactly as many.
int Capacity(int troops, int steps) { return std::clamp(std::min(troops, MaxDeploy - steps), 0, MaxHeiryoku); }

int Cell(TMask mask, int troops, int sum) { return (static_cast<int>(mask) * TroopCounts + troops) * Sums + sum; }
TMask CellMask(int cell) { return static_cast<TMask>(cell / (TroopCounts * Sums)); }
int CellTroops(int cell) { return cell / Sums % TroopCounts; }
int CellSum(int cell) { return cell % Sums; }

TDuelChances Compare(int m1, int m2)
{
    if (m1 > m2)
        return {1, 0, 0};
    if (m1 < m2)
        return {0, 0, 1};
    return {0, 1, 0};
}

void AddScaled(TDuelChances& into, const TDuelChances& c, double p)
{
    into.Win += c.Win * p;
    into.Draw += c.Draw * p;
    into.Loss += c.Loss * p;
}

// ---- The rules' draws, walked once.

struct TCardChance {
    int Kind;
    double Chance;
    std::vector<int> Draws; // one sequence of draws that gives the kind
};

std::vector<TCardChance> WalkCardDraw(bool numberOnly, bool ruler)
{
    TDrawWalker walker;
    TRandomRedirect redirect(walker);
    std::vector<TCardChance> kinds;
    walker.ForEachPath(1.0, {}, [&] {
        const int kind = DrawCard(numberOnly, ruler);
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const TCardChance& c) { return c.Kind == kind; });
        if (it == kinds.end())
            kinds.push_back({kind, walker.Probability(), walker.Draws()});
        else
            it->Chance += walker.Probability();
    });
    return kinds;
}

const std::vector<TCardChance>& CardChances(bool ruler)
{
    static const std::vector<TCardChance> general = WalkCardDraw(false, false);
    static const std::vector<TCardChance> kunshu = WalkCardDraw(false, true);
    return ruler ? kunshu : general;
}

// The number card drawn right after a special card, by value.
using TNumberDist = std::array<double, 10>;

TNumberDist WalkNumberCard(bool ruler)
{
    TNumberDist dist{};
    for (const TCardChance& c : WalkCardDraw(true, ruler)) {
        // The step stands one fixed draw for this card; it must be its only one.
        if (!IsNumberCard(c.Kind) || c.Draws.size() != 1)
            throw std::logic_error("a number card is one draw");
        dist[static_cast<std::size_t>(c.Kind)] += c.Chance;
    }
    return dist;
}

const TNumberDist& NumberCardChances(bool ruler)
{
    static const TNumberDist general = WalkNumberCard(false);
    static const TNumberDist kunshu = WalkNumberCard(true);
    return ruler ? kunshu : general;
}

// Chance that side 2's WantMoreCards says yes, by [level][ruler][own][opponent].
using TWantTable = std::array<std::array<std::array<std::array<double, 10>, 10>, 2>, MaxLevel + 1>;

TWantTable WalkWantMore()
{
    TWantTable table{};
    TDrawWalker walker;
    TRandomRedirect redirect(walker);
    for (int level = MinLevel; level <= MaxLevel; ++level)
        for (int ruler = 0; ruler < 2; ++ruler)
            for (int own = 0; own < 10; ++own)
                for (int opp = 0; opp < 10; ++opp) {
                    double yes = 0;
                    walker.ForEachPath(1.0, {}, [&] {
                        if (WantMoreCards(own, opp, level, ruler != 0, false))
                            yes += walker.Probability();
                    });
                    table[static_cast<std::size_t>(level)][static_cast<std::size_t>(ruler)]
                         [static_cast<std::size_t>(own)][static_cast<std::size_t>(opp)] = yes;
                }
    return table;
}

const TWantTable& WantMoreTable()
{
    static const TWantTable table = WalkWantMore();
    return table;
}

// CalcMeisuu's value by [luck set][card sum], once a number card is down.
using TMeisuuTable = std::array<std::array<std::int8_t, Sums>, LuckSets>;

TMeisuuTable WalkMeisuu()
{
    TMeisuuTable table{};
    TDuel duel;
    for (TMask mask = 1; mask < LuckSets; ++mask)
        for (int sum = 0; sum < Sums; ++sum) {
            TDuelSide& side = duel.Side(1);
            SetLuck(side.BuunList, mask);
            side.CardCount = 1;
            side.CardSum = sum;
            duel.CalcMeisuu(1);
            table[mask][static_cast<std::size_t>(sum)] = static_cast<std::int8_t>(side.Meisuu);
        }
    return table;
}

int CardValue(TMask mask, int sum)
{
    static const TMeisuuTable table = WalkMeisuu();
    return table[mask][static_cast<std::size_t>(sum)];
}

// Tells the walker when a drawn 天命 or 勅命 starts adding luck numbers, and
// that the draw after a special card's effect is its number card (the
// status is shown between the two).
class TStepWatcher final : public TDuelDisplay {
public:
    TDrawWalker* Walker = nullptr;
    TDuel* Duel = nullptr;
    bool SpecialShown = false;

    void ShowCard(int kind, int side) override
    {
        if (kind == CardTenmei || kind == CardChokumei)
            Walker->LuckGain = &Duel->Side(side).BuunList;
        if (kind >= CardTenmei && kind <= CardKakei)
            SpecialShown = true;
    }
    void ShowStatus() override
    {
        Walker->LuckGain = nullptr;
        if (SpecialShown)
            Walker->FixNext = true;
        SpecialShown = false;
    }
};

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

// What one step can do, by luck set, troops and ruler flag; filled as needed.
// One per thread, as the walk redirects that thread's draws.
class TStepTable {
public:
    TStepTable()
    {
        Watcher.Walker = &Walker;
        Cache.resize(2 * LuckSets * TroopCounts);
    }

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

    // How a side's deployment ends when it makes its fifth step.
    const std::array<double, 21>& LastStep(TMask mask, int sum, bool ruler)
    {
        if (Last.empty())
            Last.resize(2 * LuckSets * Sums);
        TLastStep& entry = Last[static_cast<std::size_t>(((ruler ? LuckSets : 0) + static_cast<int>(mask)) * Sums + sum)];
        if (!entry.Known) {
            entry.Known = true;
            for (const TOutcome& o : Outcomes(mask, 1, ruler)) {
                if (o.End != StepGoesOn) {
                    entry.Ends[o.End == StepTensi ? 20 : static_cast<std::size_t>(10 + MaxLuck(o.Mask))] += o.Chance;
                    continue;
                }
                const TNumberDist& dist = Dist(o.Dist);
                for (int n = 1; n <= 9; ++n)
                    entry.Ends[static_cast<std::size_t>(CardValue(o.Mask, (sum + n) % Sums))] +=
                        o.Chance * dist[static_cast<std::size_t>(n)];
            }
        }
        return entry.Ends;
    }

private:
    struct TAccumulator {
        TMask Mask;
        int Troops;
        TStepEnd End;
        TNumberDist Chance;
    };

    std::vector<TOutcome> Walk(TMask mask, int troops, bool ruler)
    {
        TRandomRedirect redirect(Walker);
        TDuel base;
        TDuelSide& side = base.Side(1);
        side.General = TDuelGeneral(MinLevel, ruler);
        SetLuck(side.BuunList, mask);
        side.Heiryoku = troops;
        side.CardCount = 1;
        side.CardSum = 0;
        SetLuck(base.Side(2).BuunList, 1);
        const TNumberDist& numberCard = NumberCardChances(ruler);

        std::vector<TAccumulator> found;
        for (const TCardChance& card : CardChances(ruler)) {
            Walker.ForEachPath(card.Chance, card.Draws, [&] {
                TDuel duel = base;
                duel.SetDisplay(&Watcher);
                Watcher.Duel = &duel;
                Watcher.SpecialShown = false;
                duel.DeployStep(1);
                const TDuelSide& after = duel.Side(1);
                const TStepEnd end = after.Win ? StepTensi : after.Ikkiuchi ? StepIkkiuchi : StepGoesOn;
                const TMask newMask = MaskOf(after.BuunList);
                auto it = std::find_if(found.begin(), found.end(), [&](const TAccumulator& a) {
                    return a.Mask == newMask && a.Troops == after.Heiryoku && a.End == end;
                });
                if (it == found.end())
                    it = found.insert(found.end(), TAccumulator{newMask, after.Heiryoku, end, {}});
                const double p = Walker.Probability();
                if (end != StepGoesOn)
                    it->Chance[0] += p;
                else if (Walker.UsedFixed)
                    for (int n = 1; n <= 9; ++n)
                        it->Chance[static_cast<std::size_t>(n)] += p * numberCard[static_cast<std::size_t>(n)];
                else
                    it->Chance[static_cast<std::size_t>(after.CardSum % Sums)] += p;
            });
        }

        std::vector<TOutcome> outcomes;
        for (const TAccumulator& a : found) {
            double total = 0;
            for (const double p : a.Chance)
                total += p;
            if (total <= 0)
                continue;
            std::uint8_t dist = 0;
            if (a.End == StepGoesOn) {
                TNumberDist normal{};
                for (std::size_t n = 0; n < normal.size(); ++n)
                    normal[n] = a.Chance[n] / total;
                dist = DistIndex(normal);
            }
            outcomes.push_back({total, a.Mask, static_cast<std::uint8_t>(a.Troops), a.End, dist});
        }
        return outcomes;
    }

    std::uint8_t DistIndex(const TNumberDist& dist)
    {
        for (std::size_t i = 0; i < Dists.size(); ++i) {
            bool same = true;
            for (std::size_t n = 0; n < dist.size(); ++n)
                same = same && std::abs(Dists[i][n] - dist[n]) < 1e-15;
            if (same)
                return static_cast<std::uint8_t>(i);
        }
        if (Dists.size() == MaxNumberDists)
            throw std::logic_error("too many number card distributions");
        Dists.push_back(dist);
        return static_cast<std::uint8_t>(Dists.size() - 1);
    }

    struct TLastStep {
        bool Known = false;
        std::array<double, 21> Ends{};
    };

    TDrawWalker Walker;
    TStepWatcher Watcher;
    std::vector<std::vector<TOutcome>> Cache;
    std::vector<TNumberDist> Dists;
    std::vector<TLastStep> Last;
};

TStepTable& StepTable()
{
    thread_local TStepTable table;
    return table;
}

// Cells (luck set, troops, card sum) of one step count, each with a value.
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

// Side 2's states grouped by luck set and troops: one row of side 1's ten
// values per card sum, and which rows are in use.
struct TSumBlock {
    std::uint32_t Rows = 0;
    std::array<std::array<double, 10>, Sums> Mass{};
};

constexpr int Groups = LuckSets * TroopCounts;
inline int Group(TMask mask, int troops) { return static_cast<int>(mask) * TroopCounts + troops; }
inline TMask GroupMask(int group) { return static_cast<TMask>(group / TroopCounts); }
inline int GroupTroops(int group) { return group % TroopCounts; }

// How side 2's deployment ends: its value (0-9), its largest luck number
// after its own 一騎討 (10-19), or its 天子奉戴 (20).
constexpr int EndKinds = 21;
using TPerValue = std::array<double, 10>; // one entry per value side 1 stopped at
using TGroupMap = TCellMap<TSumBlock, Groups * MaxNumberDists>;

struct TSide1State {
    TDuelChances Sortie;
    TDuelChances Deploy;
    TDuelChances Best;
    bool DeployIsBest = false;
};

} // namespace

struct TDuelAdvisor::TImpl {
    // What the advice depends on besides side 1's own state.
    bool Ruler1 = false;
    TDuelGeneral General2;
    TMask Mask2 = 0;
    int Troops2 = 0;
    int Deployed2 = 0;
    int Count2 = 0;
    int Sum2 = 0;
    int Meisuu2 = 0;
    bool Bound = false;

    std::array<std::array<TDuelChances, 10>, 10> SortieBy{}; // [value][largest luck number]
    static constexpr std::size_t MaxSide2Seen = 1024;
    std::unordered_map<std::uint64_t, std::array<std::array<TDuelChances, 10>, 10>> Side2Seen;

    // Side 1's states that may still deploy, by steps made; the root first.
    int RootSteps = -1;
    int RootMeisuu = 0;
    int Fate = -1; // -1: the best choice; else deploy while the value is below it
    std::array<TCellMap<TSide1State, Cells>, MaxDeploy + 1> Levels;
    std::array<TCellMap<TDuelChances>, MaxDeploy + 1> AfterCard; // by luck set, troops, sum, distribution
    std::array<TCellMap<TDuelChances, Groups * MaxNumberDists>, MaxDeploy + 1> GroupTotals;
    TCellMap<std::uint32_t, Groups * MaxNumberDists> Reach; // card sums a group is reached from
    // Side 2's states step by step; kept so that their memory is reused.
    TGroupMap Side2Current;
    TGroupMap Side2Next;
    TGroupMap Side2AfterStep;

    // Bound to a duel: a new opponent (or a new duel) starts afresh.
    void Bind(const TDuel& duel)
    {
        const TDuelSide& s1 = duel.Side(1);
        const TDuelSide& s2 = duel.Side(2);
        const TMask mask2 = MaskOf(s2.BuunList);
        const int troops2 = std::clamp(s2.Heiryoku, 0, MaxHeiryoku);
        const bool same = Bound && Ruler1 == s1.General.Kunshu && General2.Shouki == s2.General.Shouki &&
                          General2.Kunshu == s2.General.Kunshu && Mask2 == mask2 && Troops2 == troops2 &&
                          Deployed2 == s2.Deployed && Count2 == s2.CardCount && Sum2 == s2.CardSum % Sums &&
                          Meisuu2 == s2.Meisuu;
        if (same)
            return;
        Bound = true;
        Ruler1 = s1.General.Kunshu;
        General2 = s2.General;
        Mask2 = mask2;
        Troops2 = troops2;
        Deployed2 = s2.Deployed;
        Count2 = s2.CardCount;
        Sum2 = s2.CardSum % Sums;
        Meisuu2 = s2.Meisuu;
        RootSteps = -1;
        // The same opponent start comes back often (few luck sets at low
        // levels): keep what side 2's deployment came to for each.
        const std::uint64_t key = static_cast<std::uint64_t>(Mask2) | static_cast<std::uint64_t>(Troops2) << 9 |
                                  static_cast<std::uint64_t>(std::clamp(Deployed2, 0, 7)) << 12 |
                                  static_cast<std::uint64_t>(std::clamp(Count2, 0, 7)) << 15 |
                                  static_cast<std::uint64_t>(Sum2) << 18 |
                                  static_cast<std::uint64_t>(std::clamp(Meisuu2, 0, 15)) << 22 |
                                  static_cast<std::uint64_t>(std::clamp(General2.Shouki, 0, 15)) << 26 |
                                  static_cast<std::uint64_t>(General2.Kunshu) << 30;
        if (const auto it = Side2Seen.find(key); it != Side2Seen.end()) {
            SortieBy = it->second;
            return;
        }
        FollowSide2();
        if (Side2Seen.size() >= MaxSide2Seen)
            Side2Seen.clear();
        Side2Seen.emplace(key, SortieBy);
    }

    // Side 2's whole deployment, for each value side 1 may have stopped at.
    void FollowSide2()
    {
        // Ends by [end][side 1's value], so that the inner loops run along
        // side 1's values; states grouped by luck set and troops, each group
        // holding its ten card sums.
        std::array<TPerValue, EndKinds> ends{};
        TStepTable& steps = StepTable();
        const auto& want = WantMoreTable()[static_cast<std::size_t>(std::clamp(General2.Shouki, MinLevel, MaxLevel))]
                                          [General2.Kunshu ? 1 : 0];
        if (Deployed2 >= MaxDeploy || Troops2 <= 0) {
            ends[static_cast<std::size_t>(Meisuu2)].fill(1.0);
        } else {
            TGroupMap& current = Side2Current;
            TGroupMap& next = Side2Next;
            TGroupMap& afterStep = Side2AfterStep;
            current.Clear();
            next.Clear();
            {
                TSumBlock& start = current[Group(Mask2, Capacity(Troops2, Deployed2))];
                start.Rows = 1u << Sum2;
                start.Mass[static_cast<std::size_t>(Sum2)].fill(1.0);
            }
            for (int deployed = Deployed2; current.Size() > 0; ++deployed) {
                afterStep.Clear();
                next.Clear();
                for (std::size_t i = 0; i < current.Size(); ++i) {
                    const int group = current.Key(i);
                    const TMask mask = GroupMask(group);
                    const TSumBlock& block = current.Value(i);
                    if (deployed + 1 == MaxDeploy) {
                        for (int sum = 0; sum < Sums; ++sum) {
                            if (!((block.Rows >> sum) & 1u))
                                continue;
                            const double* mass = block.Mass[static_cast<std::size_t>(sum)].data();
                            const auto& last = steps.LastStep(mask, sum, General2.Kunshu);
                            for (std::size_t end = 0; end < EndKinds; ++end)
                                if (const double p = last[end]; p != 0)
                                    AddTimes(ends[end].data(), mass, p);
                        }
                        continue;
                    }
                    double total[10] = {};
                    for (int sum = 0; sum < Sums; ++sum)
                        if ((block.Rows >> sum) & 1u)
                            AddTimes(total, block.Mass[static_cast<std::size_t>(sum)].data(), 1.0);
                    for (const TOutcome& o : steps.Outcomes(mask, GroupTroops(group), General2.Kunshu)) {
                        if (o.End != StepGoesOn) {
                            const int end = o.End == StepTensi ? 20 : 10 + MaxLuck(o.Mask);
                            AddTimes(ends[static_cast<std::size_t>(end)].data(), total, o.Chance);
                            continue;
                        }
                        TSumBlock& into =
                            afterStep[Group(o.Mask, Capacity(o.Troops, deployed + 1)) + o.Dist * Groups];
                        into.Rows |= block.Rows;
                        AddTimes100(into.Mass[0].data(), block.Mass[0].data(), o.Chance);
                    }
                }
                for (std::size_t i = 0; i < afterStep.Size(); ++i) {
                    const int key = afterStep.Key(i);
                    const int group = key % Groups;
                    const TNumberDist& dist = steps.Dist(key / Groups);
                    const TSumBlock& block = afterStep.Value(i);
                    const TMask mask = GroupMask(group);
                    const int troops = GroupTroops(group);
                    TSumBlock* onward = troops > 0 ? &next[group] : nullptr;
                    if (const double q = EvenNumberCard(dist); q > 0) {
                        // Each number 1-9 equally likely: every sum is reached
                        // from all the others, each with chance q.
                        double total[10] = {};
                        for (int sum = 0; sum < Sums; ++sum)
                            if ((block.Rows >> sum) & 1u)
                                AddTimes(total, block.Mass[static_cast<std::size_t>(sum)].data(), 1.0);
                        for (int sum = 0; sum < Sums; ++sum) {
                            if ((block.Rows & ~(1u << sum)) == 0)
                                continue;
                            const double* own = block.Mass[static_cast<std::size_t>(sum)].data();
                            double mass[10];
                            for (std::size_t m = 0; m < 10; ++m)
                                mass[m] = q * (total[m] - own[m]);
                            const int value = CardValue(mask, sum);
                            double* __restrict stop = ends[static_cast<std::size_t>(value)].data();
                            if (!onward) {
                                AddTimes(stop, mass, 1.0);
                                continue;
                            }
                            onward->Rows |= 1u << sum;
                            const double* w = want[static_cast<std::size_t>(value)].data();
                            double* __restrict more = onward->Mass[static_cast<std::size_t>(sum)].data();
                            for (std::size_t m = 0; m < 10; ++m) {
                                const double goOn = mass[m] * w[m];
                                more[m] += goOn;
                                stop[m] += mass[m] - goOn;
                            }
                        }
                        continue;
                    }
                    for (int sum = 0; sum < Sums; ++sum) {
                        if (!((block.Rows >> sum) & 1u))
                            continue;
                        const double* mass = block.Mass[static_cast<std::size_t>(sum)].data();
                        for (int n = 1; n <= 9; ++n) {
                            const double q = dist[static_cast<std::size_t>(n)];
                            if (q == 0)
                                continue;
                            const int newSum = (sum + n) % Sums;
                            const int value = CardValue(mask, newSum);
                            double* __restrict stop = ends[static_cast<std::size_t>(value)].data();
                            if (!onward) {
                                AddTimes(stop, mass, q);
                                continue;
                            }
                            onward->Rows |= 1u << newSum;
                            const double* w = want[static_cast<std::size_t>(value)].data();
                            double* __restrict more = onward->Mass[static_cast<std::size_t>(newSum)].data();
                            for (std::size_t m = 0; m < 10; ++m) {
                                const double p = q * mass[m];
                                const double goOn = p * w[m];
                                more[m] += goOn;
                                stop[m] += p - goOn;
                            }
                        }
                    }
                }
                std::swap(current, next);
            }
        }

        for (int m1 = 0; m1 < 10; ++m1)
            for (int luck1 = 0; luck1 < 10; ++luck1) {
                TDuelChances c;
                for (int end = 0; end < EndKinds; ++end) {
                    const double p = ends[static_cast<std::size_t>(end)][static_cast<std::size_t>(m1)];
                    if (p == 0)
                        continue;
                    if (end == 20)
                        c.Loss += p;
                    else
                        AddScaled(c, Compare(end < 10 ? m1 : luck1, end % 10), p);
                }
                SortieBy[static_cast<std::size_t>(m1)][static_cast<std::size_t>(luck1)] = c;
            }
    }

    // 出陣 with side 1 holding `mask` and value `meisuu`.
    TDuelChances Sortie(TMask mask, int meisuu, TStepEnd end) const
    {
        if (end == StepTensi)
            return {1, 0, 0};
        if (end == StepIkkiuchi) // side 2 makes no step; the largest luck numbers decide
            return Compare(MaxLuck(mask), MaxLuck(Mask2));
        return SortieBy[static_cast<std::size_t>(meisuu)][static_cast<std::size_t>(MaxLuck(mask))];
    }

    bool ChooseDeploy(int meisuu, const TDuelChances& sortie, const TDuelChances& deploy) const
    {
        if (Fate >= 0)
            return meisuu < Fate;
        return deploy.Points() > sortie.Points() + TieMargin;
    }

    static bool MayDeploy(int steps, int troops) { return steps < MaxDeploy && troops > 0; }

    // Side 1's choices from `root` (steps made, troops, luck set, card sum),
    // worked backwards from the last step it could make.
    void Solve(TMask mask, int troops, int steps, int sum, int meisuu, int fate)
    {
        TStepTable& table = StepTable();
        Fate = fate;
        RootSteps = steps;
        RootMeisuu = meisuu;
        for (auto& level : Levels)
            level.Clear();
        for (auto& level : AfterCard)
            level.Clear();
        for (auto& level : GroupTotals)
            level.Clear();
        const int root = Cell(mask, Capacity(troops, steps), sum);
        Levels[static_cast<std::size_t>(steps)][root];
        for (int d = steps; d + 1 < MaxDeploy; ++d) {
            auto& level = Levels[static_cast<std::size_t>(d)];
            auto& next = Levels[static_cast<std::size_t>(d + 1)];
            Reach.Clear();
            for (std::size_t i = 0; i < level.Size(); ++i) {
                const int cell = level.Key(i);
                for (const TOutcome& o : table.Outcomes(CellMask(cell), CellTroops(cell), Ruler1)) {
                    const int capacity = Capacity(o.Troops, d + 1);
                    if (o.End != StepGoesOn || capacity == 0)
                        continue;
                    Reach[Group(o.Mask, capacity) + o.Dist * Groups] |= 1u << CellSum(cell);
                }
            }
            for (std::size_t i = 0; i < Reach.Size(); ++i) {
                const int key = Reach.Key(i);
                const int group = key % Groups;
                const TNumberDist& dist = table.Dist(key / Groups);
                const std::uint32_t from = Reach.Value(i);
                constexpr std::uint32_t allSums = (1u << Sums) - 1;
                std::uint32_t reached = 0;
                if (EvenNumberCard(dist) > 0) {
                    reached = std::popcount(from) >= 2 ? allSums : allSums & ~from;
                } else {
                    for (int sum = 0; sum < Sums; ++sum)
                        if ((from >> sum) & 1u)
                            for (int n = 1; n <= 9; ++n)
                                if (dist[static_cast<std::size_t>(n)] > 0)
                                    reached |= 1u << ((sum + n) % Sums);
                }
                for (int sum = 0; sum < Sums; ++sum)
                    if ((reached >> sum) & 1u)
                        next[Cell(GroupMask(group), GroupTroops(group), sum)];
            }
        }
        for (int d = MaxDeploy - 1; d >= steps; --d) {
            auto& level = Levels[static_cast<std::size_t>(d)];
            for (std::size_t i = 0; i < level.Size(); ++i) {
                const int cell = level.Key(i);
                const TMask m = CellMask(cell);
                const int value = d == steps && cell == root ? meisuu : CardValue(m, CellSum(cell));
                TSide1State& state = level.Value(i);
                state.Sortie = Sortie(m, value, StepGoesOn);
                state.Deploy = {};
                for (const TOutcome& o : table.Outcomes(m, CellTroops(cell), Ruler1)) {
                    if (o.End != StepGoesOn)
                        AddScaled(state.Deploy, Sortie(o.Mask, 0, o.End), o.Chance);
                    else
                        AddScaled(state.Deploy, AfterNumberCard(d + 1, o, CellSum(cell)), o.Chance);
                }
                state.DeployIsBest = ChooseDeploy(value, state.Sortie, state.Deploy);
                state.Best = state.DeployIsBest ? state.Deploy : state.Sortie;
            }
        }
    }

    // Side 1 at `steps` steps with a number card down: the best it can do
    // from there, or its 出陣 when it can deploy no more.
    TDuelChances ValueAt(int steps, TMask mask, int capacity, int sum) const
    {
        if (capacity == 0)
            return Sortie(mask, CardValue(mask, sum), StepGoesOn);
        const auto& level = Levels[static_cast<std::size_t>(steps)];
        const int slot = level.Find(Cell(mask, capacity, sum));
        return slot < 0 ? TDuelChances{0, 0, 0} : level.Value(static_cast<std::size_t>(slot)).Best;
    }

    // Side 1 at `steps` steps after an outcome, before its number card.
    TDuelChances AfterNumberCard(int steps, const TOutcome& o, int sum)
    {
        const int capacity = Capacity(o.Troops, steps);
        if (const double q = EvenNumberCard(StepTable().Dist(o.Dist)); q > 0) {
            // Every other sum alike: the group's total less this sum's own.
            auto& totals = GroupTotals[static_cast<std::size_t>(steps)];
            const int key = Group(o.Mask, capacity) + o.Dist * Groups;
            int slot = totals.Find(key);
            if (slot < 0) {
                TDuelChances total;
                for (int s = 0; s < Sums; ++s)
                    AddScaled(total, ValueAt(steps, o.Mask, capacity, s), 1.0);
                totals[key] = total;
                slot = totals.Find(key);
            }
            const TDuelChances& total = totals.Value(static_cast<std::size_t>(slot));
            const TDuelChances own = ValueAt(steps, o.Mask, capacity, sum);
            return {q * (total.Win - own.Win), q * (total.Draw - own.Draw), q * (total.Loss - own.Loss)};
        }
        auto& memo = AfterCard[static_cast<std::size_t>(steps)];
        const int key = Cell(o.Mask, capacity, sum) + o.Dist * Cells;
        if (const int slot = memo.Find(key); slot >= 0)
            return memo.Value(static_cast<std::size_t>(slot));
        TDuelChances c;
        const TNumberDist& dist = StepTable().Dist(o.Dist);
        const bool mayGoOn = capacity > 0;
        for (int n = 1; n <= 9; ++n) {
            const double q = dist[static_cast<std::size_t>(n)];
            if (q == 0)
                continue;
            const int newSum = (sum + n) % Sums;
            if (mayGoOn) {
                const auto& level = Levels[static_cast<std::size_t>(steps)];
                const int slot = level.Find(Cell(o.Mask, capacity, newSum));
                AddScaled(c, level.Value(static_cast<std::size_t>(slot)).Best, q);
            } else {
                AddScaled(c, Sortie(o.Mask, CardValue(o.Mask, newSum), StepGoesOn), q);
            }
        }
        return memo[key] = c;
    }

    const TSide1State* Find(const TDuelSide& s1) const
    {
        if (Fate >= 0 || RootSteps < 0 || s1.Deployed < RootSteps || s1.Deployed >= MaxDeploy)
            return nullptr;
        const int cell = Cell(MaskOf(s1.BuunList), Capacity(s1.Heiryoku, s1.Deployed), s1.CardSum % Sums);
        const auto& level = Levels[static_cast<std::size_t>(s1.Deployed)];
        const int slot = level.Find(cell);
        if (slot < 0)
            return nullptr;
        // The root's value may come from luck numbers alone; later ones never do.
        const bool sameValue = s1.Deployed == RootSteps
                                   ? s1.Meisuu == RootMeisuu
                                   : s1.CardCount > 0 && CardValue(MaskOf(s1.BuunList), s1.CardSum % Sums) == s1.Meisuu;
        if (!sameValue)
            return nullptr;
        return &level.Value(static_cast<std::size_t>(slot));
    }
};

TDuelAdvisor::TDuelAdvisor() : Impl(std::make_unique<TImpl>()) {}
TDuelAdvisor::~TDuelAdvisor() = default;

TDuelAdvice TDuelAdvisor::Advise(const TDuel& duel)
{
    Impl->Bind(duel);
    const TDuelSide& s1 = duel.Side(1);
    const TMask mask = MaskOf(s1.BuunList);
    const TStepEnd end = s1.Win ? StepTensi : s1.Ikkiuchi ? StepIkkiuchi : StepGoesOn;
    TDuelAdvice advice;
    const int troops = std::clamp(s1.Heiryoku, 0, MaxHeiryoku);
    if (end != StepGoesOn || !TImpl::MayDeploy(s1.Deployed, troops)) {
        advice.Sortie = Impl->Sortie(mask, s1.Meisuu, end);
        return advice;
    }
    const TSide1State* state = Impl->Find(s1);
    if (!state) {
        Impl->Solve(mask, troops, s1.Deployed, s1.CardSum % Sums, s1.Meisuu, -1);
        state = &Impl->Levels[static_cast<std::size_t>(s1.Deployed)].Value(0);
    }
    advice.Sortie = state->Sortie;
    advice.Deploy = state->Deploy;
    advice.DeployIsBest = state->DeployIsBest;
    return advice;
}

TDuelChances TDuelAdvisor::StopAtFate(const TDuel& duel, int fate)
{
    Impl->Bind(duel);
    const TDuelSide& s1 = duel.Side(1);
    const TMask mask = MaskOf(s1.BuunList);
    const TStepEnd end = s1.Win ? StepTensi : s1.Ikkiuchi ? StepIkkiuchi : StepGoesOn;
    const int troops = std::clamp(s1.Heiryoku, 0, MaxHeiryoku);
    if (end != StepGoesOn || !TImpl::MayDeploy(s1.Deployed, troops))
        return Impl->Sortie(mask, s1.Meisuu, end);
    Impl->Solve(mask, troops, s1.Deployed, s1.CardSum % Sums, s1.Meisuu, std::max(fate, 0));
    const TDuelChances best = Impl->Levels[static_cast<std::size_t>(s1.Deployed)].Value(0).Best;
    Impl->RootSteps = -1; // these tables follow a fixed rule, not the best choices
    return best;
}

TDuelAdvice AdviseDuel(const TDuel& duel)
{
    // Kept per thread: asking again in the same duel finds the work done.
    thread_local TDuelAdvisor advisor;
    return advisor.Advise(duel);
}

// ---- Positions typed in by hand.

namespace {

std::string CheckLuck(const std::vector<int>& luck, const std::string& whose)
{
    if (luck.empty())
        return whose + " luck numbers: at least one is needed";
    std::uint32_t seen = 0;
    for (const int v : luck) {
        if (v < 1 || v > 9)
            return whose + " luck number " + std::to_string(v) + " is outside 1-9";
        if ((seen >> v) & 1u)
            return whose + " luck number " + std::to_string(v) + " is repeated";
        seen |= 1u << v;
    }
    return {};
}

std::string CheckSide(const TDuelGeneral& general, int troops, const std::string& whose)
{
    if (troops < 0 || troops > MaxHeiryoku)
        return whose + " troops " + std::to_string(troops) + " are outside 0-5";
    if (general.Shouki < MinLevel || general.Shouki > MaxLevel)
        return whose + " level " + std::to_string(general.Shouki) + " is outside 1-6";
    return {};
}

} // namespace

std::string PositionError(const TDuelPosition& p)
{
    for (const std::string& error : {CheckLuck(p.OwnLuck, "own"), CheckLuck(p.OppLuck, "opponent's"),
                                     CheckSide(p.Own, p.OwnTroops, "own"), CheckSide(p.Opp, p.OppTroops, "opponent's")})
        if (!error.empty())
            return error;
    if (p.OwnSteps < 0 || p.OwnSteps > MaxDeploy)
        return "own steps " + std::to_string(p.OwnSteps) + " are outside 0-5";
    for (const int card : p.OwnCards)
        if (card < 1 || card > 9)
            return "own card " + std::to_string(card) + " is outside 1-9";
    if (static_cast<int>(p.OwnCards.size()) > p.OwnSteps)
        return "more own cards (" + std::to_string(p.OwnCards.size()) + ") than steps (" + std::to_string(p.OwnSteps) +
               ")";
    return {};
}

TDuel DuelAt(const TDuelPosition& p)
{
    TDuel duel;
    TDuelSide& own = duel.Side(1);
    own.General = p.Own;
    for (const int v : p.OwnLuck)
        own.BuunList.Append(v);
    for (const int card : p.OwnCards)
        duel.AddCard(card, 1);
    own.Heiryoku = p.OwnTroops;
    own.Deployed = p.OwnSteps;
    if (p.OwnSteps > 0)
        duel.CalcMeisuu(1);
    TDuelSide& opp = duel.Side(2);
    opp.General = p.Opp;
    for (const int v : p.OppLuck)
        opp.BuunList.Append(v);
    opp.Heiryoku = p.OppTroops;
    return duel;
}
