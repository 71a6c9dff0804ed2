// The effect box's schedule: frame k is due k pauses after the first frame,
// never earlier; a frame that comes late is still shown, and none is skipped.
#include "effectboxfixture.h"
#include "platform/gameclock.h"

#include <QTest>
#include <functional>

namespace {
// Holds the user-interface thread until the game clock has moved on.
void SpendGameTime(std::int64_t ms)
{
    const GameClock& clock = GameClock::Instance();
    const std::int64_t until = clock.NowMs() + ms;
    while (clock.NowMs() < until) {
    }
}
} // namespace

class TestEffectSchedule : public QObject {
    Q_OBJECT
private slots:
    void init() { GameClock::Instance().SetSpeed(20); }
    void cleanup() { GameClock::Instance().SetSpeed(1); }

    void framesAreNeverEarly_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("Wait true") << true;
        QTest::newRow("Wait false") << false;
    }
    void framesAreNeverEarly()
    {
        QFETCH(bool, wait);
        EffectBoxFixture f(40, 30);
        f.Box->SetWait(wait);
        f.Box->SetWaitTime(30);
        const GameClock& clock = GameClock::Instance();
        std::vector<std::int64_t> stepEnds;
        f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) { stepEnds.push_back(clock.NowMs()); };
        const std::int64_t start = clock.NowMs();
        f.Box->FadeIn(TestPicture(40, 30), false);
        const std::int64_t end = clock.NowMs();
        QCOMPARE(stepEnds.size(), std::size_t(16));
        // Step k + 1 is drawn once pause k has ended, at start + (k + 1) x 30 or later.
        for (std::size_t k = 1; k < stepEnds.size(); ++k)
            QVERIFY2(stepEnds[k] - start >= std::int64_t(k) * 30, qPrintable(QStringLiteral("step %1 early").arg(k + 1)));
        QVERIFY(end - start >= 16 * 30);
    }

    // Steps that take longer than their pause: the screen shows at every
    // step just what it shows when every step is on time.
    void lateFramesAreAllShown_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("FadeIn") << 0;
        QTest::newRow("CenterWipe") << 1;
        QTest::newRow("Shake") << 2;
    }
    void lateFramesAreAllShown()
    {
        QFETCH(int, which);
        const std::function<void(TEffectBox&, const QPixmap&)> plays[] = {
            [](TEffectBox& b, const QPixmap& p) { b.FadeIn(p, false); },
            [](TEffectBox& b, const QPixmap& p) { b.CenterWipe(p, emShow, eaHorizontal, Qt::black, 10); },
            [](TEffectBox& b, const QPixmap& p) { b.Shake(p, eaVertical, 5, 2, false); },
        };
        const auto framesShown = [&](int waitTime, std::int64_t stepCost) {
            EffectBoxFixture f(40, 30);
            f.Box->SetWaitTime(waitTime);
            f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) {
                f.Frames.push_back(f.Screen());
                SpendGameTime(stepCost);
            };
            plays[which](*f.Box, TestPicture(40, 30));
            return f.Frames;
        };
        const std::vector<QImage> onTime = framesShown(0, 0);
        QVERIFY(onTime.size() >= 2);
        QCOMPARE(framesShown(5, 12), onTime);
    }
};

QTEST_MAIN(TestEffectSchedule)
#include "test_effect_schedule.moc"
