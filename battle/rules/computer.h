#pragma once

#include "campaign/rules/card.h"

// Whether a computer side makes another deploy step. Own and opponent are
// the duel values; with ownOnly the opponent's value plays no part (side 1
// of a battle between computers, which deploys before side 2 has a value).
bool WantMoreCards(int own, int opponent, int shouki, bool kunshu, bool ownOnly);
inline bool WantMoreCards(int own, int opponent, const TCard& general, bool ownOnly)
{
    return WantMoreCards(own, opponent, general.Shouki, general.Kunshu, ownOnly);
}

// The generals of side 1's army that have not fought yet, in army order.
Army UnsentGenerals(const Army& army1, const Army& sent1);

// A computer side 1 sends one of its unsent generals at random; the draw is
// made even when only one is left. Null when every general has fought.
CardPtr PickShutujinAuto(const Army& army1, const Army& sent1);
