#include "presentation/effectbox.h"
#include "presentation/effectraster.h"
#include "presentation/effectscope.h"

#include <QRegion>
#include <algorithm>
#include <cstdint>

namespace {

// The part of the box that shows the picture at band step e.
TBounds Band(TEffectMode mode, TEffectAxis axis, int width, int height, int half, int e, int step)
{
    if (axis == eaVertical) {
        if (mode == emShow)
            return {0, half - e, width, half + e + step};
        return {0, e, width, height - e - step};
    }
    if (axis == eaHorizontal) {
        if (mode == emShow)
            return {half - e, 0, half + e + step, height};
        return {e, 0, width - e - step, height};
    }
    return {};
}

TBounds Whole(const QImage& frame) { return {0, 0, frame.width(), frame.height()}; }

TBounds Ltrb(const QRect& rect) { return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}; }

// The pixel that filling a frame with the colour gives.
QRgb FillPixel(const QColor& color)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(color);
    return pixel.pixel(0, 0);
}

void FillRegion(QImage& frame, const QRegion& region, QRgb pixel)
{
    uchar* bits = frame.bits();
    const qsizetype stride = frame.bytesPerLine();
    for (const QRect& area : region)
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + area.left(), area.width(), pixel);
}

} // namespace

void TEffectBox::CenterWipe(const QPixmap& picture, TEffectMode mode, TEffectAxis axis, const QColor& color, int step)
{
    BandEffect(efCenterWipe, picture, mode, axis, color, step);
}

void TEffectBox::CenterStretch(const QPixmap& picture, TEffectMode mode, TEffectAxis axis, const QColor& color,
                               int step)
{
    BandEffect(efCenterStretch, picture, mode, axis, color, step);
}

void TEffectBox::BandEffect(TEffect effect, const QPixmap& picture, TEffectMode mode, TEffectAxis axis,
                            const QColor& color, int step)
{
    TEffectScope scope(*this, effect);
    if (!scope.Accepted())
        return;
    const int width = FCanvas.width();
    const int height = FCanvas.height();
    const int half = axis == eaVertical ? height / 2 : width / 2;
    step = std::min(std::max(step, 1), half);
    FImageBitmap = StretchedFrame(picture, width, height);
    FWorkBrushColor = color;
    const QRgb brush = FillPixel(FWorkBrushColor);
    bool Continue = true;
    // The frame holds the brush colour outside the band drawn last, so
    // each step redraws only what differs from the step before.
    QRect shown; // the band of the frame on the screen
    for (int d = 0;; ++d) {
        // Mode and axis not in the enumerations give no band at all.
        const bool known = (mode == emShow || mode == emHide) && (axis == eaVertical || axis == eaHorizontal);
        QRect drawn;
        TBounds band {};
        if (known) {
            band = Band(mode, axis, width, height, half, step * d, step);
            drawn = UprightArea(band).intersected(FCanvas.rect());
        }
        if (d == 0)
            FCanvas.fill(FWorkBrushColor);
        else
            FillRegion(FCanvas, QRegion(shown).subtracted(drawn), brush);
        if (effect == efCenterWipe) {
            // The wipe uncovers the picture in place: where both bands lie,
            // nothing changes.
            for (const QRect& area : QRegion(drawn).subtracted(shown))
                StretchCopy(FCanvas, Ltrb(area), FImageBitmap, Ltrb(area));
            Present(QRegion(drawn).xored(shown));
        } else {
            if (known)
                StretchCopy(FCanvas, band, FImageBitmap, Whole(FImageBitmap));
            Present(QRegion(drawn).united(shown));
        }
        shown = drawn;
        const TStepEnd end = EndOfStep(effect, Continue);
        if (end == TStepEnd::Gone)
            return;
        if (end == TStepEnd::Stopped || step * (d + 1) >= half)
            break;
    }
    if (mode == emShow && effect == efCenterWipe) {
        // The picture already shows in place on the last band.
        const QRegion rest = QRegion(FCanvas.rect()).subtracted(shown);
        for (const QRect& area : rest)
            StretchCopy(FCanvas, Ltrb(area), FImageBitmap, Ltrb(area));
        Present(rest);
    } else if (mode == emShow)
        ShowFrame(FImageBitmap);
    else {
        FCanvas.fill(FWorkBrushColor);
        Present();
    }
    scope.End();
}

void TEffectBox::Zoom(const QPixmap& picture, TEffectMode mode, const QColor& color, int step)
{
    TEffectScope scope(*this, efZoom);
    if (!scope.Accepted())
        return;
    const int width = FCanvas.width();
    const int height = FCanvas.height();
    step = std::max(step, 1);
    const std::int64_t halfH = height / 2;
    const std::int64_t halfW = width / 2;
    const std::int64_t nH = std::max<std::int64_t>(halfH / step, 1);
    const std::int64_t nW = std::max<std::int64_t>(halfW / step, 1);
    // Growth per frame in 1/10000 pixel: the side with fewer steps grows by
    // step pixels, the other proportionally faster, so both reach the edge
    // together.
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    if (nW >= nH) {
        dy = step * std::int64_t {10000};
        dx = (halfW * 20000 + nH) / (2 * nH);
    } else {
        dx = step * std::int64_t {10000};
        dy = (halfH * 20000 + nW) / (2 * nW);
    }
    FImageBitmap = StretchedFrame(picture, width, height);
    FWorkBrushColor = color;
    const QRgb brush = FillPixel(FWorkBrushColor);
    bool Continue = true;
    // Outside the picture's area the frame keeps the brush colour from the
    // step before.
    QRect shown; // the picture's area in the frame on the screen
    for (std::int64_t d = 0;; ++d) {
        const int x = static_cast<int>((d * dx + 5000) / 10000);
        const int y = static_cast<int>((d * dy + 5000) / 10000);
        const auto cx = static_cast<int>(halfW);
        const auto cy = static_cast<int>(halfH);
        TBounds area {};
        if (mode == emShow)
            area = {cx - x, cy - y, cx + x, cy + y};
        else if (mode == emHide)
            area = {x, y, width - x, height - y};
        const QRect drawn = UprightArea(area).intersected(FCanvas.rect());
        if (d == 0)
            FCanvas.fill(FWorkBrushColor);
        else
            FillRegion(FCanvas, QRegion(shown).subtracted(drawn), brush);
        StretchCopy(FCanvas, area, FImageBitmap, Whole(FImageBitmap));
        Present(QRegion(drawn).united(shown));
        shown = drawn;
        const TStepEnd end = EndOfStep(efZoom, Continue);
        if (end == TStepEnd::Gone)
            return;
        if (end == TStepEnd::Stopped || (d + 1) * dy >= halfH * 10000 || (d + 1) * dx >= halfW * 10000)
            break;
    }
    if (mode == emShow)
        ShowFrame(FImageBitmap);
    else {
        FCanvas.fill(FWorkBrushColor);
        Present();
    }
    scope.End();
}
