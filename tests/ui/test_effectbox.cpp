// The effect box's protocol: properties, events, stops, refusals, pauses,
// destruction while drawing, and the title's entry effect.
#include "effectboxfixture.h"

#include "platform/gameclock.h"
#include "platform/random.h"
#include "presentation/titleeffect.h"

#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb Magenta = qRgb(255, 0, 255);

// One effect with what the protocol tests expect of it. The tests share these rows, so changing a
// size or step in Play means working out Steps again.
struct EffectCase {
    const char* Name;
    TEffect Effect;
    // Written out as a number instead of being taken from Effect, so that renumbering the enum
    // fails a test. The listed values skip 2, 4 and 6.
    int Ordinal;
    // Drawing events on a 40 x 30 box at the default resolution of 16: a horizontal wipe has 20 /
    // 5 = 4, a zoom or a vertical stretch 15 / 5 = 3, a shake two for each count.
    int Steps;
    std::function<void(TEffectBox&, const QPixmap&)> Play;
    // The final frame: the picture, or else this plain colour.
    bool EndsOnPicture;
    // Read only when EndsOnPicture is false; rows that end on the picture leave it at 0.
    QRgb EndColour;
};

// All eight effects on a 40 x 30 box.
const std::vector<EffectCase>& EffectCases()
{
    // Built once and kept to the end of the run, so tests may hold references to its rows.
    static const std::vector<EffectCase> cases = {
        {"FadeIn", efFadeIn, 0, 16, [](TEffectBox& b, const QPixmap& p) { b.FadeIn(p, false); }, true, 0},
        {"FadeOut", efFadeOut, 1, 16, [](TEffectBox& b, const QPixmap& p) { b.FadeOut(p, false); }, false, Black},
        {"WhiteFadeIn", efWhiteFadeIn, 3, 16, [](TEffectBox& b, const QPixmap& p) { b.WhiteFadeIn(p, false); }, true,
         0},
        {"CenterWipe", efCenterWipe, 5, 4,
         [](TEffectBox& b, const QPixmap& p) { b.CenterWipe(p, emShow, eaHorizontal, QColor(Magenta), 5); }, true, 0},
        {"Flash", efFlash, 7, 3, [](TEffectBox& b, const QPixmap& p) { b.Flash(p, Qt::yellow, 3); }, true, 0},
        {"Shake", efShake, 8, 4, [](TEffectBox& b, const QPixmap& p) { b.Shake(p, eaVertical, 5, 2, true); }, true, 0},
        {"Zoom", efZoom, 9, 3, [](TEffectBox& b, const QPixmap& p) { b.Zoom(p, emHide, QColor(Magenta), 5); }, false,
         Magenta},
        {"CenterStretch", efCenterStretch, 10, 3,
         [](TEffectBox& b, const QPixmap& p) { b.CenterStretch(p, emHide, eaVertical, QColor(Magenta), 5); }, false,
         Magenta},
    };
    return cases;
}

// Counts the events delivered to it.
class EventCounter : public QObject {
public:
    int Count = 0;

protected:
    // Swallows and counts user events only; other events go on to QObject, which still has its own
    // to handle.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++Count;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class TestEffectBox : public QObject {
    Q_OBJECT
private slots:
    void PropertiesAreClamped_data();
    void PropertiesAreClamped();
    void EventsFollowEveryStep_data();
    void EventsFollowEveryStep();
    void EmptyBoxStillRunsEveryEffect();
    void StopAtTheFirstStepStillEndsOnTheFinalFrame_data();
    void StopAtTheFirstStepStillEndsOnTheFinalFrame();
    void EffectsAreRefusedWhileDrawingButRunFromTheEndEvent();
    void LeftoverStopDoesNotShortenTheNextEffect();
    void BoxPaintsNothingOfItsOwnBetweenEffects();
    void WaitFalseHandlesEventsOncePerPause();
    void WaitTrueHandlesNoEvents();
    void PausesFollowTheGameClock();
    void DisposeWhileDrawingThrowsAndTheEffectEnds();
    void DeletingABusyBoxIsSafe_data();
    void DeletingABusyBoxIsSafe();
    void HandlerExceptionLeavesTheBoxFree_data();
    void HandlerExceptionLeavesTheBoxFree();
    void TitleEffectPlaysTheDrawnEffect_data();
    void TitleEffectPlaysTheDrawnEffect();
};

// Resolution is held to 1..256 and the pause to 0..65535. The rows stand just outside, on, inside
// and far beyond those limits.
void TestEffectBox::PropertiesAreClamped_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("expectedResolution");
    QTest::addColumn<int>("waitTime");
    QTest::addColumn<int>("expectedWaitTime");
    QTest::newRow("low") << 0 << 1 << -5 << 0;
    QTest::newRow("high") << 300 << 256 << 65536 << 65535;
    QTest::newRow("edges") << 256 << 256 << 65535 << 65535;
    QTest::newRow("inside") << 10 << 10 << 40 << 40;
    QTest::newRow("far off") << -1000 << 1 << 1 << 1;
}

void TestEffectBox::PropertiesAreClamped()
{
    QFETCH(int, resolution);
    QFETCH(int, expectedResolution);
    QFETCH(int, waitTime);
    QFETCH(int, expectedWaitTime);
    TEffectBox box;
    // The defaults are checked on a fresh box, before a setter has touched it. Frame counts
    // elsewhere, such as 16 for a fade, rest on this resolution.
    QCOMPARE(box.Resolution(), 16);
    QCOMPARE(box.WaitTime(), 10);
    QVERIFY(box.Wait());
    QCOMPARE(box.RGBFlags(), (TRGBFlags {FlRed, FlGreen, FlBlue}));
    QVERIFY(box.Frame().isNull());
    box.SetResolution(resolution);
    box.SetWaitTime(waitTime);
    QCOMPARE(box.Resolution(), expectedResolution);
    QCOMPARE(box.WaitTime(), expectedWaitTime);
    // The form properties go through the same clamping.
    box.setProperty("Resolution", resolution);
    box.setProperty("WaitTime", waitTime);
    QCOMPARE(box.Resolution(), expectedResolution);
    QCOMPARE(box.WaitTime(), expectedWaitTime);
}

// Rows carry only an index into EffectCases, so the struct needs no meta-type. Other data
// functions can call this one to get the same rows.
void TestEffectBox::EventsFollowEveryStep_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(EffectCases().size()); ++i)
        QTest::newRow(EffectCases()[i].Name) << i;
}

// Logs each event with the effect's number and the Drawing flag, then compares the whole log, so a
// missing, extra or misplaced event shows up.
void TestEffectBox::EventsFollowEveryStep()
{
    QFETCH(int, index);
    const EffectCase& c = EffectCases()[index];
    QCOMPARE(int(c.Effect), c.Ordinal);
    EffectBoxFixture f(40, 30);
    QStringList log;
    f.Box->OnStartEffect = [&](TEffectBox* sender, TEffect effect) {
        // Inside a handler a failed QCOMPARE or QVERIFY returns from the lambda only: the failure
        // is recorded, but the effect plays on.
        QCOMPARE(sender, f.Box);
        log << QStringLiteral("start %1 %2").arg(int(effect)).arg(sender->Drawing());
    };
    f.Box->OnDrawing = [&](TEffectBox* sender, TEffect effect, bool& Continue) {
        QVERIFY(Continue);
        // The frame image has to exist during each drawing event; the end of the test checks that
        // it is gone again.
        QVERIFY(!sender->Frame().isNull());
        log << QStringLiteral("draw %1 %2").arg(int(effect)).arg(sender->Drawing());
    };
    f.Box->OnEndEffect = [&](TEffectBox* sender, TEffect effect) {
        log << QStringLiteral("end %1 %2").arg(int(effect)).arg(sender->Drawing());
    };
    c.Play(*f.Box, TestPicture(40, 30));
    // For FadeIn the list is "start 0 1", sixteen times "draw 0 1", then "end 0 0". The last 0
    // means that the box no longer counts as drawing when the end event comes.
    QStringList expected {QStringLiteral("start %1 1").arg(c.Ordinal)};
    for (int i = 0; i < c.Steps; ++i)
        expected << QStringLiteral("draw %1 1").arg(c.Ordinal);
    expected << QStringLiteral("end %1 0").arg(c.Ordinal);
    QCOMPARE(log, expected);
    // An idle box holds no image.
    QVERIFY(f.Box->Frame().isNull());
}

// With no area to paint, an effect must still show at least one frame and send its end event
// exactly once, so callers waiting for that event are not left hanging.
void TestEffectBox::EmptyBoxStillRunsEveryEffect()
{
    EffectBoxFixture f(0, 0);
    for (const EffectCase& c : EffectCases()) {
        int ended = 0;
        f.Box->OnEndEffect = [&](TEffectBox*, TEffect) { ++ended; };
        c.Play(*f.Box, TestPicture(40, 30));
        QVERIFY2(ended == 1, c.Name);
        QVERIFY(!f.Frames.empty());
        // Emptied so that the next effect cannot pass the check above on frames left by this one.
        f.Frames.clear();
    }
}

void TestEffectBox::StopAtTheFirstStepStillEndsOnTheFinalFrame_data() { EventsFollowEveryStep_data(); }

// Stops each effect at its first step in two ways, through the Continue argument and through
// Stop(). Either way the remaining steps are dropped, but the final frame and the end event still
// come.
void TestEffectBox::StopAtTheFirstStepStillEndsOnTheFinalFrame()
{
    QFETCH(int, index);
    const EffectCase& c = EffectCases()[index];
    EffectBoxFixture f(40, 30);
    int drawn = 0;
    int ended = 0;
    f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool& Continue) {
        ++drawn;
        Continue = false;
    };
    f.Box->OnEndEffect = [&](TEffectBox* sender, TEffect effect) {
        ++ended;
        QCOMPARE(effect, c.Effect);
        QVERIFY(!sender->Drawing());
    };
    const QImage picture = TestImage(40, 30);
    c.Play(*f.Box, QPixmap::fromImage(picture));
    QCOMPARE(drawn, 1);
    QCOMPARE(ended, 1);
    // A stopped effect leaves the same screen as one that ran through: the picture, or the plain
    // colour for effects that hide it.
    QCOMPARE(f.Screen(), c.EndsOnPicture ? picture : Plain(40, 30, c.EndColour));

    // A stop requested from outside, between steps, works the same way.
    drawn = 0;
    f.Box->OnDrawing = [&](TEffectBox* sender, TEffect, bool&) {
        ++drawn;
        sender->Stop();
    };
    c.Play(*f.Box, QPixmap::fromImage(picture));
    QCOMPARE(drawn, 1);
    // Two, because the end handler is still in place and its counter was not reset between the
    // runs.
    QCOMPARE(ended, 2);
    QCOMPARE(f.Screen(), c.EndsOnPicture ? picture : Plain(40, 30, c.EndColour));
}

// Starts another effect from inside each kind of event. Calls made from the start and drawing
// events are ignored without an exception; the one made from the end event runs in full.
void TestEffectBox::EffectsAreRefusedWhileDrawingButRunFromTheEndEvent()
{
    EffectBoxFixture f(40, 30);
    // Four levels keep each fade to four drawing events and the expected log short.
    f.Box->SetResolution(4);
    const QPixmap picture = TestPicture(40, 30);
    QStringList log;
    bool nestInStart = true;
    bool nestInDrawing = true;
    bool nestInEnd = true;
    f.Box->OnStartEffect = [&](TEffectBox* sender, TEffect effect) {
        log << QStringLiteral("start %1").arg(int(effect));
        // The flag is cleared before the nested call is made, so each handler tries it once. In
        // the end handler this also prevents endless recursion, as the nested fade sends an end
        // event of its own.
        if (std::exchange(nestInStart, false))
            sender->Flash(picture, Qt::white, 1);
    };
    f.Box->OnDrawing = [&](TEffectBox* sender, TEffect effect, bool&) {
        log << QStringLiteral("draw %1").arg(int(effect));
        if (std::exchange(nestInDrawing, false))
            sender->Zoom(picture, emShow, Qt::black, 5);
    };
    f.Box->OnEndEffect = [&](TEffectBox* sender, TEffect effect) {
        log << QStringLiteral("end %1").arg(int(effect));
        if (std::exchange(nestInEnd, false))
            sender->FadeOut(picture, false);
    };
    f.Box->FadeIn(picture, false);
    // No line for Flash (7) or Zoom (9) appears, since both were refused. FadeOut (1) runs inside
    // the end event of FadeIn (0), whose line was logged before the nested call.
    QStringList expected {"start 0", "draw 0", "draw 0", "draw 0", "draw 0", "end 0",
                          "start 1", "draw 1", "draw 1", "draw 1", "draw 1", "end 1"};
    QCOMPARE(log, expected);
    QCOMPARE(f.Screen(), Plain(40, 30, Black));
}

// A stop asked for at the last step has no step left to cancel. It must not be remembered and cut
// the next effect short.
void TestEffectBox::LeftoverStopDoesNotShortenTheNextEffect()
{
    EffectBoxFixture f(40, 30);
    f.Box->SetResolution(5);
    int drawn = 0;
    f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool& Continue) {
        // The fifth step is the last at resolution 5, so this first run still has its full length.
        if (++drawn == 5)
            Continue = false;
    };
    f.Box->FadeIn(TestPicture(40, 30), false);
    QCOMPARE(drawn, 5);

    drawn = 0;
    f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) { ++drawn; };
    f.Box->FadeIn(TestPicture(40, 30), false);
    QCOMPARE(drawn, 5);

    // Nor does a stop while idle.
    drawn = 0;
    f.Box->Stop();
    f.Box->FadeOut(TestPicture(40, 30), false);
    QCOMPARE(drawn, 5);
}

// Gives the window a green background to show that the box neither covers it when idle nor
// restores its last frame on a repaint.
void TestEffectBox::BoxPaintsNothingOfItsOwnBetweenEffects()
{
    EffectBoxFixture f(40, 30);
    // The window has to fill itself with its palette colour, or there would be no known background
    // to compare with.
    f.Window.setAutoFillBackground(true);
    QPalette palette = f.Window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    f.Window.setPalette(palette);
    f.Window.repaint();
    const QImage beneath = Plain(40, 30, qRgb(0, 128, 0));
    QCOMPARE(f.Screen(), beneath);

    const QImage picture = TestImage(40, 30);
    f.Box->Flash(QPixmap::fromImage(picture), Qt::white, 2);
    // The last frame stays until the area is painted again.
    QCOMPARE(f.Screen(), picture);
    // repaint() paints at once instead of queueing a paint event, so the screen can be read on the
    // next line.
    f.Window.repaint();
    QCOMPARE(f.Screen(), beneath);
}

void TestEffectBox::WaitFalseHandlesEventsOncePerPause()
{
    // A pause of zero length must still let events through once, just like one of 2 ms.
    for (const int waitTime : {0, 2}) {
        EffectBoxFixture f(40, 30);
        f.Box->SetWait(false);
        f.Box->SetWaitTime(waitTime);
        f.Box->SetResolution(6);
        EventCounter counter;
        std::vector<int> seen;
        f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) {
            // The count is read before the new event is posted, so step k sees the k - 1 events of
            // the steps before it. A pause that handled no events would repeat a number.
            seen.push_back(counter.Count);
            QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
        };
        f.Box->FadeIn(TestPicture(40, 30), false);
        QCOMPARE(seen, (std::vector<int> {0, 1, 2, 3, 4, 5}));
        // The pause after the last step handled the last one.
        QCOMPARE(counter.Count, 6);
    }
}

// The opposite of the previous test: with Wait left at its default, posted events and timers have
// to stay pending until the effect has returned.
void TestEffectBox::WaitTrueHandlesNoEvents()
{
    EffectBoxFixture f(40, 30);
    f.Box->SetWaitTime(1);
    EventCounter counter;
    int timerShots = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++timerShots; });
    // A zero timer fires as soon as events are processed, so it would reveal even a single pass
    // through the event loop.
    timer.start(0);
    f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) {
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    };
    f.Box->Shake(TestPicture(40, 30), eaHorizontal, 3, 4, false);
    QCOMPARE(counter.Count, 0);
    QCOMPARE(timerShots, 0);
    // Delivers what was held back. The shake of count 4 had 8 steps with one event each, and none
    // of them was lost.
    QCoreApplication::processEvents();
    QCOMPARE(counter.Count, 8);
}

// Measures pauses in game time, with Wait on and off. Only a lower bound is checked, since a busy
// machine may take longer.
void TestEffectBox::PausesFollowTheGameClock()
{
    GameClock& clock = GameClock::Instance();
    clock.SetSpeed(1000);
    for (const bool wait : {true, false}) {
        EffectBoxFixture f(40, 30);
        f.Box->SetWait(wait);
        f.Box->SetWaitTime(40);
        const QPixmap picture = TestPicture(40, 30);
        std::int64_t start = clock.NowMs();
        f.Box->FadeIn(picture, false);
        QVERIFY(clock.NowMs() - start >= 16 * 40);
        start = clock.NowMs();
        f.Box->Flash(picture, Qt::yellow, 5);
        // Five flashes must last at least ten pauses, 400 ms of game time: two for each flash,
        // although the frame tests count one frame per flash.
        QVERIFY(clock.NowMs() - start >= 10 * 40);
    }
    // The clock is shared by the whole program, so the normal speed is put back for the tests that
    // follow.
    clock.SetSpeed(1);
}

// Dispose() on a drawing box throws and leaves the box alive, yet it also cuts the effect short.
void TestEffectBox::DisposeWhileDrawingThrowsAndTheEffectEnds()
{
    EffectBoxFixture f(40, 30);
    // A QPointer turns null when its object is deleted, which shows whether the box still exists.
    QPointer<TEffectBox> box = f.Box;
    QString message;
    int drawn = 0;
    int ended = 0;
    f.Box->OnDrawing = [&](TEffectBox* sender, TEffect, bool&) {
        ++drawn;
        try {
            sender->Dispose();
        } catch (const EEffectError& e) {
            message = QString::fromUtf8(e.what());
        }
    };
    f.Box->OnEndEffect = [&](TEffectBox*, TEffect) { ++ended; };
    const QImage picture = TestImage(40, 30);
    f.Box->WhiteFadeIn(QPixmap::fromImage(picture), false);
    QCOMPARE(message, QStringLiteral("描画中に廃棄しようとしました。"));
    // The refused Dispose() acts like a stop: one step out of 16, then one end event and the final
    // picture.
    QCOMPARE(drawn, 1);
    QCOMPARE(ended, 1);
    QVERIFY(box);
    QCOMPARE(f.Screen(), picture);

    // Once idle, the same call really deletes the box, so f.Box must not be used after this line.
    f.Box->Dispose();
    QVERIFY(!box);
}

void TestEffectBox::DeletingABusyBoxIsSafe_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("during a pause") << QStringLiteral("pause");
    QTest::newRow("from the drawing event") << QStringLiteral("drawing");
    QTest::newRow("from the start event") << QStringLiteral("start");
}

// Deletes the box in the middle of each effect. The call must return normally without sending
// further events for the dead box.
void TestEffectBox::DeletingABusyBoxIsSafe()
{
    QFETCH(QString, when);
    for (const EffectCase& c : EffectCases()) {
        // The box does not survive its round, so each effect gets a new fixture.
        EffectBoxFixture f(40, 30);
        QPointer<TEffectBox> box = f.Box;
        int drawn = 0;
        bool ended = false;
        // The queued deletion is carried out only when events are handled, and a pause does that
        // only with Wait off. The other two cases delete directly and keep Wait on.
        f.Box->SetWait(when != QLatin1String("pause"));
        // The handler belongs to the box it may delete, so it counts first and reads no captured
        // variable after the delete.
        f.Box->OnDrawing = [&](TEffectBox* sender, TEffect, bool&) {
            ++drawn;
            if (when == QLatin1String("pause"))
                QMetaObject::invokeMethod(sender, [sender] { delete sender; }, Qt::QueuedConnection);
            else if (when == QLatin1String("drawing"))
                delete sender;
        };
        f.Box->OnStartEffect = [&](TEffectBox* sender, TEffect) {
            if (when == QLatin1String("start"))
                delete sender;
        };
        f.Box->OnEndEffect = [&](TEffectBox*, TEffect) { ended = true; };
        c.Play(*f.Box, TestPicture(40, 30));
        QVERIFY2(!box, c.Name);
        QVERIFY2(!ended, c.Name);
        // Deleting in the start event leaves no step to draw; the other two cases get through the
        // first step only.
        QCOMPARE(drawn, when == QLatin1String("start") ? 0 : 1);
    }
}

void TestEffectBox::HandlerExceptionLeavesTheBoxFree_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("start") << QStringLiteral("start");
    QTest::newRow("drawing") << QStringLiteral("drawing");
    QTest::newRow("end") << QStringLiteral("end");
}

// An exception from any of the three handlers must reach the caller of the effect and still leave
// the box idle, without an image and ready for the next effect.
void TestEffectBox::HandlerExceptionLeavesTheBoxFree()
{
    QFETCH(QString, handler);
    EffectBoxFixture f(40, 30);
    // Takes any arguments, so one lambda fits the start and end events with two parameters and the
    // drawing event with three.
    const auto fail = [](auto&&...) { throw std::runtime_error("handler failed"); };
    if (handler == QLatin1String("start"))
        f.Box->OnStartEffect = fail;
    else if (handler == QLatin1String("drawing"))
        f.Box->OnDrawing = fail;
    else
        f.Box->OnEndEffect = fail;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.Box->Zoom(TestPicture(40, 30), emShow, Qt::black, 5));
    QVERIFY(!f.Box->Drawing());
    QVERIFY(f.Box->Frame().isNull());

    int drawn = 0;
    // The throwing handler is removed whichever event it was set on: these two are cleared and
    // OnDrawing is replaced below.
    f.Box->OnStartEffect = nullptr;
    f.Box->OnEndEffect = nullptr;
    f.Box->OnDrawing = [&](TEffectBox*, TEffect, bool&) { ++drawn; };
    f.Box->Zoom(TestPicture(40, 30), emShow, Qt::black, 5);
    // A complete run: half the height is 15, in steps of 5 that is 3 frames. A box still marked as
    // drawing would have refused the call and left 0.
    QCOMPARE(drawn, 3);
    QVERIFY(!f.Box->Drawing());
}

// Each row fixes the random number that the title draws, 0 to 3, and names the effect it has to
// choose.
void TestEffectBox::TitleEffectPlaysTheDrawnEffect_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("frames");
    QTest::newRow("fade in") << 0 << int(efFadeIn) << 16;
    QTest::newRow("white fade in") << 1 << int(efWhiteFadeIn) << 16;
    QTest::newRow("centre wipe") << 2 << int(efCenterWipe) << 32;
    QTest::newRow("zoom") << 3 << int(efZoom) << 22;
}

void TestEffectBox::TitleEffectPlaysTheDrawnEffect()
{
    QFETCH(int, draw);
    QFETCH(int, effect);
    QFETCH(int, frames);
    GameClock::Instance().SetSpeed(1000);
    EffectBoxFixture f(632, 220);
    int started = -1;
    f.Box->OnStartEffect = [&](TEffectBox* sender, TEffect e) {
        started = int(e);
        // The pause length must already be 40 when the effect starts, not be set at some later
        // point.
        QCOMPARE(sender->WaitTime(), 40);
    };
    const QImage title = TestImage(632, 220);
    // Puts one number in the generator's script; the check of ScriptLeft below proves that it was
    // used.
    Rng().Script({draw});
    PlayTitleEffect(*f.Box, QPixmap::fromImage(title));
    // Restored before the comparisons, because a failing one leaves the function and would pass
    // the fast clock on to later tests.
    GameClock::Instance().SetSpeed(1);
    QCOMPARE(Rng().ScriptLeft(), std::size_t {0});
    QCOMPARE(started, effect);
    QCOMPARE(int(f.Frames.size()), frames);
    QCOMPARE(f.Screen(), title);
    // The first frame is all black or all white, bar the wipe's first band.
    const QRect firstShown = Unlike(f.Frames.front(), draw == 1 ? qRgb(255, 255, 255) : Black);
    // The wipe's first band starts at the centre, 632 / 2 = 316, and is 10 wide over the full
    // height. For the other effects no pixel may differ.
    QCOMPARE(firstShown, draw == 2 ? QRect(316, 0, 10, 220) : QRect());
}

QTEST_MAIN(TestEffectBox)
#include "test_effectbox.moc"
