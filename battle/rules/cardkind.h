#pragma once

// Kinds of the cards a side draws when it deploys: 1 to 9 are number cards.
enum CardKind : int {
    CardTenmei = 10,    // 天命: two more luck numbers
    CardChokumei = 11,  // 勅命: one more luck number
    CardToubatu = 12,   // 討伐: one luck number fewer
    CardGyakuzoku = 13, // 逆賊: two luck numbers fewer
    CardHukuhei = 14,   // 伏兵: one more troop
    CardKakei = 15,     // 火計: two more troops
    CardIkkiuchi = 16,  // 一騎討: single combat on the largest luck numbers
    CardTensi = 17,     // 天子奉戴: the duel is won outright
};

constexpr int FirstCardKind = 1;
constexpr int LastCardKind = 17;

constexpr bool IsNumberCard(int kind) { return kind >= 1 && kind <= 9; }

// One card for a deploy step. A ruler draws special cards twice as often,
// but never 討伐, 一騎討 or 天子奉戴.
int DrawCard(bool numberOnly, bool ruler);
