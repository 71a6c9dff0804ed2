/*
 * Defines the remembered options: key, default and, for integers, the lowest and highest value.
 * Steps count from zero, so the highest is the count minus one.
 */
#include "campaign/gamesettings.h"

#include "platform/battlepace.h"
#include "presentation/imgfrm.h"

const TBoolSetting BgmSetting{"sound/bgm", true};
const TIntSetting MusicVolumeSetting{"sound/volume", Timgfrm::DefaultMusicVolume, 0, Timgfrm::MusicVolumeSteps - 1};
const TIntSetting BattlePaceSetting{"battle/pace", static_cast<int>(TBattlePace::Standard), 0, BattlePaceCount - 1};
const TBoolSetting GuideSetting{"guide/on", false};
