/*
 * Checks a described duel position and builds the duel that stands there, with side 1 at some
 * point of its deployment and side 2 not yet started. DuelAt checks nothing itself, so
 * PositionError must have come back empty first.
 */
#include "battle/rules/duelposition.h"

#include <cstdint>

namespace {

constexpr int LowestLevel = 1;
constexpr int HighestLevel = 6;

std::string CheckLuck(const std::vector<int>& luck, const std::string& whose)
{
    if (luck.empty())
        return whose + " luck numbers: at least one is needed";
    std::uint32_t seen = 0;
    for (const int v : luck) {
        // The range test has to precede the shifts below; range and no repeats together keep a
        // list within the nine places of TBuunList.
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
    if (general.Shouki < LowestLevel || general.Shouki > HighestLevel)
        return whose + " level " + std::to_string(general.Shouki) + " is outside 1-6";
    return {};
}

} // namespace

std::string PositionError(const TDuelPosition& p)
{
    // All four checks run before the loop starts; the first message in this order is returned.
    for (const std::string& error : {CheckLuck(p.OwnLuck, "own"), CheckLuck(p.OppLuck, "opponent's"),
                                     CheckSide(p.Own, p.OwnTroops, "own"), CheckSide(p.Opp, p.OppTroops, "opponent's")})
        if (!error.empty())
            return error;
    if (p.OwnSteps < 0 || p.OwnSteps > MaxDeploy)
        return "own steps " + std::to_string(p.OwnSteps) + " are outside 0-5";
    for (const int card : p.OwnCards)
        if (card < 1 || card > 9)
            return "own card " + std::to_string(card) + " is outside 1-9";
    // Fewer cards than steps is accepted, because a step that draws 一騎討 or 天子奉戴 lays no number
    // card. With steps at most 5, this also keeps the cards within their array.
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
    // Needs the luck numbers and cards already in place; without a step the value stays 0, as
    // after Setup.
    if (p.OwnSteps > 0)
        duel.CalcMeisuu(1);
    TDuelSide& opp = duel.Side(2);
    opp.General = p.Opp;
    for (const int v : p.OppLuck)
        opp.BuunList.Append(v);
    opp.Heiryoku = p.OppTroops;
    return duel;
}
