#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

// Reports the start-up of a window to bench_startup on standard output.
// Without arguments: at the first paint of any window, the moment (steady
// clock, shared with the parent) and the CPU time so far, then it exits.
// With "<start µs> <cpu ms> <run ms>" (the parent's steady-clock moment of
// starting it): also the CPU time at <cpu ms> after the start, and the peak
// memory at <run ms>, when it exits.
class FirstPaintProbe : public QObject {
public:
    // exit ends the process at once; the game's releases what a real exit
    // would (its autosave lock), so that the next run starts as a player's.
    FirstPaintProbe(int argc, char* argv[], void (*exit)(int) = _exit) : Exit(exit)
    {
        if (argc < 4)
            return;
        Lasting = true;
        const long long start = std::atoll(argv[1]);
        const auto at = [start](long long ms) {
            return int(std::max(0LL, (start + ms * 1000 - NowUs()) / 1000));
        };
        QTimer::singleShot(at(std::atoll(argv[2])), Qt::PreciseTimer, [] {
            std::printf("cpu %lld\n", CpuUs());
            std::fflush(stdout);
        });
        QTimer::singleShot(at(std::atoll(argv[3])), Qt::PreciseTimer, [this] {
            std::printf("peak %lld\n", PeakKiB());
            std::fflush(stdout);
            Exit(0);
        });
    }

    static long long NowUs()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Every thread's, the process's children's not.
    static long long CpuUs()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
               + usage.ru_stime.tv_usec;
    }
    static long long PeakKiB()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || Painted)
            return false;
        Painted = true;
        std::printf("paint %lld %lld\n", NowUs(), CpuUs());
        std::fflush(stdout);
        if (!Lasting)
            Exit(0);
        return false;
    }

private:
    void (*Exit)(int);
    bool Lasting = false;
    bool Painted = false;
};
