#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One general in service. Names are UTF-8. A card never changes once built.
class TCard {
public:
    TCard(std::string name, std::int32_t shouki, bool kunshu)
        : Name(std::move(name)), Shouki(shouki), Kunshu(kunshu) {}

    const std::string Name;
    const std::int32_t Shouki;
    const bool Kunshu;
};

// Cards are shared: a nation holds its generals, and armies, the sortie list
// and the dialogs refer to them. A killed general's card lives on until the
// last list that still names him lets go of it.
using CardPtr = std::shared_ptr<TCard>;

// The generals one side sends into a battle. Owns nothing of its nation.
using Army = std::vector<CardPtr>;
