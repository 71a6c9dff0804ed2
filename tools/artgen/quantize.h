#pragma once

#include <QImage>

// Reduces a picture to at most 256 colours by median cut, without dithering
// (dither noise looks poor on flat card faces). Deterministic: the same
// picture always gives the same palette and pixels.
QImage QuantizeTo256(const QImage& picture);
