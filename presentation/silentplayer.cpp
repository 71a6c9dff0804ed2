#include "presentation/silentplayer.h"
