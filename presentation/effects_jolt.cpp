#include "presentation/effectbox.h"
#include "presentation/effectraster.h"
#include "presentation/effectscope.h"

#include <algorithm>

namespace {

// The strip that leaves one edge and the body that stays, for a step of
// parity p (true = odd) moved by o pixels.
TBounds ShakeStripRect(TEffectAxis axis, bool odd, int o, int width, int height)
{
    if (axis == eaVertical)
        return odd ? TBounds {0, height + o, width, height} : TBounds {0, 0, width, o};
    if (axis == eaHorizontal)
        return odd ? TBounds {width + o, 0, width, height} : TBounds {0, 0, o, height};
    return {};
}

TBounds ShakeBodyRect(TEffectAxis axis, bool odd, int o, int width, int height)
{
    if (axis == eaVertical)
        return odd ? TBounds {0, 0, width, height + o} : TBounds {0, o, width, height};
    if (axis == eaHorizontal)
        return odd ? TBounds {0, 0, width + o, height} : TBounds {o, 0, width, height};
    return {};
}

} // namespace

void TEffectBox::Flash(const QPixmap& picture, const QColor& color, int count)
{
    TEffectScope scope(*this, efFlash);
    if (!scope.Accepted())
        return;
    count = std::max(count, 1);
    // Only pure white lightens; every other colour tints by AND.
    const bool lighten = (color.rgb() & RGB_MASK) == RGB_MASK;
    FWorkBitmap = BlackFrame(FCanvas.width(), FCanvas.height());
    FWorkBitmap.fill(color);
    FImageBitmap = StretchedFrame(picture, FCanvas.width(), FCanvas.height());
    ShowFrame(FImageBitmap);
    bool Continue = true;
    for (int i = 0; i < count; ++i) {
        if (lighten)
            OrInto(FCanvas, FWorkBitmap);
        else
            AndInto(FCanvas, FWorkBitmap);
        const TStepEnd end = ShowStepThenRest(efFlash, Continue);
        if (end == TStepEnd::Gone)
            return;
        if (end == TStepEnd::Stopped)
            break;
    }
    ShowFrame(FImageBitmap);
    scope.End();
}

void TEffectBox::Shake(const QPixmap& picture, TEffectAxis axis, int amplitude, int count, bool wrap)
{
    TEffectScope scope(*this, efShake);
    if (!scope.Accepted())
        return;
    count = std::max(count, 1);
    const int width = FCanvas.width();
    const int height = FCanvas.height();
    // The blank strip keeps the black it was filled with.
    if (axis == eaVertical)
        FWorkBitmap = BlackFrame(width, amplitude);
    else if (axis == eaHorizontal)
        FWorkBitmap = BlackFrame(amplitude, height);
    const TBounds strip = {0, 0, FWorkBitmap.width(), FWorkBitmap.height()};
    FImageBitmap = StretchedFrame(picture, width, height);
    // The pieces below are drawn over the picture at rest, so an axis that
    // moves nothing leaves the picture still.
    FCanvas = FImageBitmap.copy();
    bool Continue = true;
    for (int i = 1; i <= 2 * count; ++i) {
        const bool odd = i % 2 == 1;
        const int o = odd ? -amplitude : amplitude;
        StretchCopy(FCanvas, ShakeBodyRect(axis, !odd, -o, width, height), FImageBitmap,
                    ShakeBodyRect(axis, odd, o, width, height));
        const TBounds targetStrip = ShakeStripRect(axis, !odd, -o, width, height);
        if (wrap)
            StretchCopy(FCanvas, targetStrip, FImageBitmap, ShakeStripRect(axis, odd, o, width, height));
        else
            StretchCopy(FCanvas, targetStrip, FWorkBitmap, strip);
        const TStepEnd end = ShowStepThenRest(efShake, Continue);
        if (end == TStepEnd::Gone)
            return;
        if (end == TStepEnd::Stopped)
            break;
    }
    ShowFrame(FImageBitmap);
    scope.End();
}

// Flash and Shake show their step's frame, pause, then the picture at rest
// and pause again.
TEffectBox::TStepEnd TEffectBox::ShowStepThenRest(TEffect effect, bool& Continue)
{
    Present();
    const TStepEnd end = EndOfStep(effect, Continue);
    if (end != TStepEnd::Next)
        return end;
    ShowFrame(FImageBitmap);
    return StepWait() ? TStepEnd::Next : TStepEnd::Gone;
}
