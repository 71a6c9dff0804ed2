/*
 * Redraws one terminal line in place by returning to its start with '\r', and blanks it at the
 * end. Shown records whether something is on the line, so a run that ends within the quiet time
 * writes nothing at all.
 */
#include "tools/balance/progress.h"

#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int BarWidth = 40;
constexpr auto QuietTime = std::chrono::seconds(1);

} // namespace

// A total of zero disables the bar, which keeps Update from dividing by zero.
TProgressBar::TProgressBar(std::ostream& out, bool enabled, std::size_t total)
    : Out(out), Enabled(enabled && total > 0), Total(total)
{
}

// `done` must not exceed Total, or the count of blanks turns negative. At 30 of 60 the bar has 20
// marks and reads 50 %.
void TProgressBar::Update(std::size_t done)
{
    if (!Enabled || (!Shown && std::chrono::steady_clock::now() - Start < QuietTime))
        return;
    Shown = true;
    const auto filled = static_cast<int>(done * BarWidth / Total);
    Out << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
        << std::string(static_cast<std::size_t>(BarWidth - filled), ' ') << "] " << done * 100 / Total << " %"
        << std::flush;
}

void TProgressBar::Finish()
{
    // The longest line is 48 characters: the bar, two brackets, a space, "100" and " %". Hence
    // BarWidth + 8.
    if (Shown)
        Out << '\r' << std::string(BarWidth + 8, ' ') << '\r' << std::flush;
    Shown = false;
    Enabled = false;
}

bool StderrIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}
