#pragma once

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// Ends the process at the first paint of any window, printing the moment
// (steady clock, shared with the parent) and the CPU time used so far.
class FirstPaintProbe : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
                                + usage.ru_stime.tv_usec;
        std::printf("%lld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
                    cpuUs);
        std::fflush(stdout);
        _exit(0);
    }
};
