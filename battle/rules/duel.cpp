/*
 * Plays one duel from the first draws to the outcome codes. Setup must come first, since it resets
 * both sides and draws their luck numbers and troops; side 1 then deploys, and Sortie plays side 2
 * and decides. Each DeployStep draws a card, applies it and refreshes the duel value through
 * CalcMeisuu, and the Ikkiuchi and Win flags it sets steer what may still happen. The draws share
 * one generator, so reordering them changes the results that follow.
 */
#include "battle/rules/duel.h"

#include "battle/rules/cardkind.h"
#include "platform/random.h"

#include <algorithm>

TDuelDisplay& TDuelDisplay::Null()
{
    static TDuelDisplay none;
    return none;
}

namespace {

void ResetSide(TDuelSide& side, const TDuelGeneral& general)
{
    side.General = general;
    side.BuunList.Clear();
    side.Heiryoku = 0;
    side.Deployed = 0;
    side.CardCount = 0;
    side.CardSum = 0;
    side.Meisuu = 0;
    side.Ikkiuchi = false;
    side.Win = false;
}

int DrawHeiryoku(const TDuelGeneral& general) { return general.Kunshu ? Random(3) + 2 : Random(2) + 2; }

} // namespace

void TDuel::SetPolicy(int side, TDuelPolicy* policy)
{
    (side == 1 ? Policy1 : Policy2) = policy ? policy : &ComputerRule();
}

void TDuel::Setup(const TDuelGeneral& general1, const TDuelGeneral& general2)
{
    Display->BeginDuel();
    ResetSide(Side1, general1);
    ResetSide(Side2, general2);
    // Both luck lists are drawn before either troop count; this order is part of the draw
    // sequence.
    DrawBuun(general1.Shouki, Side1.BuunList);
    DrawBuun(general2.Shouki, Side2.BuunList);
    Side1.Heiryoku = DrawHeiryoku(general1);
    Side2.Heiryoku = DrawHeiryoku(general2);
    Display->ShowGenerals();
    Display->ShowStatus();
}

void TDuel::AddCard(int kind, int side)
{
    TDuelSide& s = Side(side);
    // A step adds at most one card and MaxDeploy is 5, so the slots suffice as long as callers
    // respect that limit; DeployStep does not test it.
    s.Cards[static_cast<std::size_t>(s.CardCount++)] = kind;
    s.CardSum += kind;
}

void TDuel::CalcMeisuu(int side)
{
    Display->ResetBuunColors(side);
    // Once a side has won outright the values are frozen: the winner keeps his value from before
    // that step, 0 if it was his first.
    if (AnyWin())
        return;
    TDuelSide& s = Side(side);
    const bool luckOnly = s.CardCount == 0 || AnyIkkiuchi();
    // Starts below 0 so that a sum ending in 0 still counts. With cards 3 and 4, luck 2 and 6 give
    // 9 and 13 % 10 = 3, so the value is 9.
    int best = -1;
    int bestIndex = 0;
    for (int i = 0; i < s.BuunList.Count(); ++i) {
        const int luck = s.BuunList[i];
        const int candidate = luckOnly ? luck : (s.CardSum + luck) % 10;
        if (candidate > best) {
            best = candidate;
            bestIndex = i;
        }
    }
    s.Meisuu = best;
    Display->ShowMeisuu(side, best, bestIndex);
}

void TDuel::DeployStep(int side)
{
    TDuelSide& s = Side(side);
    const bool allTen = side == 2 || !PlayerSide1;
    int kind = DrawCard(false, s.General.Kunshu);
    Display->ShowCard(kind, side);
    if (kind >= CardTenmei) {
        switch (kind) {
        case CardTenmei: AddBuun(s.BuunList, 2); break;
        case CardChokumei: AddBuun(s.BuunList, 1); break;
        case CardToubatu: RemoveBuun(s.BuunList, 1); break;
        case CardGyakuzoku: RemoveBuun(s.BuunList, 2); break;
        case CardHukuhei: s.Heiryoku = std::min(s.Heiryoku + 1, MaxHeiryoku); break;
        // The cap applies before the step's own cost is taken: from 4 troops 火計 gives 5, and 4 are
        // left at the end.
        case CardKakei: s.Heiryoku = std::min(s.Heiryoku + 2, MaxHeiryoku); break;
        case CardIkkiuchi:
            s.Ikkiuchi = true;
            Display->HideCardImages(allTen);
            break;
        case CardTensi:
            s.Win = true;
            Display->EmptyMeiLabels(allTen);
            break;
        default: break;
        }
        Display->ShowStatus();
        if (!s.Ikkiuchi && !s.Win) {
            kind = DrawCard(true, s.General.Kunshu);
            Display->ShowCard(kind, side);
        }
    }
    if (!s.Ikkiuchi && !s.Win)
        AddCard(kind, side);
    // Side 1's value was worked out with its cards, but single combat compares bare luck numbers,
    // so it has to be redone.
    if (side == 2 && Side2.Ikkiuchi)
        CalcMeisuu(1);
    CalcMeisuu(side);
    ++s.Deployed;
    --s.Heiryoku;
    Display->ShowStatus();
    Display->StepDone(side);
}

bool TDuel::Side1CanDeploy() const
{
    return !Side1.Ikkiuchi && !Side1.Win && Side1.Deployed < MaxDeploy && Side1.Heiryoku > 0;
}

void TDuel::DeploySide1Auto()
{
    bool more = true;
    while (Side1CanDeploy() && more) {
        DeployStep(1);
        more = Policy1->Choose(*this, 1) == TDuelChoice::Deploy;
    }
}

TDuelOutcome TDuel::Sortie()
{
    // Side 2 will make no step now, so nothing else would give it a value.
    if (Side1.Ikkiuchi)
        CalcMeisuu(2);
    Display->ShowStatus();
    bool more = true;
    while (Side2.Deployed < MaxDeploy && Side2.Heiryoku > 0 && !AnyIkkiuchi() && !AnyWin() && more) {
        DeployStep(2);
        more = Policy2->Choose(*this, 2) == TDuelChoice::Deploy;
    }
    if (!AnyWin()) {
        // Equal values pass both tests, and two winners make a drawn duel.
        if (Side1.Meisuu >= Side2.Meisuu)
            Side1.Win = true;
        if (Side1.Meisuu <= Side2.Meisuu)
            Side2.Win = true;
    }
    Display->ShowDecision();

    TDuelOutcome outcome;
    if (Side1.Win && Side2.Win) {
        outcome.Code1 = CodeDrawn;
        outcome.Code2 = CodeDrawn;
    } else {
        // The roll is made for the winner too, side 1 first.
        const auto code = [](const TDuelSide& s) {
            const int r = Random(100);
            if (s.Win)
                return int{CodeWon};
            // A losing ruler is killed whatever the roll; others are captured on 0 to 49 and
            // killed on 50 to 99.
            return r >= 50 || s.General.Kunshu ? int{CodeKilled} : int{CodeCaptured};
        };
        outcome.Code1 = code(Side1);
        outcome.Code2 = code(Side2);
    }
    Display->ShowOutcome(1, outcome.Code1);
    Display->ShowOutcome(2, outcome.Code2);
    outcome.Deployed1 = Side1.Deployed;
    outcome.Deployed2 = Side2.Deployed;
    outcome.Meisuu1 = Side1.Meisuu;
    outcome.Meisuu2 = Side2.Meisuu;
    return outcome;
}

TDuelOutcome FightComputerDuel(const TDuelGeneral& general1, const TDuelGeneral& general2)
{
    TDuel duel;
    duel.Setup(general1, general2);
    duel.DeploySide1Auto();
    return duel.Sortie();
}
