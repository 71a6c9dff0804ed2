#pragma once

#include <functional>

[[noreturn]] void QuickExit(int code);

// Ending the game at once (std::_Exit) skips every destructor. What must
// still happen on the way out registers here for as long as it lives.
class TQuickExitStep {
public:
    explicit TQuickExitStep(std::function<void()> step);
    ~TQuickExitStep();
    TQuickExitStep(const TQuickExitStep&) = delete;
    TQuickExitStep& operator=(const TQuickExitStep&) = delete;

private:
    std::function<void()> Step;
    friend void QuickExit(int code);
};

// Runs the registered steps, newest first, and ends the process.
[[noreturn]] void QuickExit(int code);
