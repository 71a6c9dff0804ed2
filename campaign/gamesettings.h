#pragma once

#include "platform/settings.h"

// The values of the ｵﾌﾟｼｮﾝ menu the game remembers between runs. Their
// defaults are the game as it plays when nobody touches the menu.
extern const TBoolSetting BgmSetting;
extern const TIntSetting MusicVolumeSetting; // a step of Timgfrm's volume
extern const TIntSetting BattlePaceSetting;  // a TBattlePace
extern const TBoolSetting GuideSetting;      // ｶﾞｲﾄﾞ: help for new players
