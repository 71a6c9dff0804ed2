#include "presentation/effectbox.h"

#include "platform/delay.h"
#include "platform/gameclock.h"
#include "presentation/effectraster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// Sleeps until the game clock reaches the deadline. The clock reads whole
// milliseconds rounded down and the real duration is rounded up, so one
// sleep normally suffices; an early wake-up just sleeps again.
void PauseUntil(std::int64_t deadline)
{
    GameClock& clock = GameClock::Instance();
    for (;;) {
        const std::int64_t remaining = deadline - clock.NowMs();
        if (remaining <= 0)
            return;
        if (clock.Manual()) {
            clock.Advance(remaining);
            continue;
        }
        std::this_thread::sleep_for(clock.RealDuration(remaining));
    }
}

// A window shown a moment ago may not be on the screen yet, and frames drawn
// before it is would never be seen; give it a moment to appear.
void WaitUntilOnScreen(QWidget& box)
{
    QPointer<QWindow> window = box.window()->windowHandle();
    if (!box.isVisible() || !window || window->isExposed())
        return;
    QPointer<QWidget> guard(&box);
    QElapsedTimer elapsed;
    elapsed.start();
    while (guard && window && !window->isExposed() && elapsed.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (window && !window->isExposed())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

TEffectBox::TEffectBox(QWidget* parent) : QWidget(parent) { SelectChannels(0); }

TEffectBox::~TEffectBox() { Stop(); }

void TEffectBox::Dispose()
{
    Stop();
    if (FDrawing)
        throw EEffectError("描画中に廃棄しようとしました。");
    delete this;
}

void TEffectBox::SetResolution(int value) { FResolution = std::clamp(value, 1, 256); }

void TEffectBox::SetWaitTime(int value) { FWaitTime = std::clamp(value, 0, 65535); }

void TEffectBox::Stop() { FStopRequested = true; }

void TEffectBox::SelectChannels(int selector)
{
    FRGBFlags = TRGBFlags();
    switch (selector) {
    case 0:
        FRGBFlags = TRGBFlags {FlRed, FlGreen, FlBlue};
        break;
    case 1:
        FRGBFlags.Include(FlRed);
        break;
    case 2:
        FRGBFlags.Include(FlGreen);
        break;
    case 3:
        FRGBFlags.Include(FlBlue);
        break;
    default:
        break;
    }
}

bool TEffectBox::BeginEffect(const QRect& rect, TEffect effect)
{
    if (FDrawing)
        return false;
    FDrawing = true;
    FStopRequested = false;
    QPointer<TEffectBox> self(this);
    WaitUntilOnScreen(*this);
    if (!self)
        return false;
    if (OnStartEffect) {
        const TEffectEvent handler = OnStartEffect;
        try {
            handler(this, effect);
        } catch (...) {
            // No effect scope exists yet to free the box: free it here.
            if (self)
                AbandonEffect();
            throw;
        }
        if (!self)
            return false;
    }
    FWorkBitmap = QImage();
    FWorkBrushColor = Qt::black;
    // Each effect makes it from its picture.
    FImageBitmap = QImage();
    FImageBrushColor = Qt::black;
    FCanvas = BlackFrame(rect.width(), rect.height());
    FFramePresented = false;
    return true;
}

void TEffectBox::AbandonEffect()
{
    FWorkBitmap = QImage();
    FImageBitmap = QImage();
    FCanvas = QImage();
    FFramePresented = false;
    // Back to a transparent box: whatever lies beneath shows through again.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    FDrawing = false;
}

void TEffectBox::EndEffect(TEffect effect)
{
    AbandonEffect();
    if (OnEndEffect) {
        const TEffectEvent handler = OnEndEffect;
        handler(this, effect);
    }
}

TEffectBox::TStepEnd TEffectBox::EndOfStep(TEffect effect, bool& Continue)
{
    if (OnDrawing) {
        QPointer<TEffectBox> self(this);
        const TDrawingEvent handler = OnDrawing;
        handler(this, effect, Continue);
        if (!self)
            return TStepEnd::Gone;
        if (!Continue)
            Stop();
    }
    if (FStopRequested)
        return TStepEnd::Stopped;
    return StepWait() ? TStepEnd::Next : TStepEnd::Gone;
}

// Frame k of an effect is due k pauses after its first frame, whatever the
// drawing and the wake-ups took, so lateness never adds up from step to
// step. A frame that is late is still shown, and the next pause is shorter.
bool TEffectBox::StepWait()
{
    const GameClock& clock = GameClock::Instance();
    // Pauses before any frame is shown count from now.
    if (!FFramePresented)
        FFrameDue = clock.NowMs();
    FFrameDue += FWaitTime;
    if (FWait) {
        PauseUntil(FFrameDue);
        return true;
    }
    QPointer<TEffectBox> self(this);
    Delay(static_cast<int>(std::max<std::int64_t>(FFrameDue - clock.NowMs(), 0)), true);
    return !self.isNull();
}

QRgb TEffectBox::ChannelColor(int r, int g, int b) const
{
    return qRgb(FRGBFlags.Contains(FlRed) ? r : 0, FRGBFlags.Contains(FlGreen) ? g : 0,
                FRGBFlags.Contains(FlBlue) ? b : 0);
}

void TEffectBox::ShowFrame(const QImage& frame)
{
    if (!FCanvas.isNull() && frame.size() == FCanvas.size() && frame.format() == FCanvas.format())
        std::memcpy(FCanvas.bits(), frame.constBits(), static_cast<std::size_t>(FCanvas.sizeInBytes()));
    else if (!frame.isNull())
        FCanvas = frame.convertToFormat(QImage::Format_RGB32);
    Present();
}

void TEffectBox::Present() { Present(QRegion(rect())); }

void TEffectBox::Present(const QRegion& changed)
{
    const bool first = !FFramePresented;
    // The first frame on the screen starts the effect's schedule.
    if (!FFramePresented)
        FFrameDue = GameClock::Instance().NowMs();
    FFramePresented = true;
    // While a frame covers the box, nothing beneath needs painting first.
    if (!testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (first) {
        repaint();
        return;
    }
    // The rest of the box already shows these pixels.
    if (!changed.isEmpty())
        repaint(changed);
}

void TEffectBox::paintEvent(QPaintEvent* event)
{
    if (!FDrawing || !FFramePresented || FCanvas.isNull())
        return;
    QPainter painter(this);
    // One rectangle at a time: a painter clipped to a single rectangle
    // copies the frame directly, while any other clip sends it through the
    // general fill.
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
        painter.drawImage(0, 0, FCanvas);
        return;
    }
    for (const QRect& area : region) {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), FCanvas, area);
    }
}
