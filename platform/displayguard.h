#pragma once

// Guards the construction of the application object. Without a usable window
// system the toolkit would end the process with an abort and advice that does
// not fit (reinstalling). While the guard is armed, that failure is answered
// with one line saying what is missing and how to start the game, and the
// process exits with StartupFailureExitCode instead. Messages the toolkit
// prints meanwhile are held back and passed on once the guard is released.
class TDisplayGuard {
public:
    TDisplayGuard(int argc, char** argv);
    ~TDisplayGuard();
    TDisplayGuard(const TDisplayGuard&) = delete;
    TDisplayGuard& operator=(const TDisplayGuard&) = delete;

    // Call once the application object exists.
    void Release();
};

constexpr int StartupFailureExitCode = 3;
