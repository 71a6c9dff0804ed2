#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>

// A one-line bar for a terminal. It stays silent for the first second, so
// short runs print nothing, and leaves no trace on the line when finished.
class TProgressBar {
public:
    TProgressBar(std::ostream& out, bool enabled, std::size_t total);
    ~TProgressBar() { Finish(); }
    TProgressBar(const TProgressBar&) = delete;
    TProgressBar& operator=(const TProgressBar&) = delete;

    void Update(std::size_t done);
    void Finish();

private:
    std::ostream& Out;
    bool Enabled;
    bool Shown = false;
    std::size_t Total;
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};

// Whether standard error is a terminal.
bool StderrIsTerminal();
