/*
 * Decides whether a computer side deploys again and which unsent general it sends, using the
 * shared generator for whatever is left to chance.
 */
#include "battle/rules/computer.h"

#include "platform/random.h"

#include <algorithm>

bool WantMoreCards(int own, int opponent, int shouki, bool kunshu, bool ownOnly)
{
    if (!ownOnly) {
        // A ruler deploys exactly while he is behind.
        if (kunshu)
            return own < opponent;
        if (own < opponent && Random(6) + 1 <= shouki)
            return true;
    }
    // Also reached by a non-ruler who is behind but fails his level roll: at level 3 with 7
    // against 9 his chance is 0.5 + 0.5 × 0.55 = 0.775. Only values 4 to 8 make the last draw.
    int chance = 0;
    switch (own) {
    case 4: chance = 92; break;
    case 5: chance = 85; break;
    case 6: chance = 68; break;
    case 7: chance = 55; break;
    case 8: chance = 23; break;
    case 9: return false;
    default: return true; // 0 to 3
    }
    return Random(100) + 1 <= chance;
}

Army UnsentGenerals(const Army& army1, const Army& sent1)
{
    Army unsent;
    for (const CardPtr& card : army1)
        if (std::find(sent1.begin(), sent1.end(), card) == sent1.end())
            unsent.push_back(card);
    return unsent;
}

CardPtr PickShutujinAuto(const Army& army1, const Army& sent1)
{
    const Army unsent = UnsentGenerals(army1, sent1);
    if (unsent.empty())
        return nullptr;
    return unsent[static_cast<std::size_t>(Random(static_cast<int>(unsent.size())))];
}
