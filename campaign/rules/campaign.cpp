/*
 * Starts a campaign by settling the random generator first, then resetting the counts and building
 * new nations, so that the recorded start and the decisions that follow can reproduce it.
 */
#include "campaign/rules/campaign.h"

#include "campaign/rules/campaignnumber.h"
#include "platform/random.h"

namespace {

bool GeneratorFixed = false;

} // namespace

void TCampaign::CreateKokka()
{
    for (std::uint8_t n = 0; n < KokkaCount; ++n)
        if (!Kokka[n])
            Kokka[n] = std::make_unique<TKokka>(n);
}

void TCampaign::FreeKokka()
{
    for (auto& nation : Kokka)
        nation.reset();
}

void TCampaign::Begin(int playerKokka, std::uint32_t number, std::optional<std::uint64_t> startState)
{
    // A given start position or a fixed generator leaves the number at 0, and the campaign stays
    // unnumbered.
    if (number == 0 && !startState && !GeneratorFixed)
        number = DrawCampaignNumber();
    if (number != 0)
        Rng().Seed(NumberSeed(number));
    else if (startState)
        Rng().ImportState(*startState);
    Number = number;
    // Taken before the nations are built, so any draw made from here on belongs to the replay.
    const std::optional<std::uint64_t> start = Rng().ExportState();
    StartKnown = start.has_value();
    StartState = start.value_or(0);
    Played = {TDecision{TDecisionKind::Nation, {playerKokka}}};
    Day = 0;
    // CreateKokka fills only empty slots, so without this the old nations would carry over.
    FreeKokka();
    CreateKokka();
    PlayerKokka = static_cast<std::uint8_t>(playerKokka);
    CampaignTurns = 0;
    CampaignBattles = TTally();
    CampaignDuels = TTally();
    NotPlaying = false;
}

void TCampaign::SeedGenerator(std::uint64_t seed) { Rng().Seed(seed); }

void TCampaign::FixGenerator(std::uint64_t seed)
{
    GeneratorFixed = true;
    Rng().Seed(seed);
}
