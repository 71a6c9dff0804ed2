#include "presentation/effectbox.h"
#include "presentation/effectraster.h"
#include "presentation/effectscope.h"

namespace {

// Mask level of fade step k: 15, 31, ..., 255 at 16 steps.
int Level(int k, int resolution) { return k * (256 / resolution) - 1; }

QImage Stretched(const QPixmap& picture, const QSize& size)
{
    QImage frame = BlackFrame(size.width(), size.height());
    DrawStretched(frame, picture);
    return frame;
}

} // namespace

void TEffectBox::FillMask(int level, bool useRGBFlags)
{
    const int width = FWorkBitmap.width();
    const int height = FWorkBitmap.height();
    if (useRGBFlags) {
        if (FWorkBitmap.format() != QImage::Format_RGB32)
            FWorkBitmap = BlackFrame(width, height);
        FWorkBitmap.fill(ChannelColor(level, level, level));
        return;
    }
    // Turning the full-colour bitmap into a mask keeps every pixel of the
    // fill colour, which is all of them; later fills dither the grey.
    if (FWorkBitmap.format() != QImage::Format_Mono)
        FWorkBitmap = FullMask(width, height);
    else
        FillDitherMask(FWorkBitmap, level);
}

void TEffectBox::DrawMasked(const QImage& picture, TRasterOp op)
{
    const bool monochrome = FWorkBitmap.format() == QImage::Format_Mono;
    // Set mask pixels take the brush colour of the image bitmap, clear ones black.
    const QRgb brush = FImageBrushColor.rgb();
    const QRgb black = qRgb(0, 0, 0);
    const int width = FImageBitmap.width();
    for (int y = 0; y < FImageBitmap.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(FImageBitmap.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (monochrome) {
            const uchar* mask = FWorkBitmap.constScanLine(y);
            if (op == TRasterOp::And)
                for (int x = 0; x < width; ++x)
                    out[x] = in[x] & (MaskBit(mask, x) ? brush : black);
            else
                for (int x = 0; x < width; ++x)
                    out[x] = in[x] | (MaskBit(mask, x) ? brush : black);
        } else {
            const auto* mask = reinterpret_cast<const QRgb*>(FWorkBitmap.constScanLine(y));
            if (op == TRasterOp::And)
                for (int x = 0; x < width; ++x)
                    out[x] = in[x] & mask[x];
            else
                for (int x = 0; x < width; ++x)
                    out[x] = in[x] | mask[x];
        }
    }
    // Every pixel of the image bitmap was drawn above.
    ShowRedrawnFrame(FImageBitmap);
}

void TEffectBox::FadeIn(const QPixmap& picture, bool useRGBFlags)
{
    TEffectScope scope(*this, efFadeIn);
    if (!scope.Accepted())
        return;
    const QImage source = Stretched(picture, FImageBitmap.size());
    bool Continue = true;
    for (int k = 1; k <= FResolution; ++k) {
        FillMask(Level(k, FResolution), useRGBFlags);
        DrawMasked(source, TRasterOp::And);
        FImageBrushColor = Qt::white;
        const TStepEnd end = EndOfStep(efFadeIn, Continue);
        if (end == TStepEnd::Gone)
            return;
        if (end == TStepEnd::Stopped)
            break;
    }
    FillMask(255, useRGBFlags);
    DrawMasked(source, TRasterOp::And);
    scope.End();
}

void TEffectBox::FadeOut(const QPixmap& picture, bool useRGBFlags)
{
    TEffectScope scope(*this, efFadeOut);
    if (!scope.Accepted())
        return;
    const QImage source = Stretched(picture, FImageBitmap.size());
    if (!DescendingFade(efFadeOut, source, useRGBFlags, TRasterOp::And))
        return;
    FCanvas.fill(Qt::black);
    Present();
    scope.End();
}

void TEffectBox::WhiteFadeIn(const QPixmap& picture, bool useRGBFlags)
{
    TEffectScope scope(*this, efWhiteFadeIn);
    if (!scope.Accepted())
        return;
    const QImage source = Stretched(picture, FImageBitmap.size());
    if (!DescendingFade(efWhiteFadeIn, source, useRGBFlags, TRasterOp::Or))
        return;
    ShowFrame(source);
    scope.End();
}

// The steps shared by FadeOut and WhiteFadeIn: levels from the top down,
// each mask drawn with a white brush. False when the box was destroyed.
bool TEffectBox::DescendingFade(TEffect effect, const QImage& source, bool useRGBFlags, TRasterOp op)
{
    bool Continue = true;
    for (int k = FResolution; k >= 1; --k) {
        FillMask(Level(k, FResolution), useRGBFlags);
        FImageBrushColor = Qt::white;
        DrawMasked(source, op);
        const TStepEnd end = EndOfStep(effect, Continue);
        if (end == TStepEnd::Gone)
            return false;
        if (end == TStepEnd::Stopped)
            break;
    }
    return true;
}
