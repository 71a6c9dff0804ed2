#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>

// Pixel work behind the effects. Frames are RGB32 images; masks of the fades
// are one bit per pixel, bit set = the mask's colour.

// A rectangle as (left, top, right, bottom), right and bottom exclusive; it
// may be empty or turned inside out.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The area as StretchCopy takes it: upright, not clipped.
QRect UprightArea(TBounds area);

// A black RGB32 image of that size (a null image when the size is empty).
QImage BlackFrame(int width, int height);

// Draws the picture stretched over the whole frame; a null picture gives black.
void DrawStretched(QImage& frame, const QPixmap& picture);
// A frame of that size with the picture drawn stretched over it. A picture
// of that very size shares its pixels, copied only if the frame is changed.
QImage StretchedFrame(const QPixmap& picture, int width, int height);

// Copies one area of a frame into an area of another, stretching it when
// the sizes differ (nearest pixel). Areas reaching beyond either image are
// clipped; an area turned inside out is taken in its upright form, and an
// empty one copies nothing.
void StretchCopy(QImage& target, TBounds targetArea, const QImage& source, TBounds sourceArea);

// A one-bit mask of that size with every pixel set.
QImage FullMask(int width, int height);
// Renders a grey level 0..255 into the mask as an ordered dither: the share
// of set pixels is (level + 1) / 256, so level 255 sets every pixel.
void FillDitherMask(QImage& mask, int level);
// Inline: the fades ask it for every pixel of every frame.
inline bool MaskBit(const uchar* maskLine, int x) { return (maskLine[x >> 3] >> (7 - (x & 7))) & 1; }

// target := target AND source, or target OR source, per colour channel.
void AndInto(QImage& target, const QImage& source);
void OrInto(QImage& target, const QImage& source);
