#include "presentation/effectbox.h"
#include "presentation/effectraster.h"
#include "presentation/effectscope.h"

#include <cstring>

namespace {

// Mask level of fade step k: 15, 31, ..., 255 at 16 steps.
int Level(int k, int resolution) { return k * (256 / resolution) - 1; }

QImage Stretched(const QPixmap& picture, const QSize& size)
{
    return StretchedFrame(picture, size.width(), size.height());
}

// One line of a two-colour mask combined with the picture, eight pixels per
// mask byte: the fades do this for every pixel of every frame.
template <typename Combine>
void CombineMasked(QRgb* __restrict out, const QRgb* __restrict in, const uchar* __restrict mask, int width,
                   const QRgb (&quads)[16][4], Combine combine)
{
    const int bytes = width / 8;
    for (int i = 0; i < bytes; ++i) {
        QRgb colors[8];
        std::memcpy(colors, quads[mask[i] >> 4], sizeof(quads[0]));
        std::memcpy(colors + 4, quads[mask[i] & 15], sizeof(quads[0]));
        for (int j = 0; j < 8; ++j)
            out[8 * i + j] = combine(in[8 * i + j], colors[j]);
    }
    for (int x = 8 * bytes; x < width; ++x)
        out[x] = combine(in[x], quads[MaskBit(mask, x) ? 15 : 0][0]);
}

} // namespace

void TEffectBox::FillMask(int level, bool useRGBFlags)
{
    const int width = FCanvas.width();
    const int height = FCanvas.height();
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
    const int width = FCanvas.width();
    // The colours of the four pixels of every half byte of the mask, left first.
    QRgb quads[16][4];
    for (int n = 0; n < 16; ++n)
        for (int j = 0; j < 4; ++j)
            quads[n][j] = (n >> (3 - j)) & 1 ? brush : black;
    for (int y = 0; y < FCanvas.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(FCanvas.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (monochrome) {
            const uchar* mask = FWorkBitmap.constScanLine(y);
            if (op == TRasterOp::And)
                CombineMasked(out, in, mask, width, quads, [](QRgb a, QRgb b) { return a & b; });
            else
                CombineMasked(out, in, mask, width, quads, [](QRgb a, QRgb b) { return a | b; });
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
    Present();
}

void TEffectBox::FadeIn(const QPixmap& picture, bool useRGBFlags)
{
    TEffectScope scope(*this, efFadeIn);
    if (!scope.Accepted())
        return;
    const QImage source = Stretched(picture, FCanvas.size());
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
    const QImage source = Stretched(picture, FCanvas.size());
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
    const QImage source = Stretched(picture, FCanvas.size());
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
