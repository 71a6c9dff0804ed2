/*
 * Draws one card by percentage rolls: the first chooses between a number and a special card, the
 * second picks which special card.
 */
#include "battle/rules/cardkind.h"

#include "platform/random.h"

int DrawCard(bool numberOnly, bool ruler)
{
    if (numberOnly)
        return Random(9) + 1;
    const int r = Random(100) + 1;
    if (r <= (ruler ? 60 : 80))
        return Random(9) + 1;
    // The limits are cumulative: a ruler gets 勅命 on 26 to 55, so on 30% of these rolls and on 40%
    // × 30% = 12% of his draws overall.
    const int s = Random(100) + 1;
    if (ruler) {
        if (s <= 25) return CardTenmei;
        if (s <= 55) return CardChokumei;
        if (s <= 60) return CardGyakuzoku;
        if (s <= 80) return CardHukuhei;
        return CardKakei;
    }
    if (s <= 10) return CardTenmei;
    if (s <= 25) return CardChokumei;
    if (s <= 40) return CardToubatu;
    if (s <= 50) return CardGyakuzoku;
    if (s <= 70) return CardHukuhei;
    if (s <= 85) return CardKakei;
    if (s <= 95) return CardIkkiuchi;
    return CardTensi;
}
