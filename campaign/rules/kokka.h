#pragma once

#include "campaign/rules/card.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One roster slot.
struct TCardData {
    std::string Name;
    std::int32_t Shouki = 0;
    bool Kunshu = false;
    bool Touyou = false; // recruited already, or an empty slot
};

constexpr int MeiboSize = 40;
constexpr int KokkaCount = 3;
constexpr int TotalCountry = 15;

class TKokka;
// The three nations of a campaign, 0 魏, 1 呉, 2 蜀.
using TNations = std::array<std::unique_ptr<TKokka>, KokkaCount>;

// One of the three nations.
class TKokka {
public:
    explicit TKokka(std::uint8_t kokkaNo);

    std::vector<CardPtr> Bushou; // generals in service, in joining order
    std::uint8_t KokkaNo;
    std::int32_t Country = 0;
    std::array<TCardData, MeiboSize + 1> Meibo; // slots 1..40; slot 0 unused
    std::string KokkaName;
    std::string KunshuName;
    bool FallAnnounced = false;

    void SetupMeibo();
    bool Recruit(std::string& name, std::int32_t& shouki, bool initial);

    int BushouCount() const;
    const CardPtr& GetBushou(int index) const { return Bushou.at(static_cast<std::size_t>(index)); }
    bool HasKunshu() const;
    bool IsFallen() const;

    // A random other nation still standing, among `nations`.
    std::uint8_t ChooseTarget(const TNations& nations) const;
    int AttackSize(const TKokka& enemy) const;
    void PickBushou(Army& list, int n) const;

    // Battle bookkeeping: a general leaves or joins this nation's service.
    void RemoveBushou(const CardPtr& card);
    void AppendBushou(const CardPtr& card) { Bushou.push_back(card); }
};
