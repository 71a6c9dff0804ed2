/*
 * Plays a campaign turn by turn with the game's own rule classes until the player's nation has
 * unified the land, has fallen or runs out of turns. A turn is the player's attack, then the
 * computers' moves, then the check for unification and, if the campaign goes on, recruitment. All
 * battles pass through one function, which also updates the flag that ends the campaign early. The
 * simulator seeds the shared generator and lends its long-lived policies to a fresh simulation for
 * each campaign.
 */
#include "tools/balance/campaignsim.h"

#include "battle/rules/battle.h"
#include "battle/rules/computer.h"
#include "battle/rules/difficultypolicy.h"
#include "battle/rules/duelpolicy.h"
#include "battle/rules/optimalpolicy.h"
#include "campaign/rules/campaign.h"
#include "platform/random.h"

#include <memory>

namespace {

// Lives for a single campaign. It keeps a reference to the setup and borrows the policies, so
// their owner must outlive it.
class TSimulation {
public:
    TSimulation(const TCampaignSetup& setup, TDuelPolicy* player, TDuelPolicy* computer)
        : Setup(setup), PlayerPolicy(player), ComputerPolicy(computer)
    {
        // From where the generator was seeded: a campaign without a number.
        Game.Begin(setup.Nation, 0, Rng().ExportState());
        Game.NotPlaying = false;
    }

    TCampaignResult Play()
    {
        while (!Result.Unified && !Result.Fallen && Result.Turns < Setup.MaxTurns) {
            ++Result.Turns;
            PlayTurn();
        }
        return Result;
    }

private:
    void PlayTurn()
    {
        // If the player falls in his own attack, the computers no longer move; after either kind
        // of fall there is no unification check or recruiting.
        if (PlayerAttack() || ComputerMoves())
            return;
        int fallen = 0;
        for (const auto& nation : Game.Kokka)
            fallen += nation->IsFallen() ? 1 : 0;
        // The player is known to be standing here, so two fallen nations mean that he alone is
        // left.
        if (fallen == 2) {
            Result.Unified = true;
            return;
        }
        for (int n = 0; n < KokkaCount; ++n) {
            std::string name;
            std::int32_t shouki = 0;
            // Fallen nations gain no generals. The name and level that Recruit hands back are not
            // used.
            if (!Game.Nation(n).IsFallen())
                Game.Nation(n).Recruit(name, shouki, false);
        }
    }

    // Each returns true when the player has fallen.
    bool PlayerAttack()
    {
        TKokka& player = Game.Player();
        const int target = player.ChooseTarget(Game.Kokka);
        Army army1, army2;
        player.PickBushou(army1, player.AttackSize(Game.Nation(target)));
        // The defender is matched to the number of generals actually picked, not the number asked
        // for, so the attacking army has to be filled first.
        Game.Nation(target).PickBushou(army2, static_cast<int>(army1.size()));
        return Fight(Game.PlayerKokka, target, army1, army2);
    }

    bool ComputerMoves()
    {
        for (int n = 0; n < KokkaCount; ++n) {
            TKokka& computer = Game.Nation(n);
            // The order of these tests matters: Random is called just for a computer nation still
            // standing. Drawing it earlier would shift the random sequence and change the campaign
            // that a seed gives.
            if (n == Game.PlayerKokka || computer.IsFallen() || Random(2) != 1)
                continue;
            const int target = computer.ChooseTarget(Game.Kokka);
            Army army1, army2;
            bool fallen = false;
            // The player fights as side 1 even when he is attacked, so the attacker fills army2
            // here, while in a war between computers it fills army1.
            if (target == Game.PlayerKokka) {
                // The player defends with exactly as many as attack him.
                computer.PickBushou(army2, computer.AttackSize(Game.Player()));
                Game.Player().PickBushou(army1, static_cast<int>(army2.size()));
                fallen = Fight(Game.PlayerKokka, n, army1, army2);
            } else {
                computer.PickBushou(army1, computer.AttackSize(Game.Nation(target)));
                Game.Nation(target).PickBushou(army2, static_cast<int>(army1.size()));
                fallen = Fight(n, target, army1, army2);
            }
            if (fallen)
                return true;
        }
        return false;
    }

    bool Fight(int kokka1, int kokka2, Army& army1, Army& army2)
    {
        // Testing side 1 alone is enough because both callers put the player there.
        const bool playerBattle = kokka1 == Game.PlayerKokka;
        TBattle battle;
        battle.Start(kokka1, kokka2, army1, army2, !playerBattle);
        // Wars between computers get no policies here and do not count in Result.Battles.
        if (playerBattle) {
            battle.SetPolicy(1, PlayerPolicy);
            battle.SetPolicy(2, ComputerPolicy);
            ++Result.Battles;
        }
        for (; battle.DuelIndex < battle.DuelCount; ++battle.DuelIndex) {
            // The generals already sent are passed in, so each pick must be added to Sent1 before
            // the next round. A null pick ends the battle before all its duels are fought.
            const CardPtr general = PickShutujinAuto(army1, battle.Sent1);
            if (!general)
                break;
            battle.Sent1.push_back(general);
            TDuel duel;
            battle.SetDuelPolicies(duel);
            duel.SetPlayerSide1(playerBattle);
            duel.Setup(TDuelGeneral(*general), TDuelGeneral(*battle.General2()));
            duel.DeploySide1Auto();
            battle.RecordDuel(duel.Sortie());
        }
        battle.Finish(Game.Kokka);
        // Read after Finish, which is handed the nations to settle the battle.
        Result.Fallen = Game.Player().IsFallen();
        return Result.Fallen;
    }

    const TCampaignSetup& Setup;
    TDuelPolicy* PlayerPolicy;   // null: the computer's rule
    TDuelPolicy* ComputerPolicy; // null: the computer's rule
    TCampaign Game;
    TCampaignResult Result;
};

} // namespace

TCampaignSimulator::TCampaignSimulator(const TCampaignSetup& setup)
    : Setup(setup), ComputerPolicy(MakeDifficultyPolicy(setup.Difficulty))
{
    // In the Computer style the pointer stays null, which stands for the computer's own rule.
    if (setup.Player == TPlayerStyle::Guide)
        PlayerPolicy = std::make_unique<TOptimalPolicy>();
}

// Defined here because the header merely declares TDuelPolicy, and unique_ptr needs the complete
// type to delete it.
TCampaignSimulator::~TCampaignSimulator() = default;

TCampaignResult TCampaignSimulator::Play(std::uint64_t seed)
{
    // Must come before the simulation is built: its constructor already reads the generator's
    // state to begin the campaign.
    TCampaign::SeedGenerator(seed);
    return TSimulation(Setup, PlayerPolicy.get(), ComputerPolicy.get()).Play();
}
