/*
 * Works out how the duel ends for side 1 once it has stopped, by carrying probability forward
 * through side 2's remaining steps. Bind reduces side 2 to a start record, and only a start that
 * is not in the cache sets off new walks. A walk alternates between the outcomes of a step and its
 * number card, and at each card the policy's chance splits the arriving mass between stopping and
 * going on. What stops gathers in Ends, which is then scored into SortieBy, the table that Sortie
 * reads, so Bind has to come first.
 */
#include "battle/rules/advisoropponent.h"

namespace advisordetail {

// Packs the start into 64 bits as a hash key, with the policy id from bit 31 up. The key need not
// be unique: clamped fields and the id's lost top bits can make two starts collide, as a Deployed
// of 7 and one of 8 do. Bind therefore compares the whole TStart as well.
std::uint64_t TOpponentTable::TStart::Key() const
{
    return static_cast<std::uint64_t>(Mask) | static_cast<std::uint64_t>(Troops) << 9 |
           static_cast<std::uint64_t>(std::clamp(Deployed, 0, 7)) << 12 |
           static_cast<std::uint64_t>(std::clamp(Count, 0, 7)) << 15 | static_cast<std::uint64_t>(Sum) << 18 |
           static_cast<std::uint64_t>(std::clamp(Meisuu, 0, 15)) << 22 |
           static_cast<std::uint64_t>(std::clamp(General.Shouki, 0, 15)) << 26 |
           static_cast<std::uint64_t>(General.Kunshu) << 30 | PolicyId << 31;
}

bool TOpponentTable::Bind(const TDuel& duel)
{
    const TDuelSide& s2 = duel.Side(2);
    TStart start;
    start.General = s2.General;
    start.Mask = MaskOf(s2.BuunList);
    start.Troops = std::clamp(s2.Heiryoku, 0, MaxHeiryoku);
    start.Deployed = s2.Deployed;
    start.Count = s2.CardCount;
    start.Sum = s2.CardSum % Sums;
    start.Meisuu = s2.Meisuu;
    start.PolicyId = duel.Policy(2).Id();
    // Side 1 plays no part in the start, so a duel in which only side 1 has moved on keeps the
    // table as it is.
    if (Bound && start == Start)
        return false;
    Bound = true;
    Start = start;
    Policy = &duel.Policy(2);
    // The same opponent start comes back often (few luck sets at low
    // levels): keep what side 2's deployment came to for each.
    const std::uint64_t key = Start.Key();
    if (const auto it = Seen.find(key); it != Seen.end() && it->second.first == Start) {
        // Only the finished table comes back; Ends and the step maps still hold whatever the
        // latest walk left in them.
        SortieBy = it->second.second;
        return true;
    }
    FollowSide2();
    // At 4096 starts the whole cache goes at once, which bounds its memory without tracking which
    // entries are used.
    if (Seen.size() >= MaxSeen)
        Seen.clear();
    Seen.insert_or_assign(key, std::pair{Start, SortieBy});
    return true;
}

// What side 2's deployment comes to for each value and largest luck number
// side 1 may have stopped at.
void TOpponentTable::FollowSide2()
{
    SortieBy = {};
    Steps = &StepTable();
    Asked = TDuel();
    Asked.Side(2).General = Start.General;
    // Sets ValuesAlone, which the branch below and WantRow rely on, so it must run before any
    // walk.
    AskByValues();
    if (ValuesAlone || !Policy->ReadsOpponentLuck()) {
        // One walk serves all ten luck columns, because side 2 chooses alike in each; the columns
        // can still differ through ends that the luck numbers decide.
        Walk();
        SortieFromEnds(0, 9);
        return;
    }
    // Side 1's largest luck number plays a part in side 2's choices: one walk
    // for each.
    for (int luck1 = 1; luck1 <= 9; ++luck1) {
        SetLuck(Asked.Side(1).BuunList, 1u << (luck1 - 1));
        // The stored answers were given for the previous luck number and would be wrong for this
        // one.
        for (auto& rows : WantByCell)
            rows.Clear();
        Walk();
        SortieFromEnds(luck1, luck1);
    }
}

// Ends by [end][side 1's value], so that the inner loops run along side 1's
// values; states grouped by luck set and troops, each group holding its ten
// card sums.
void TOpponentTable::Walk()
{
    Ends = {};
    // Side 2 can make no step, so the value it already shows is its end with certainty.
    if (Start.Deployed >= MaxDeploy || Start.Troops <= 0) {
        Ends[static_cast<std::size_t>(Start.Meisuu)].fill(1.0);
        return;
    }
    Current.Clear();
    TSumBlock& first = Current[Group(Start.Mask, Capacity(Start.Troops, Start.Deployed))];
    first.Rows = 1u << Start.Sum;
    // Each of the ten columns starts with a full probability of 1, as a separate case for one
    // value of side 1. The loop then steps at once: the policy is first asked after the first
    // number card.
    first.Mass[static_cast<std::size_t>(Start.Sum)].fill(1.0);
    // This runs out by itself: the last allowed step goes straight into Ends, and groups without
    // usable troops are never put into Next.
    for (int deployed = Start.Deployed; Current.Size() > 0; ++deployed) {
        AfterStep.Clear();
        Next.Clear();
        for (std::size_t i = 0; i < Current.Size(); ++i)
            StepFrom(deployed, Current.Key(i), Current.Value(i));
        for (std::size_t i = 0; i < AfterStep.Size(); ++i)
            DrawNumberCard(deployed + 1, AfterStep.Key(i), AfterStep.Value(i));
        std::swap(Current, Next);
    }
}

// A policy that decides on the two values alone is asked once per pair;
// any other at each state the walk reaches.
void TOpponentTable::AskByValues()
{
    ValuesAlone = Policy->DecidesOnValuesAlone();
    if (!ValuesAlone) {
        for (auto& rows : WantByCell)
            rows.Clear();
        return;
    }
    for (int own = 0; own < 10; ++own)
        for (int m1 = 0; m1 < 10; ++m1) {
            Asked.Side(2).Meisuu = own;
            Asked.Side(1).Meisuu = m1;
            WantByValue[static_cast<std::size_t>(own)][static_cast<std::size_t>(m1)] = Policy->DeployChance(Asked, 2);
        }
}

// One step from a group, up to its number card.
void TOpponentTable::StepFrom(int deployed, int group, const TSumBlock& block)
{
    TStepTable& steps = *Steps;
    const TMask mask = GroupMask(group);
    // No choice follows the last step, so its outcomes and its number card are folded into one row
    // of end chances. That row depends on the card sum, so the sums are not merged here.
    if (deployed + 1 == MaxDeploy) {
        for (int sum = 0; sum < Sums; ++sum) {
            if (!((block.Rows >> sum) & 1u))
                continue;
            const double* mass = block.Mass[static_cast<std::size_t>(sum)].data();
            const auto& last = steps.LastStep(mask, sum, Start.General.Kunshu);
            for (std::size_t end = 0; end < EndKinds; ++end)
                if (const double p = last[end]; p != 0)
                    AddTimes(Ends[end].data(), mass, p);
        }
        return;
    }
    // An end reached before the number card does not depend on the card sum, so the rows are added
    // up once for all outcomes.
    double total[10] = {};
    for (int sum = 0; sum < Sums; ++sum)
        if ((block.Rows >> sum) & 1u)
            AddTimes(total, block.Mass[static_cast<std::size_t>(sum)].data(), 1.0);
    for (const TOutcome& o : steps.Outcomes(mask, GroupTroops(group), Start.General.Kunshu)) {
        if (o.End != StepGoesOn) {
            const int end = o.End == StepTensi ? TensiEnd : IkkiuchiEnd(o.Mask);
            AddTimes(Ends[static_cast<std::size_t>(end)].data(), total, o.Chance);
            continue;
        }
        // The distribution is part of the key, because mass in the same group must stay apart
        // until its card is drawn if the cards are drawn differently.
        TSumBlock& into = AfterStep[Group(o.Mask, Capacity(o.Troops, deployed + 1)) + o.Dist * Groups];
        into.Rows |= block.Rows;
        // Copies all ten rows in one run; rows not in use are zero and add nothing.
        AddTimes100(into.Mass[0].data(), block.Mass[0].data(), o.Chance);
    }
}

void TOpponentTable::DrawNumberCard(int steps, int key, const TSumBlock& block)
{
    const int group = key % Groups;
    const TNumberDist& dist = Steps->Dist(key / Groups);
    // Fetched once and used only within this call, since a later insertion into Next may move its
    // values.
    TSumBlock* onward = GroupTroops(group) > 0 ? &Next[group] : nullptr;
    if (const double q = EvenNumberCard(dist); q > 0) {
        // Each number 1-9 equally likely: every sum is reached from all the
        // others, each with chance q.
        double total[10] = {};
        for (int sum = 0; sum < Sums; ++sum)
            if ((block.Rows >> sum) & 1u)
                AddTimes(total, block.Mass[static_cast<std::size_t>(sum)].data(), 1.0);
        for (int sum = 0; sum < Sums; ++sum) {
            // Staying on the same sum would take a card of 0 or 10, so nothing arrives here if
            // this is the only row in use.
            if ((block.Rows & ~(1u << sum)) == 0)
                continue;
            const double* own = block.Mass[static_cast<std::size_t>(sum)].data();
            double mass[10];
            for (std::size_t m = 0; m < 10; ++m)
                mass[m] = q * (total[m] - own[m]);
            Land(steps, group, sum, mass, 1.0, onward);
        }
        return;
    }
    for (int sum = 0; sum < Sums; ++sum) {
        if (!((block.Rows >> sum) & 1u))
            continue;
        for (int n = 1; n <= 9; ++n)
            if (const double q = dist[static_cast<std::size_t>(n)]; q != 0)
                Land(steps, group, (sum + n) % Sums, block.Mass[static_cast<std::size_t>(sum)].data(), q, onward);
    }
}

void TOpponentTable::Land(int steps, int group, int sum, const double* mass, double scale, TSumBlock* onward)
{
    const int value = CardValue(GroupMask(group), sum);
    double* __restrict stop = Ends[static_cast<std::size_t>(value)].data();
    if (!onward) {
        AddTimes(stop, mass, scale);
        return;
    }
    onward->Rows |= 1u << sum;
    const double* w = WantRow(steps, group, sum, value);
    double* __restrict more = onward->Mass[static_cast<std::size_t>(sum)].data();
    for (std::size_t m = 0; m < 10; ++m) {
        const double p = scale * mass[m];
        // The two parts add up to p, so no probability is lost: 0.2 arriving with a chance of 0.75
        // sends 0.15 on and leaves 0.05 here.
        const double goOn = p * w[m];
        more[m] += goOn;
        stop[m] += p - goOn;
    }
}

// The chance that side 2 deploys again, for each value of side 1.
const double* TOpponentTable::WantRow(int steps, int group, int sum, int value)
{
    if (ValuesAlone)
        return WantByValue[static_cast<std::size_t>(value)].data();
    TCellMap<TPerValue, Cells>& rows = WantByCell[static_cast<std::size_t>(steps)];
    const TMask mask = GroupMask(group);
    const int troops = GroupTroops(group);
    const int cell = Cell(mask, troops, sum);
    if (const int slot = rows.Find(cell); slot >= 0)
        return rows.Value(static_cast<std::size_t>(slot)).data();
    TDuelSide& s2 = Asked.Side(2);
    SetLuck(s2.BuunList, mask);
    // The policy sees troops already cut to the steps left, not the full count on the board.
    s2.Heiryoku = troops;
    s2.Deployed = steps;
    s2.CardCount = steps;
    s2.CardSum = sum;
    s2.Meisuu = value;
    // The loop adds no other row, so this reference holds. The returned pointer is good only until
    // a new cell is added for this step count, and Land uses it at once.
    TPerValue& row = rows[cell];
    for (int m1 = 0; m1 < 10; ++m1) {
        Asked.Side(1).Meisuu = m1;
        row[static_cast<std::size_t>(m1)] = Policy->DeployChance(Asked, 2);
    }
    return row.data();
}

void TOpponentTable::SortieFromEnds(int fromLuck, int toLuck)
{
    for (int m1 = 0; m1 < 10; ++m1)
        for (int luck1 = fromLuck; luck1 <= toLuck; ++luck1) {
            TDuelChances c;
            for (int end = 0; end < EndKinds; ++end) {
                // Ends below 10 are side 2's values and meet m1; the others, apart from TensiEnd,
                // carry its largest luck number in the last digit and meet luck1. With m1 = 7 and
                // luck1 = 4, end 5 is a win and end 16 a loss.
                const double p = Ends[static_cast<std::size_t>(end)][static_cast<std::size_t>(m1)];
                if (p == 0)
                    continue;
                if (end == TensiEnd)
                    c.Loss += p;
                else
                    AddScaled(c, Compare(end < 10 ? m1 : luck1, end % 10), p);
            }
            SortieBy[static_cast<std::size_t>(m1)][static_cast<std::size_t>(luck1)] = c;
        }
}

} // namespace advisordetail
