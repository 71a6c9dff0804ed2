#include "presentation/effectbox.h"
