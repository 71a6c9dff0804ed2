#include "campaign/rules/campaign.h"

#include "platform/random.h"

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

void TCampaign::Begin(int playerKokka)
{
    FreeKokka();
    CreateKokka();
    PlayerKokka = static_cast<std::uint8_t>(playerKokka);
    CampaignTurns = 0;
    CampaignBattles = TTally();
    CampaignDuels = TTally();
    NotPlaying = false;
}

void TCampaign::SeedGenerator(std::uint64_t seed) { Rng().Seed(seed); }
