// Duels between two computer sides per second, through the rules alone.
#include "battle/rules/duel.h"
#include "platform/random.h"

#include <chrono>
#include <cstdio>

int main()
{
    // A fixed seed, so each run starts from the same generator state.
    Rng().Seed(12345);
    // The levels and ruler flags of the nations' starting generals.
    const TDuelGeneral generals[] = {{3, true}, {3, false}, {2, false}, {1, false}, {4, false},
                                     {2, true}, {5, false}, {6, false}, {1, false}, {3, false}};
    constexpr int generalCount = sizeof generals / sizeof generals[0];
    constexpr long duels = 5'000'000;

    long wins1 = 0;
    long draws = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < duels; ++i) {
        // Side 1 moves through the table with every duel, side 2 with every third, starting at
        // entry 7: duel 0 pairs entries 0 and 7, duel 3 pairs 3 and 8. The pattern repeats after
        // 30 duels, so 30 of the 100 ordered pairings occur.
        const TDuelOutcome outcome = FightComputerDuel(generals[i % generalCount], generals[(i / 3 + 7) % generalCount]);
        // A true comparison adds 1; duels that side 1 loses enter neither total.
        wins1 += outcome.Code1 == CodeWon;
        draws += outcome.Drawn();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("duels: %ld in %.3f s\n", duels, seconds);
    std::printf("duels per second (one core): %.0f (goal 2000000)\n", duels / seconds);
    std::printf("side 1 won %.1f %%, drawn %.1f %%\n", 100.0 * wins1 / duels, 100.0 * draws / duels);
    return 0;
}
