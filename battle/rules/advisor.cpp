#include "battle/rules/advisor.h"

#include "battle/rules/advisorsearch.h"

// The advisor in three parts: the rules' draws walked once (advisorwalk),
// side 2's deployment followed forwards by its policy for every value side 1
// may stop at (advisoropponent), and side 1's choices worked backwards from
// its last possible step (advisorsearch).

using namespace advisordetail;

namespace {

// Deploys exactly while the value is below a fixed mark.
class TFatePolicy final : public TDuelPolicy {
public:
    explicit TFatePolicy(int fate) : Fate(fate) {}
    TDuelChoice Choose(const TDuel& duel, int side) override
    {
        return DeployChance(duel, side) > 0 ? TDuelChoice::Deploy : TDuelChoice::Sortie;
    }
    double DeployChance(const TDuel& duel, int side) const override { return duel.Side(side).Meisuu < Fate ? 1 : 0; }
    bool DecidesOnValuesAlone() const override { return true; }

private:
    int Fate;
};

TStepEnd EndOf(const TDuelSide& s) { return s.Win ? StepTensi : s.Ikkiuchi ? StepIkkiuchi : StepGoesOn; }

} // namespace

struct TDuelAdvisor::TImpl {
    TOpponentTable Opponent;
    TSide1Search Search{Opponent};

    // Bound to a duel: a new opponent (or a new duel) starts afresh.
    void Bind(const TDuel& duel) { Search.Bind(duel.Side(1).General, Opponent.Bind(duel)); }

    // 出陣 is all that is left to side 1.
    bool SortieOnly(const TDuelSide& s1) const
    {
        return EndOf(s1) != StepGoesOn || !MayDeploy(s1.Deployed, std::clamp(s1.Heiryoku, 0, MaxHeiryoku));
    }
    TDuelChances Sortie(const TDuelSide& s1) const
    {
        return Opponent.Sortie(MaskOf(s1.BuunList), s1.Meisuu, EndOf(s1));
    }
};

TDuelAdvisor::TDuelAdvisor() : Impl(std::make_unique<TImpl>()) {}
TDuelAdvisor::~TDuelAdvisor() = default;

TDuelAdvice TDuelAdvisor::Advise(const TDuel& duel)
{
    Impl->Bind(duel);
    const TDuelSide& s1 = duel.Side(1);
    TDuelAdvice advice;
    if (Impl->SortieOnly(s1)) {
        advice.Sortie = Impl->Sortie(s1);
        return advice;
    }
    const TSide1State* state = Impl->Search.Find(s1);
    if (!state)
        state = &Impl->Search.Solve(duel, nullptr);
    advice.Sortie = state->Sortie;
    advice.Deploy = state->Deploy;
    advice.DeployIsBest = state->DeployIsBest;
    return advice;
}

TDuelChances TDuelAdvisor::Play(const TDuel& duel, const TDuelPolicy& side1)
{
    Impl->Bind(duel);
    const TDuelSide& s1 = duel.Side(1);
    if (Impl->SortieOnly(s1))
        return Impl->Sortie(s1);
    return Impl->Search.Solve(duel, &side1).Best;
}

TDuelChances TDuelAdvisor::StopAtFate(const TDuel& duel, int fate)
{
    return Play(duel, TFatePolicy(std::max(fate, 0)));
}

TDuelAdvice AdviseDuel(const TDuel& duel)
{
    // Kept per thread: asking again in the same duel finds the work done.
    thread_local TDuelAdvisor advisor;
    return advisor.Advise(duel);
}
