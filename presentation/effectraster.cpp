/*
 * Makes and combines the pixels of effect frames: black or stretched pictures, copies of areas
 * between frames, and dither masks. StretchCopy turns its bounds upright, copies lines directly
 * when the sizes agree, and otherwise tries ScaleNearest before falling back on the painter.
 * AndInto and OrInto read both images as 32-bit pixels, while the masks made here hold one bit per
 * pixel and must be converted before they are combined.
 */
#include "presentation/effectraster.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr QRgb Black = 0xFF000000u;

// The 16 x 16 ordered-dither matrix, values 0..255, built the recursive way
// so that every threshold spreads its pixels evenly.
constexpr int BayerValue(int x, int y)
{
    // The finest bit of the position gives the coarsest part of the value.
    int value = 0;
    // Neighbours end up far apart in value: (0,0) gives 0 and (1,0) gives 2 * 64 = 128, while
    // (8,0), differing only in the highest bit, gives 2.
    for (int bit = 0; bit < 4; ++bit) {
        const int xb = (x >> bit) & 1;
        const int yb = (y >> bit) & 1;
        value = value * 4 + (xb ? (yb ? 1 : 2) : (yb ? 3 : 0));
    }
    return value;
}

// Works from the top left corner over the size both images share; target pixels beyond it keep
// their value. Both must have 32 bits per pixel, as the lines are cast without a check.
template <typename Combine>
void CombineInto(QImage& target, const QImage& source, Combine combine)
{
    const int width = std::min(target.width(), source.width());
    const int height = std::min(target.height(), source.height());
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = combine(out[x], in[x]);
    }
}

// Stretches an area lying wholly in the source as the painter's nearest-pixel
// scaling does, pixel for pixel, without its set-up per call and with the
// source columns worked out once. False, drawing nothing, for the cases it
// leaves to the painter.
bool ScaleNearest(QImage& target, const QRect& to, const QImage& source, const QRect& from)
{
    // The pixels are copied raw as 32-bit values, hence the format test, and a source area
    // reaching outside its image is refused because the columns are not clipped one by one.
    if (target.format() != QImage::Format_RGB32 || source.format() != QImage::Format_RGB32
        || !source.rect().contains(from) || (from.width() == 1 && from.height() == 1) || to.width() > 0x7fff
        || to.height() > 0x7fff || std::abs(to.left()) > 0x7fff || std::abs(to.top()) > 0x7fff
        || std::abs(to.right() + 1) > 0x7fff || std::abs(to.bottom() + 1) > 0x7fff
        || target.devicePixelRatio() != 1.0 || source.devicePixelRatio() != 1.0)
        return false;
    // The same steps in 16.16 fixed point, from the same floating-point
    // start, as the painter takes.
    const QRectF targetRect(to);
    const QRectF sourceRect(from);
    // Source pixels per target pixel. StretchCopy has already turned away empty areas, so neither
    // divisor is zero.
    const qreal sx = sourceRect.width() / targetRect.width();
    const qreal sy = sourceRect.height() / targetRect.height();
    const int ix = static_cast<int>(0x00010000 * sx);
    const int iy = static_cast<int>(0x00010000 * sy);
    const QRect area = to.intersected(target.rect());
    if (area.isEmpty())
        return true;
    int w = area.width();
    int h = area.height();
    // Samples at the centre of the target pixel; the 1 taken off sends a centre lying exactly
    // between two source pixels to the lower one. Halving a picture starts at 65536 - 1, which is
    // column 0, and goes on with 2 and 4. Doubling starts at 16383 with steps of 32768 and reads
    // columns 0, 0, 1, 1.
    const int dstx = qCeil((area.left() + qreal(0.5) - targetRect.left()) * sx * 65536) - 1;
    const quint32 basex = static_cast<quint32>(sourceRect.left() * 65536) + static_cast<quint32>(dstx);
    const int dsty = qCeil((area.top() + qreal(0.5) - targetRect.top()) * sy * 65536) - 1;
    quint32 srcy = static_cast<quint32>(sourceRect.top() * 65536) + static_cast<quint32>(dsty);
    const qsizetype sourceStride = source.bytesPerLine();
    const int lineLength = static_cast<int>(sourceStride / sizeof(quint32));
    // The last line or column may step past the source through rounding; it is then left undrawn
    // rather than read from outside.
    const int yend = static_cast<int>((srcy + static_cast<quint32>(iy * (h - 1))) >> 16);
    if (yend < 0 || yend >= source.height())
        --h;
    const int xend = static_cast<int>((basex + static_cast<quint32>(ix * (w - 1))) >> 16);
    if (xend < 0 || xend >= lineLength)
        --w;
    if (w <= 0 || h <= 0)
        return true;
    std::vector<int> columns(static_cast<std::size_t>(w));
    quint32 srcx = basex;
    for (int& column : columns) {
        column = static_cast<int>(srcx >> 16);
        srcx += static_cast<quint32>(ix);
    }
    const qsizetype targetStride = target.bytesPerLine();
    uchar* out = target.bits() + area.top() * targetStride + area.left() * qsizetype(sizeof(QRgb));
    const uchar* in = source.constBits();
    int lastLine = -1;
    for (; h > 0; --h, out += targetStride, srcy += static_cast<quint32>(iy)) {
        const int line = static_cast<int>(srcy >> 16);
        auto* row = reinterpret_cast<QRgb*>(out);
        // When enlarging, several target lines come from one source line; the repeats copy the
        // target line just above. Starting lastLine at -1 keeps the first line from doing so, as
        // there is none above it yet.
        if (line == lastLine) {
            std::memcpy(row, out - targetStride, sizeof(QRgb) * std::size_t(w));
            continue;
        }
        lastLine = line;
        const auto* src = reinterpret_cast<const QRgb*>(in + line * sourceStride);
        const int* column = columns.data();
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            row[x] = src[column[x]];
            row[x + 1] = src[column[x + 1]];
            row[x + 2] = src[column[x + 2]];
            row[x + 3] = src[column[x + 3]];
        }
        for (; x < w; ++x)
            row[x] = src[column[x]];
    }
    return true;
}

} // namespace

// Right and Bottom are exclusive: Left 10 and Right 4 give x 4 and width 6. Bounds given in
// reverse therefore name the same area and never mirror the picture.
QRect UprightArea(TBounds area)
{
    if (area.Left > area.Right)
        std::swap(area.Left, area.Right);
    if (area.Top > area.Bottom)
        std::swap(area.Top, area.Bottom);
    return QRect(area.Left, area.Top, area.Right - area.Left, area.Bottom - area.Top);
}

// A size without pixels gives a null image, which DrawStretched and StretchCopy pass over.
QImage BlackFrame(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(Black);
    return frame;
}

void DrawStretched(QImage& frame, const QPixmap& picture)
{
    if (frame.isNull())
        return;
    // Black goes first, so that a null picture leaves a black frame and transparent parts of a
    // picture show black.
    frame.fill(Black);
    if (picture.isNull())
        return;
    QPainter painter(&frame);
    painter.drawPixmap(frame.rect(), picture);
}

QImage StretchedFrame(const QPixmap& picture, int width, int height)
{
    if (!picture.isNull() && picture.width() == width && picture.height() == height
        && picture.devicePixelRatio() == 1.0) {
        // Opaque pixels drawn one to one onto black are the picture itself.
        QImage image = picture.toImage();
        // A picture that comes out in another format, such as one with transparency, takes the
        // longer way over black below.
        if (image.format() == QImage::Format_RGB32)
            return image;
    }
    QImage frame = BlackFrame(width, height);
    DrawStretched(frame, picture);
    return frame;
}

void StretchCopy(QImage& target, TBounds targetArea, const QImage& source, TBounds sourceArea)
{
    const QRect to = UprightArea(targetArea);
    const QRect from = UprightArea(sourceArea);
    if (to.isEmpty() || from.isEmpty() || target.isNull() || source.isNull())
        return;
    if (!from.intersects(source.rect()) || !to.intersects(target.rect()))
        return;
    if (to.size() == from.size()) {
        // Plain copy, clipped against both images.
        const QRect clipped = from.intersected(source.rect()).translated(to.topLeft() - from.topLeft())
                                  .intersected(target.rect());
        if (clipped.isEmpty())
            return;
        // Leads from a target position to its source position. A 10 wide area from x -3 to x 0 is
        // clipped to target columns 3 to 9, and the shift of -3 makes column 3 read source column
        // 0.
        const QPoint shift = from.topLeft() - to.topLeft();
        // Lines by stride: scanLine() per line costs as much as a short copy.
        uchar* out = target.bits();
        const uchar* in = source.constBits();
        const qsizetype outStride = target.bytesPerLine();
        const qsizetype inStride = source.bytesPerLine();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(out + y * outStride) + clipped.left(),
                        reinterpret_cast<const QRgb*>(in + (y + shift.y()) * inStride) + clipped.left() + shift.x(),
                        sizeof(QRgb) * clipped.width());
        return;
    }
    if (!ScaleNearest(target, to, source, from)) {
        QPainter painter(&target);
        // Replaces the target pixels instead of blending with them, as the direct copies above do.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(to, source, from);
    }
}

QImage FullMask(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage mask(width, height, QImage::Format_Mono);
    // Once converted to 32 bits, white keeps a pixel under AND and black turns it opaque black;
    // under OR, black keeps the pixel and white turns it white.
    mask.setColorTable({Black, 0xFFFFFFFFu});
    mask.fill(1);
    return mask;
}

void FillDitherMask(QImage& mask, int level)
{
    static const auto matrix = [] {
        std::array<std::array<int, 16>, 16> m {};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                m[y][x] = BayerValue(x, y);
        return m;
    }();
    // The matrix holds each value from 0 to 255 once, so the threshold is the number of pixels set
    // in each 16 x 16 tile: level -1 sets none, 63 sets 64 or a quarter, 255 sets them all.
    const int threshold = std::clamp(level, -1, 255) + 1;
    // The pattern repeats every 16 lines: each of them is drawn once and copied.
    const qsizetype bytes = mask.bytesPerLine();
    for (int y = 0; y < mask.height(); ++y) {
        uchar* line = mask.scanLine(y);
        if (y >= 16) {
            std::memcpy(line, mask.constScanLine(y - 16), static_cast<std::size_t>(bytes));
            continue;
        }
        // Sixteen pixels fit two bytes, the leftmost pixel in the highest bit; the bytes then
        // alternate along the whole line, its padding included.
        uchar pattern[2] = {0, 0};
        for (int x = 0; x < 16; ++x)
            if (matrix[y][x] < threshold)
                pattern[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
        for (qsizetype i = 0; i < bytes; ++i)
            line[i] = pattern[i & 1];
    }
}

void AndInto(QImage& target, const QImage& source)
{
    CombineInto(target, source, [](QRgb a, QRgb b) { return a & b; });
}

void OrInto(QImage& target, const QImage& source)
{
    CombineInto(target, source, [](QRgb a, QRgb b) { return a | b; });
}
