#pragma once

#include "campaign/rules/card.h"

// What a duel reads of a general: his level and whether he is the ruler.
struct TDuelGeneral {
    int Shouki = 1;
    bool Kunshu = false;

    TDuelGeneral() = default;
    TDuelGeneral(int shouki, bool kunshu) : Shouki(shouki), Kunshu(kunshu) {}
    explicit TDuelGeneral(const TCard& card) : Shouki(card.Shouki), Kunshu(card.Kunshu) {}

    bool operator==(const TDuelGeneral&) const = default;
};
