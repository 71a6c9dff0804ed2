#include "platform/delay.h"

#include "platform/gameclock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

void Delay(int milliseconds, bool dispatchMessages)
{
    GameClock& clock = GameClock::Instance();
    const std::int64_t deadline = clock.NowMs() + milliseconds;
    for (;;) {
        if (dispatchMessages)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::int64_t remaining = deadline - clock.NowMs();
        if (remaining <= 0)
            return;
        if (clock.Manual()) {
            clock.Advance(remaining);
            continue;
        }
        const auto real = clock.RealDuration(remaining);
        if (!dispatchMessages) {
            std::this_thread::sleep_for(real);
            continue;
        }
        // A precise timer: Qt would pick a coarse one for long waits, which
        // may fire early; the loop above covers any early wake-up anyway.
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(real + std::chrono::microseconds(999)));
        loop.exec();
    }
}
