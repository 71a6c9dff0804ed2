/*
 * Finds side 1's best choice, or the result of a given policy, at each state it may still reach.
 * Solve first goes forward from the duel's position to collect the reachable states by steps made,
 * then backward from the last step, so that each state can read the finished results of the level
 * after it. Ends of side 1's deployment are priced by the opponent's table, which must already be
 * bound to the same duel. Find later reads the stored levels again, as long as Bind has not marked
 * them stale.
 */
#include "battle/rules/advisorsearch.h"

namespace advisordetail {

namespace {

// Two plans compare by points; a tie goes to 出陣.
constexpr double TieMargin = 1e-12;

constexpr std::uint32_t AllSums = (1u << Sums) - 1;

} // namespace

// Only marks the stored search as unusable; the maps are cleared by the next Solve. It must run
// before Solve, because Ruler1 selects the step outcomes used there.
void TSide1Search::Bind(const TDuelGeneral& general1, bool opponentChanged)
{
    if (opponentChanged || Ruler1 != general1.Kunshu)
        RootSteps = -1;
    Ruler1 = general1.Kunshu;
}

// Expects side 1 to have a step left. The returned reference points into Levels and holds until
// the next Solve.
const TSide1State& TSide1Search::Solve(const TDuel& duel, const TDuelPolicy* policy)
{
    const TDuelSide& s1 = duel.Side(1);
    Policy = policy;
    Steps = &StepTable();
    Asked = duel;
    // A search by a policy leaves nothing for Find, whose callers expect the results of the best
    // choice.
    RootSteps = policy ? -1 : s1.Deployed;
    RootMeisuu = s1.Meisuu;
    for (auto& level : Levels)
        level.Clear();
    // These sums are built from the Best values in Levels, so they go stale together with them.
    for (auto& level : AfterCard)
        level.Clear();
    for (auto& level : GroupTotals)
        level.Clear();
    const int steps = s1.Deployed;
    const int root = Cell(MaskOf(s1.BuunList), Capacity(std::clamp(s1.Heiryoku, 0, MaxHeiryoku), steps),
                          s1.CardSum % Sums);
    FindReachable(steps, root);
    // Evaluate reads the level one step further on, so the order must be downwards. Only the first
    // level gets the root cell, because the same cell number may turn up again in other levels.
    for (int d = MaxDeploy - 1; d >= steps; --d)
        Evaluate(d, d == steps ? root : -1);
    // The root was the first state put into its level, and later steps fill only higher levels.
    return Levels[static_cast<std::size_t>(steps)].Value(0);
}

// The states side 1 may reach from `root`, step by step, for each step
// after which it could still deploy.
void TSide1Search::FindReachable(int steps, int root)
{
    // Indexing alone adds the state, with empty results until Evaluate fills them.
    Levels[static_cast<std::size_t>(steps)][root];
    for (int d = steps; d + 1 < MaxDeploy; ++d)
        ReachNext(d);
}

// Works in two passes: the first notes, for each group and distribution, the card sums it is
// entered from as bits; the second draws the number card for all of them together. This avoids
// repeating the draw for each state.
void TSide1Search::ReachNext(int d)
{
    TStepTable& table = *Steps;
    auto& level = Levels[static_cast<std::size_t>(d)];
    auto& next = Levels[static_cast<std::size_t>(d + 1)];
    Reach.Clear();
    for (std::size_t i = 0; i < level.Size(); ++i) {
        const int cell = level.Key(i);
        for (const TOutcome& o : table.Outcomes(CellMask(cell), CellTroops(cell), Ruler1)) {
            const int capacity = Capacity(o.Troops, d + 1);
            // States that can deploy no more are not stored; ValueAt prices them directly from the
            // opponent's table.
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
        std::uint32_t reached = 0;
        if (EvenNumberCard(dist) > 0) {
            // A card of 1-9 never leads back to the same sum. From sum 3 alone all sums but 3 are
            // reached; from 3 and 5 together all ten are, since each is reached from the other.
            reached = std::popcount(from) >= 2 ? AllSums : AllSums & ~from;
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

// Both plans at every state of `d` steps; the root's value may come from
// luck numbers alone, later ones never do.
void TSide1Search::Evaluate(int d, int root)
{
    TStepTable& table = *Steps;
    auto& level = Levels[static_cast<std::size_t>(d)];
    for (std::size_t i = 0; i < level.Size(); ++i) {
        const int cell = level.Key(i);
        const TMask m = CellMask(cell);
        const int value = cell == root ? RootMeisuu : CardValue(m, CellSum(cell));
        TSide1State& state = level.Value(i);
        state.Sortie = Opponent.Sortie(m, value, StepGoesOn);
        state.Deploy = {};
        for (const TOutcome& o : table.Outcomes(m, CellTroops(cell), Ruler1)) {
            // The 0 is only a filler: these ends are settled without looking at side 1's value.
            if (o.End != StepGoesOn)
                AddScaled(state.Deploy, Opponent.Sortie(o.Mask, 0, o.End), o.Chance);
            else
                AddScaled(state.Deploy, AfterNumberCard(d + 1, o, CellSum(cell)), o.Chance);
        }
        if (Policy) {
            // At the root the policy sees the real position, with its true troops and card count;
            // elsewhere it sees one rebuilt from the cell.
            const double p = cell == root ? Policy->DeployChance(Asked, 1) : PolicyChance(d, cell, value);
            state.DeployIsBest = p > 0.5;
            // With p = 0.3 the state is worth 0.3 of Deploy plus 0.7 of Sortie, even where one
            // plan is clearly better.
            state.Best = Blend(state.Deploy, state.Sortie, p);
        } else {
            state.DeployIsBest = state.Deploy.Points() > state.Sortie.Points() + TieMargin;
            state.Best = state.DeployIsBest ? state.Deploy : state.Sortie;
        }
    }
}

// The policy asked at a state the search reached: side 1 as the cell says,
// side 2 as it was before deploying.
double TSide1Search::PolicyChance(int d, int cell, int value) const
{
    // Works on a copy, so that Asked stays the root position for later questions.
    TDuel asked = Asked;
    TDuelSide& s1 = asked.Side(1);
    SetLuck(s1.BuunList, CellMask(cell));
    s1.Heiryoku = CellTroops(cell);
    s1.Deployed = d;
    s1.CardCount = d;
    s1.CardSum = CellSum(cell);
    s1.Meisuu = value;
    return Policy->DeployChance(asked, 1);
}

// Needs the level for `steps` to be evaluated already, unless the capacity is 0.
TDuelChances TSide1Search::ValueAt(int steps, TMask mask, int capacity, int sum) const
{
    if (capacity == 0)
        return Opponent.Sortie(mask, CardValue(mask, sum), StepGoesOn);
    const auto& level = Levels[static_cast<std::size_t>(steps)];
    const int slot = level.Find(Cell(mask, capacity, sum));
    // A state not reached counts as zero. AfterEvenCard relies on this: it may add such a sum into
    // the total, but then takes the same zero off again.
    return slot < 0 ? TDuelChances{0, 0, 0} : level.Value(static_cast<std::size_t>(slot)).Best;
}

TDuelChances TSide1Search::AfterNumberCard(int steps, const TOutcome& o, int sum)
{
    const int capacity = Capacity(o.Troops, steps);
    const TNumberDist& dist = Steps->Dist(o.Dist);
    if (const double q = EvenNumberCard(dist); q > 0)
        return AfterEvenCard(steps, o, sum, q);
    auto& memo = AfterCard[static_cast<std::size_t>(steps)];
    // The distribution is part of the key, since the same cell may lead to different cards. States
    // of the level before that share an outcome then share this result.
    const int key = Cell(o.Mask, capacity, sum) + o.Dist * Cells;
    if (const int slot = memo.Find(key); slot >= 0)
        return memo.Value(static_cast<std::size_t>(slot));
    TDuelChances c;
    for (int n = 1; n <= 9; ++n)
        if (const double q = dist[static_cast<std::size_t>(n)]; q != 0)
            AddScaled(c, ValueAt(steps, o.Mask, capacity, (sum + n) % Sums), q);
    return memo[key] = c;
}

// Each number 1-9 equally likely: every other sum alike, so the group's
// total less this sum's own.
TDuelChances TSide1Search::AfterEvenCard(int steps, const TOutcome& o, int sum, double q)
{
    const int capacity = Capacity(o.Troops, steps);
    auto& totals = GroupTotals[static_cast<std::size_t>(steps)];
    const int key = Group(o.Mask, capacity) + o.Dist * Groups;
    int slot = totals.Find(key);
    // The total over all ten sums is worked out once per group and serves every starting sum.
    if (slot < 0) {
        TDuelChances total;
        for (int s = 0; s < Sums; ++s)
            AddScaled(total, ValueAt(steps, o.Mask, capacity, s), 1.0);
        totals[key] = total;
        slot = totals.Find(key);
    }
    const TDuelChances& total = totals.Value(static_cast<std::size_t>(slot));
    const TDuelChances own = ValueAt(steps, o.Mask, capacity, sum);
    // With q = 1/9, a total Win of 4.5 and an own Win of 0.9 give 3.6 / 9 = 0.4.
    return {q * (total.Win - own.Win), q * (total.Draw - own.Draw), q * (total.Loss - own.Loss)};
}

// Looks only at side 1; that side 2 is still the same has to be settled by Bind beforehand.
const TSide1State* TSide1Search::Find(const TDuelSide& s1) const
{
    if (RootSteps < 0 || s1.Deployed < RootSteps || s1.Deployed >= MaxDeploy)
        return nullptr;
    // Troops are cut to the steps left just as in the search, or the same state would get a
    // different cell.
    const int cell = Cell(MaskOf(s1.BuunList), Capacity(s1.Heiryoku, s1.Deployed), s1.CardSum % Sums);
    const auto& level = Levels[static_cast<std::size_t>(s1.Deployed)];
    const int slot = level.Find(cell);
    if (slot < 0)
        return nullptr;
    // The root's value may come from luck numbers alone; later ones never do.
    const bool sameValue = s1.Deployed == RootSteps
                               ? s1.Meisuu == RootMeisuu
                               : s1.CardCount > 0 && CardValue(MaskOf(s1.BuunList), s1.CardSum % Sums) == s1.Meisuu;
    // The cell does not hold the value on the board, so a side whose value differs from the one
    // searched is turned away here.
    if (!sameValue)
        return nullptr;
    return &level.Value(static_cast<std::size_t>(slot));
}

} // namespace advisordetail
