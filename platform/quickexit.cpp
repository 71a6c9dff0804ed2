/*
 * Steps join a shared list on construction and leave it on destruction, so QuickExit calls only
 * live ones.
 */
#include "platform/quickexit.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
std::vector<TQuickExitStep*>& Steps()
{
    // Built on first use, so that static objects can register too.
    static std::vector<TQuickExitStep*> steps;
    return steps;
}
}

TQuickExitStep::TQuickExitStep(std::function<void()> step) : Step(std::move(step)) { Steps().push_back(this); }

TQuickExitStep::~TQuickExitStep() { std::erase(Steps(), this); }

void QuickExit(int code)
{
    for (auto it = Steps().rbegin(); it != Steps().rend(); ++it)
        (*it)->Step();
    std::_Exit(code);
}
