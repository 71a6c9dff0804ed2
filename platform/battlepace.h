#pragma once

// The pace of battles the player chose under ｵﾌﾟｼｮﾝ → 速度: every wait and
// every effect pause at its full time, at a half or at a quarter.
enum class TBattlePace { Standard = 0, Fast = 1, Fastest = 2 };

constexpr int BattlePaceCount = 3;

// How many times faster than standard the game clock runs at this pace.
double PaceFactor(TBattlePace pace);

// Sets the pace of the game clock from now on.
void SetBattlePace(TBattlePace pace);
TBattlePace BattlePace();

// The wait of one line of the information box during a war between two
// computer nations: its full time, or at the fastest pace only a moment.
int ComputerWarWait(int milliseconds);
