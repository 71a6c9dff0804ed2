#pragma once

#include "campaign/rules/difficulty.h"

#include <cstdint>
#include <memory>

// How the simulated player decides: nation, target, generals and sortie
// order always as the computer does; 布陣 or 出陣 by the computer's own rule
// (a player who plays like the computer) or by the guide's best choice.
enum class TPlayerStyle { Computer, Guide };

struct TCampaignSetup {
    int Nation = 0; // 0 魏, 1 呉, 2 蜀
    TDifficulty Difficulty = TDifficulty::Normal;
    TPlayerStyle Player = TPlayerStyle::Computer;
    // A campaign still running after this many turns counts as neither won
    // nor lost.
    int MaxTurns = 500;
};

struct TCampaignResult {
    bool Unified = false;
    bool Fallen = false;
    int Turns = 0;
    int Battles = 0; // the player's
};

class TDuelPolicy;

// Plays whole campaigns by the turn's rules, without any window: the
// player's attack, each computer's move (an invasion of the player or a war
// between computers), unification or recruitment. Its policies, and what
// they have worked out, serve every campaign it plays.
class TCampaignSimulator {
public:
    explicit TCampaignSimulator(const TCampaignSetup& setup);
    ~TCampaignSimulator();

    // The game's generator is seeded with `seed` first, so a seed and a
    // setup always give the same campaign.
    TCampaignResult Play(std::uint64_t seed);

private:
    TCampaignSetup Setup;
    std::unique_ptr<TDuelPolicy> PlayerPolicy;
    std::unique_ptr<TDuelPolicy> ComputerPolicy;
};
