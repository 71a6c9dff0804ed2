/*
 * Builds a nation from its fixed roster and makes a turn's choices for it: who joins, whom to
 * attack, and with how many and which generals. Meibo tells which roster slots can still be drawn,
 * Bushou holds the cards in service, and a recruit changes both together. Drawing a recruit, a
 * target or an army repeats until a draw fits, so rejected draws move the generator on too.
 */
#include "campaign/rules/kokka.h"

#include "campaign/rules/roster.h"
#include "platform/random.h"

#include <algorithm>


TKokka::TKokka(std::uint8_t kokkaNo) : KokkaNo(kokkaNo)
{
    const NationTable& data = NationData(kokkaNo);
    Country = data.Country;
    KunshuName = data.KunshuName;
    KokkaName = data.KokkaName;
    SetupMeibo();
    std::string unusedName;
    std::int32_t unusedShouki = 0;
    Recruit(unusedName, unusedShouki, true);
}

void TKokka::SetupMeibo()
{
    for (TCardData& slot : Meibo)
        slot = TCardData{};
    const NationTable& data = NationData(KokkaNo);
    for (std::size_t i = 0; i < data.Roster.size(); ++i) {
        Meibo[i + 1].Name = data.Roster[i].Name;
        Meibo[i + 1].Shouki = data.Roster[i].Shouki;
    }
    Meibo[1].Kunshu = true;
    // Slots past the roster count as taken, or Recruit could draw a nameless general; nation 1 has
    // 17 rows, so its slots 18 to 40 are closed.
    for (int s = 1; s <= MeiboSize; ++s)
        if (Meibo[s].Name.empty())
            Meibo[s].Touyou = true;
}

bool TKokka::Recruit(std::string& name, std::int32_t& shouki, bool initial)
{
    if (initial) {
        const int k = NationData(KokkaNo).InitialBushou;
        for (int s = 1; s <= k; ++s) {
            Meibo[s].Touyou = true;
            Bushou.push_back(std::make_shared<TCard>(Meibo[s].Name, Meibo[s].Shouki, Meibo[s].Kunshu));
        }
        return false;
    }
    // Slot 0 is skipped because its Touyou stays false: counted as free, it would keep the loop
    // below searching forever once slots 1 to 40 are taken.
    const bool anyFree = std::any_of(Meibo.begin() + 1, Meibo.end(), [](const TCardData& d) { return !d.Touyou; });
    if (!anyFree)
        return false;
    for (;;) {
        const int s = Random(MeiboSize) + 1;
        TCardData& slot = Meibo[s];
        if (slot.Touyou)
            continue;
        name = slot.Name;
        shouki = slot.Shouki;
        slot.Touyou = true;
        Bushou.push_back(std::make_shared<TCard>(slot.Name, slot.Shouki, slot.Kunshu));
        return true;
    }
}

int TKokka::BushouCount() const { return IsFallen() ? 0 : static_cast<int>(Bushou.size()); }

bool TKokka::HasKunshu() const
{
    return std::any_of(Bushou.begin(), Bushou.end(), [](const CardPtr& c) { return c->Kunshu; });
}

bool TKokka::IsFallen() const { return !HasKunshu() || Country <= 0; }

std::uint8_t TKokka::ChooseTarget(const TNations& nations) const
{
    for (;;) {
        const int r = Random(KokkaCount);
        if (r != KokkaNo && nations[r] && !nations[r]->IsFallen())
            return static_cast<std::uint8_t>(r);
    }
}

int TKokka::AttackSize(const TKokka& enemy) const
{
    const int m = std::min(BushouCount(), enemy.BushouCount());
    // With 5 and 8 generals m is 5 and r runs from 0 to 4; 0 and 1 both give 1, so an army of 1 is
    // twice as likely as one of 2, 3 or 4.
    const int r = Random(std::max(m, 1));
    return r >= 1 ? r : 1;
}

void TKokka::PickBushou(Army& list, int n) const
{
    const int c = static_cast<int>(Bushou.size());
    do {
        const CardPtr& card = Bushou[static_cast<std::size_t>(Random(c))];
        if (std::find(list.begin(), list.end(), card) != list.end())
            continue;
        // The ruler goes only when n asks for the whole nation; for a smaller army a draw of him
        // is passed over.
        if (n >= c || !card->Kunshu)
            list.push_back(card);
    } while (static_cast<int>(list.size()) < n);
}

void TKokka::RemoveBushou(const CardPtr& card)
{
    const auto it = std::find(Bushou.begin(), Bushou.end(), card);
    if (it != Bushou.end())
        Bushou.erase(it);
}
