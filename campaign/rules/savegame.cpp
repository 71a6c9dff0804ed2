/*
 * Copies a running campaign into a plain snapshot, judges whether a snapshot could have come from
 * play, and rebuilds a campaign from one. Generals travel as home nation and slot: capture finds
 * the slot by the card's name, restore takes name and level back from the roster. ImpossibleState
 * has to pass before RestoreCampaign, which uses the saved slots as indexes unchecked. The checks
 * go from single values to one nation to all three, and later ones lean on ranges that earlier
 * ones proved.
 */
#include "campaign/rules/savegame.h"

#include "campaign/rules/campaignnumber.h"
#include "campaign/rules/roster.h"
#include "platform/random.h"

#include <algorithm>
#include <map>
#include <set>


namespace {

int RosterSize(int kokkaNo) { return static_cast<int>(NationData(kokkaNo).Roster.size()); }

// Every general's roster slot by name; names are unique across the three rosters.
const std::map<std::string, SavedGeneral>& SlotsByName()
{
    static const std::map<std::string, SavedGeneral> slots = [] {
        std::map<std::string, SavedGeneral> all;
        for (int n = 0; n < KokkaCount; ++n)
            for (int s = 1; s <= RosterSize(n); ++s) {
                const RosterEntry& entry = NationData(n).Roster[static_cast<std::size_t>(s - 1)];
                all.emplace(entry.Name, SavedGeneral{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(s),
                                                     entry.Shouki});
            }
        return all;
    }();
    return slots;
}

bool IsRulerOf(const SavedGeneral& g, int kokkaNo) { return g.Kokka == kokkaNo && g.Slot == 1; }

std::string At(int kokkaNo, const char* what) { return "nation " + std::to_string(kokkaNo) + ": " + what; }

// The checks of one nation that need no other nation.
std::string ImpossibleNation(const SavedNation& nation, int n)
{
    if (nation.Country < 0 || nation.Country > TotalCountry)
        return At(n, "territories out of range");
    // An open slot here would let Recruit draw a card with no name; for nation 2, with 29 rows,
    // slots 30 to 40 must be taken.
    for (int s = RosterSize(n) + 1; s <= MeiboSize; ++s)
        if (!nation.Touyou[static_cast<std::size_t>(s)])
            return At(n, "an empty roster slot can be drawn");
    // Recruit closes these slots when the nation is made; an open one would let the same general
    // be recruited twice.
    for (int s = 1; s <= NationData(n).InitialBushou; ++s)
        if (!nation.Touyou[static_cast<std::size_t>(s)])
            return At(n, "a starting general's slot can be drawn again");
    for (std::size_t i = 0; i < nation.Bushou.size(); ++i) {
        const SavedGeneral& g = nation.Bushou[i];
        // Kokka is tested first because RosterSize throws for an unknown nation; the lines below
        // can then index by both numbers.
        if (g.Kokka >= KokkaCount || g.Slot < 1 || g.Slot > RosterSize(g.Kokka))
            return At(n, "a general from no roster slot");
        if (g.Shouki != NationData(g.Kokka).Roster[g.Slot - 1u].Shouki)
            return At(n, "a general's level out of range");
        if (g.Slot == 1 && g.Kokka != n)
            return At(n, "serves another nation's ruler");
        // The ruler joins first and RemoveBushou keeps the order of the rest, so he stays at index
        // 0 while he serves. ImpossibleState relies on this when it looks for him at the front
        // alone.
        if (IsRulerOf(g, n) && i != 0)
            return At(n, "its ruler is not its first general");
    }
    return {};
}

} // namespace

std::string ImpossibleReplayStart(int playerKokka, std::uint32_t number, bool startKnown, std::uint64_t startState,
                                  const std::vector<TDecision>& decisions)
{
    if (number > LastCampaignNumber)
        return "campaign number out of range";
    // Number 0 means there is no number to hold the start against, so any start state passes.
    if (number != 0 && (!startKnown || startState != NumberStartState(number)))
        return "the generator did not start from the campaign's number";
    // An empty list passes, as in saves that kept no decisions; otherwise the first must hold
    // exactly one value, the player's nation.
    if (!decisions.empty() && decisions.front() != TDecision{TDecisionKind::Nation, {playerKokka}})
        return "the decisions do not begin with the player's nation";
    return {};
}

std::optional<SavedCampaign> CaptureCampaign(const TCampaign& campaign)
{
    // The generator's position is part of the campaign: without it the draws after a restore would
    // differ, so no position means no save.
    const std::optional<std::uint64_t> random = Rng().ExportState();
    if (!random)
        return std::nullopt;
    SavedCampaign saved;
    saved.PlayerKokka = campaign.PlayerKokka;
    saved.RandomState = *random;
    saved.Turns = campaign.CampaignTurns;
    saved.Battles = campaign.CampaignBattles;
    saved.Duels = campaign.CampaignDuels;
    saved.Number = campaign.Number;
    saved.Day = campaign.Day;
    saved.StartKnown = campaign.StartKnown;
    saved.StartState = campaign.StartState;
    saved.Decisions = campaign.Played;
    for (int n = 0; n < KokkaCount; ++n) {
        if (!campaign.Kokka[n])
            return std::nullopt;
        const TKokka& nation = *campaign.Kokka[n];
        SavedNation& out = saved.Nations[static_cast<std::size_t>(n)];
        for (int s = 1; s <= MeiboSize; ++s)
            out.Touyou[static_cast<std::size_t>(s)] = nation.Meibo[static_cast<std::size_t>(s)].Touyou;
        for (const CardPtr& card : nation.Bushou) {
            const auto it = SlotsByName().find(card->Name);
            if (it == SlotsByName().end())
                return std::nullopt;
            // Home nation and slot come from the lookup, so a captured general is listed under
            // nation n, which he serves, but keeps the slot he came from.
            out.Bushou.push_back(SavedGeneral{it->second.Kokka, it->second.Slot, card->Shouki});
        }
        out.Country = nation.Country;
        out.FallAnnounced = nation.FallAnnounced;
    }
    return saved;
}

std::string ImpossibleState(const SavedCampaign& saved)
{
    if (saved.PlayerKokka >= KokkaCount)
        return "no such player nation";
    // -1 is let through as the mark of a save without a turn count; RestoreCampaign turns it into
    // 0.
    if (saved.Turns < -1 || saved.Turns > MaxSavedTurns)
        return "turns out of range";
    for (const TTally& tally : {saved.Battles, saved.Duels})
        for (const int count : {tally.Won, tally.Drawn, tally.Lost})
            if (count < 0 || count > MaxSavedFights)
                return "battles or duels out of range";
    if (std::string why = ImpossibleReplayStart(saved.PlayerKokka, saved.Number, saved.StartKnown, saved.StartState,
                                                saved.Decisions);
        !why.empty())
        return why;
    std::set<std::pair<int, int>> serving;
    int territories = 0;
    int fallen = 0;
    for (int n = 0; n < KokkaCount; ++n) {
        const SavedNation& nation = saved.Nations[static_cast<std::size_t>(n)];
        if (std::string why = ImpossibleNation(nation, n); !why.empty())
            return why;
        for (const SavedGeneral& g : nation.Bushou) {
            // ImpossibleNation has already bounded Kokka and Slot. The flag belongs to the home
            // nation, whose Recruit could otherwise draw the same general again.
            if (!saved.Nations[g.Kokka].Touyou[g.Slot])
                return At(n, "serves a general whose roster slot is still open");
            // The set spans all three nations, so it catches a general listed twice in one nation
            // as well as one listed in two.
            if (!serving.emplace(g.Kokka, g.Slot).second)
                return At(n, "serves a general who already serves");
        }
        territories += nation.Country;

        // Between turns a nation has fallen exactly when it has no territory
        // left: a ruler's death hands all his land to the victor.
        const bool hasRuler = !nation.Bushou.empty() && IsRulerOf(nation.Bushou.front(), n);
        const bool standing = hasRuler && nation.Country > 0;
        if (!hasRuler && nation.Country > 0)
            return At(n, "holds territories without its ruler");
        // The flag must be the opposite of standing, so equal values are wrong either way.
        if (standing == nation.FallAnnounced)
            return At(n, standing ? "standing but announced fallen" : "fallen but never announced");
        if (!standing && n == saved.PlayerKokka)
            return "the player's nation has fallen";
        fallen += standing ? 0 : 1;
    }
    // Every battle moves territories between its two sides; only a battle in
    // which both rulers fell loses land, and that ends the campaign.
    if (territories != TotalCountry)
        return "territories add up to " + std::to_string(territories);
    // The player's nation stands by now, so two fallen nations are both his rivals and the
    // campaign would be over.
    if (fallen > 1)
        return "both other nations have fallen";
    return {};
}

void RestoreCampaign(TCampaign& campaign, const SavedCampaign& saved)
{
    campaign.FreeKokka();
    for (std::uint8_t n = 0; n < KokkaCount; ++n) {
        const SavedNation& from = saved.Nations[n];
        // The constructor fills in names, levels and the ruler mark, but also enlists the starting
        // generals; that is why the Touyou flags are overwritten and Bushou is emptied below.
        auto nation = std::make_unique<TKokka>(n);
        for (int s = 1; s <= MeiboSize; ++s)
            nation->Meibo[static_cast<std::size_t>(s)].Touyou = from.Touyou[static_cast<std::size_t>(s)];
        nation->Bushou.clear();
        for (const SavedGeneral& g : from.Bushou) {
            const RosterEntry& entry = NationData(g.Kokka).Roster[g.Slot - 1u];
            // Slot 1 is enough to mark the ruler, since ImpossibleNation lets no nation serve
            // another's. The cards are new objects, so pointers kept from before the restore match
            // none of them.
            nation->Bushou.push_back(std::make_shared<TCard>(entry.Name, entry.Shouki, g.Slot == 1));
        }
        nation->Country = from.Country;
        nation->FallAnnounced = from.FallAnnounced;
        campaign.Kokka[n] = std::move(nation);
    }
    campaign.PlayerKokka = saved.PlayerKokka;
    campaign.CampaignTurns = std::max(saved.Turns, 0);
    campaign.CampaignBattles = saved.Battles;
    campaign.CampaignDuels = saved.Duels;
    campaign.Number = saved.Number;
    campaign.Day = saved.Day;
    campaign.StartKnown = saved.StartKnown;
    campaign.StartState = saved.StartState;
    campaign.Played = saved.Decisions;
    // Set last, so that no draw made while rebuilding could shift the position play goes on from.
    Rng().ImportState(saved.RandomState);
}
