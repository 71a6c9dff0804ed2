#include "platform/displayguard.h"

// Windows always has a desktop to open windows on: nothing to guard.
TDisplayGuard::TDisplayGuard(int, char**) {}
TDisplayGuard::~TDisplayGuard() = default;
void TDisplayGuard::Release() {}
