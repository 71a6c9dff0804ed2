/*
 * Turns the duel's own random rules into tables of exact chances by running them along every path
 * of draws. Card draws are walked first, and TStepTable::Walk then replays one draw sequence per
 * card kind through DeployStep. Add groups the paths by the state they leave, and Summed turns the
 * groups into outcomes with a shared number distribution. TStepWatcher listens to the duel's
 * display calls to steer the walker during a step. Tables are filled on first use and then kept.
 */
#include "battle/rules/advisorwalk.h"

#include "battle/rules/cardkind.h"

namespace advisordetail {

namespace {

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
        // Several draw sequences can give the same kind. Their chances are added up but only the
        // first sequence is kept, which is enough to make the duel draw that kind again.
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

// A win is tested first, so a side with both flags set counts as StepTensi.
TStepEnd EndOf(const TDuelSide& side) { return side.Win ? StepTensi : side.Ikkiuchi ? StepIkkiuchi : StepGoesOn; }

} // namespace

TMeisuuTable WalkMeisuu()
{
    TMeisuuTable table{};
    TDuel duel;
    for (TMask mask = 1; mask < LuckSets; ++mask)
        for (int sum = 0; sum < Sums; ++sum) {
            // The same duel serves every pass, so each input is set again before the value is
            // worked out. Row 0 of the table stays zero, as the masks start at 1.
            TDuelSide& side = duel.Side(1);
            SetLuck(side.BuunList, mask);
            side.CardCount = 1;
            side.CardSum = sum;
            duel.CalcMeisuu(1);
            table[mask][static_cast<std::size_t>(sum)] = static_cast<std::int8_t>(side.Meisuu);
        }
    return table;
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
        // The walker is pointed at the list of the side that drew the card, and ShowStatus takes
        // the pointer away again once the effect is over.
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
        // Cleared so that one special card fixes only the one draw that follows it.
        SpecialShown = false;
    }
};

TStepTable::TStepTable() : Watcher(std::make_unique<TStepWatcher>())
{
    Watcher->Walker = &Walker;
    // Generals fill the first half and rulers the second. The size never changes afterwards, so
    // references returned by Outcomes stay valid.
    Cache.resize(2 * LuckSets * TroopCounts);
    // Never moved: a policy asked while a walk holds one may add the other.
    Dists.reserve(MaxNumberDists);
}

// Defined here because the unique_ptr needs the complete TStepWatcher to delete it.
TStepTable::~TStepTable() = default;

const std::array<double, EndKinds>& TStepTable::LastStep(TMask mask, int sum, bool ruler)
{
    if (Last.empty())
        Last.resize(2 * LuckSets * Sums);
    TLastStep& entry = Last[static_cast<std::size_t>(((ruler ? LuckSets : 0) + static_cast<int>(mask)) * Sums + sum)];
    if (entry.Known)
        return entry.Ends;
    entry.Known = true;
    // No step follows the last one, so the troops left over are ignored and a walk with one troop
    // serves for all.
    for (const TOutcome& o : Outcomes(mask, 1, ruler)) {
        if (o.End != StepGoesOn) {
            // A 一騎討 with largest luck number 7 goes to slot 17, clear of the values in slots 0 to
            // 9.
            entry.Ends[static_cast<std::size_t>(o.End == StepTensi ? TensiEnd : IkkiuchiEnd(o.Mask))] += o.Chance;
            continue;
        }
        const TNumberDist& dist = Dist(o.Dist);
        // With card sum 8, a 5 makes 13 and so leaves sum 3, whose value under the new luck set
        // names the slot.
        for (int n = 1; n <= 9; ++n)
            entry.Ends[static_cast<std::size_t>(CardValue(o.Mask, (sum + n) % Sums))] +=
                o.Chance * dist[static_cast<std::size_t>(n)];
    }
    return entry.Ends;
}

std::vector<TOutcome> TStepTable::Walk(TMask mask, int troops, bool ruler)
{
    TRandomRedirect redirect(Walker);
    TDuel base;
    TDuelSide& side = base.Side(1);
    side.General = TDuelGeneral(MinLevel, ruler);
    SetLuck(side.BuunList, mask);
    side.Heiryoku = troops;
    side.CardCount = 1;
    // Starting from sum 0 makes the final sum equal to the number drawn, so one walk serves every
    // card sum. Callers add their own sum afterwards.
    side.CardSum = 0;
    SetLuck(base.Side(2).BuunList, 1);
    const TNumberDist& numberCard = NumberCardChances(ruler);

    std::vector<TAccumulator> found;
    for (const TCardChance& card : CardChances(ruler)) {
        // The recorded draws bring the card up again and carry its whole chance, so the paths
        // branch only on what the card's effect draws.
        Walker.ForEachPath(card.Chance, card.Draws, [&] {
            // Each path needs a fresh copy, since DeployStep changes the duel. The watcher is
            // reset too, or a flag left by the last path could fix a draw in this one.
            TDuel duel = base;
            duel.SetDisplay(Watcher.get());
            Watcher->Duel = &duel;
            Watcher->SpecialShown = false;
            duel.DeployStep(1);
            Add(found, duel.Side(1), numberCard);
        });
    }
    return Summed(found);
}

// One path of the walk, into the way it left the side.
void TStepTable::Add(std::vector<TAccumulator>& found, const TDuelSide& after,
                     const TNumberDist& numberCard) const
{
    const TStepEnd end = EndOf(after);
    const TMask mask = MaskOf(after.BuunList);
    auto it = std::find_if(found.begin(), found.end(), [&](const TAccumulator& a) {
        return a.Mask == mask && a.Troops == after.Heiryoku && a.End == end;
    });
    if (it == found.end())
        it = found.insert(found.end(), TAccumulator{mask, after.Heiryoku, end, {}});
    const double p = Walker.Probability();
    if (end != StepGoesOn)
        it->Chance[0] += p;
    else if (Walker.UsedFixed) // the number card after a special one, summed up here
        for (int n = 1; n <= 9; ++n)
            it->Chance[static_cast<std::size_t>(n)] += p * numberCard[static_cast<std::size_t>(n)];
    else
        it->Chance[static_cast<std::size_t>(after.CardSum % Sums)] += p;
}

// Each way with its total chance and, going on, its number card's
// distribution.
std::vector<TOutcome> TStepTable::Summed(const std::vector<TAccumulator>& found)
{
    std::vector<TOutcome> outcomes;
    for (const TAccumulator& a : found) {
        double total = 0;
        for (const double p : a.Chance)
            total += p;
        // Also keeps the division below from dividing by zero.
        if (total <= 0)
            continue;
        std::uint8_t dist = 0;
        if (a.End == StepGoesOn) {
            TNumberDist normal{};
            // Chances of 0.01 and 0.02 give a total of 0.03 and a distribution of 1/3 and 2/3, so
            // Chance times the distribution gives the first figures back.
            for (std::size_t n = 0; n < normal.size(); ++n)
                normal[n] = a.Chance[n] / total;
            // Ended steps keep index 0, which means nothing for them; readers must look at End
            // first.
            dist = DistIndex(normal);
        }
        outcomes.push_back({total, a.Mask, static_cast<std::uint8_t>(a.Troops), a.End, dist});
    }
    return outcomes;
}

// Equal distributions share one entry, so an outcome needs only a byte. The tolerance absorbs
// rounding from the division in Summed.
std::uint8_t TStepTable::DistIndex(const TNumberDist& dist)
{
    for (std::size_t i = 0; i < Dists.size(); ++i) {
        bool same = true;
        for (std::size_t n = 0; n < dist.size(); ++n)
            same = same && std::abs(Dists[i][n] - dist[n]) < 1e-15;
        if (same)
            return static_cast<std::uint8_t>(i);
    }
    // Growing past the reserved size would move the entries and break references handed out by
    // Dist.
    if (Dists.size() == MaxNumberDists)
        throw std::logic_error("too many number card distributions");
    Dists.push_back(dist);
    return static_cast<std::uint8_t>(Dists.size() - 1);
}

} // namespace advisordetail
