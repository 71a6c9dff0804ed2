/*
 * Holds two program-wide flags, both true at start-up.
 */
#include "campaign/gamestate.h"

bool NotPlaying = true;
bool BgmEnabled = true;
