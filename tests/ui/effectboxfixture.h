#pragma once

#include "presentation/effectbox.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <vector>

// A shown window holding one effect box at (10, 10), with no pauses, that
// records what the screen shows at every step.
struct EffectBoxFixture {
    EffectBoxFixture(int width, int height)
    {
        Window.resize(width + 20, height + 20);
        Box = new TEffectBox(&Window);
        Box->setGeometry(10, 10, width, height);
        Box->SetWaitTime(0);
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window))
            qFatal("window not exposed");
        Box->OnDrawing = [this](TEffectBox*, TEffect, bool&) { Frames.push_back(Screen()); };
    }

    // The box's area as it is on the screen now.
    QImage Screen() const
    {
        return Window.screen()
            ->grabWindow(Window.winId(), Box->x(), Box->y(), Box->width(), Box->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QWidget Window;
    TEffectBox* Box = nullptr;
    std::vector<QImage> Frames;
};

// A picture with no black, white or grey pixel: every channel in 16..215
// and no two neighbours alike.
inline QImage TestImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(16 + (x * 7) % 200, 16 + (y * 5 + 100) % 200, 16 + ((x + y) * 3 + 50) % 200));
    return image;
}

inline QPixmap TestPicture(int width, int height) { return QPixmap::fromImage(TestImage(width, height)); }

inline QImage Plain(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The smallest rectangle holding every pixel that differs from the colour.
inline QRect Unlike(const QImage& frame, QRgb color)
{
    QRect bounds;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((frame.pixel(x, y) & RGB_MASK) != (color & RGB_MASK))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// (left, top, right, bottom) with right and bottom exclusive, clipped to the box.
inline QRect Ltrb(int left, int top, int right, int bottom, const QSize& box)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(QRect(QPoint(0, 0), box));
}
