// Frames of the band, zoom, flash and shake effects as they reach the screen.
#include "effectboxfixture.h"

#include <QApplication>
#include <QPalette>
#include <QtTest>

class TestEffectBoxFrames : public QObject {
    Q_OBJECT
private slots:
    void CenterWipeUncoversTitleFromTheCentre();
    void CenterStretchOpensAndClosesACard();
    void ZoomGrowsBothSidesTogether_data();
    void ZoomGrowsBothSidesTogether();
    void BandStepIsClampedToOneAndToHalf_data();
    void BandStepIsClampedToOneAndToHalf();
    void OnePixelHighBoxShowsOneEmptyBand();
    void UnknownModeOrAxisDrawsOnlyTheColour();
    void FlashCombinesWithTheColour_data();
    void FlashCombinesWithTheColour();
    void ShakeMovesThePicture_data();
    void ShakeMovesThePicture();
    void ShakeWithUnknownAxisKeepsThePictureStill();
};

// Checks both the area that each frame uncovers and its contents on a title-sized box.
void TestEffectBoxFrames::CenterWipeUncoversTitleFromTheCentre()
{
    EffectBoxFixture f(632, 220);
    const QImage picture = TestImage(632, 220);
    f.Box->CenterWipe(QPixmap::fromImage(picture), emShow, eaHorizontal, Qt::black, 10);
    QCOMPARE(f.Frames.size(), std::size_t {32});
    for (int d = 0; d < 32; ++d) {
        // The first band covers columns 316 to 325, just right of the centre. Each frame adds 10
        // on both sides; the last would reach from 6 to 636 and is cut at 632.
        const QRect band = Ltrb(316 - 10 * d, 0, 326 + 10 * d, 220, picture.size());
        QCOMPARE(Unlike(f.Frames[d], qRgb(0, 0, 0)), band);
        // Uncovered in place: neither moved nor scaled.
        QCOMPARE(f.Frames[d].copy(band), picture.copy(band));
    }
    // Checks the helper itself: the right edge is exclusive and limited to the picture, so 632 - 6
    // leaves a width of 626.
    QCOMPARE(Ltrb(6, 0, 636, 220, picture.size()), QRect(6, 0, 626, 220));
    QCOMPARE(f.Screen(), picture);
    QVERIFY(!f.Box->Drawing());
}

// Opens the card sideways, then closes it vertically. Unlike the wipe, the band shows the whole
// picture scaled to its size.
void TestEffectBoxFrames::CenterStretchOpensAndClosesACard()
{
    EffectBoxFixture f(80, 100);
    const QImage picture = TestImage(80, 100);
    const QColor face = QApplication::palette().color(QPalette::Button);
    f.Box->CenterStretch(QPixmap::fromImage(picture), emShow, eaHorizontal, face, 5);
    QCOMPARE(f.Frames.size(), std::size_t {8});
    for (int d = 0; d < 8; ++d) {
        // Half the width is 40, so 8 steps of 5: the band is 5 wide at first and reaches from 5 to
        // 80 at the end.
        const QRect band = Ltrb(40 - 5 * d, 0, 45 + 5 * d, 100, picture.size());
        QCOMPARE(Unlike(f.Frames[d], face.rgb()), band);
        // The whole picture squeezed into the band.
        QCOMPARE(f.Frames[d].copy(band), picture.scaled(band.size()));
    }
    QCOMPARE(f.Screen(), picture);

    f.Frames.clear();
    f.Box->CenterStretch(QPixmap::fromImage(picture), emHide, eaVertical, face, 5);
    // The vertical axis counts in the height: 50 / 5 = 10 frames.
    QCOMPARE(f.Frames.size(), std::size_t {10});
    // Closing runs from rows 0..94 down to 45..49. The first frame thus already leaves the bottom
    // five rows in the plain colour.
    for (int d = 0; d < 10; ++d)
        QCOMPARE(Unlike(f.Frames[d], face.rgb()), Ltrb(0, 5 * d, 80, 95 - 5 * d, picture.size()));
    QCOMPARE(f.Frames[9].height(), 100);
    QCOMPARE(Unlike(f.Frames[9], face.rgb()), QRect(0, 45, 80, 5));
    // The last band is still 5 rows high; only the final screen removes it.
    QCOMPARE(f.Screen(), Plain(80, 100, face.rgb()));
}

// dx and dy are the growth per frame on each side of the centre, in ten-thousandths of a pixel.
// The shorter side takes the step of 5; on the title the other takes 5 x 632 / 220 = 14.3636,
// hence 143636.
void TestEffectBoxFrames::ZoomGrowsBothSidesTogether_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("dx");
    QTest::addColumn<qint64>("dy");
    QTest::addColumn<QRect>("second");
    QTest::addColumn<QRect>("last");
    QTest::newRow("title") << 632 << 220 << 22 << qint64 {143636} << qint64 {50000}
                           << QRect(QPoint(302, 105), QPoint(329, 114)) << QRect(QPoint(14, 5), QPoint(617, 214));
    QTest::newRow("square") << 100 << 100 << 10 << qint64 {50000} << qint64 {50000}
                            << QRect(QPoint(45, 45), QPoint(54, 54)) << QRect(QPoint(5, 5), QPoint(94, 94));
    // Taller than wide: the width takes Step pixels per frame.
    QTest::newRow("upright") << 40 << 100 << 4 << qint64 {50000} << qint64 {125000}
                             << QRect(QPoint(15, 37), QPoint(24, 62)) << QRect(QPoint(5, 12), QPoint(34, 87));
}

void TestEffectBoxFrames::ZoomGrowsBothSidesTogether()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    QFETCH(qint64, dx);
    QFETCH(qint64, dy);
    QFETCH(QRect, second);
    QFETCH(QRect, last);
    EffectBoxFixture f(width, height);
    const QImage picture = TestImage(width, height);
    f.Box->Zoom(QPixmap::fromImage(picture), emShow, Qt::black, 5);
    QCOMPARE(f.Frames.size(), std::size_t(frames));
    // The first rectangle has no size, so an opening zoom begins with a frame of plain colour.
    QVERIFY(Unlike(f.Frames[0], qRgb(0, 0, 0)).isEmpty());
    for (int d = 0; d < frames; ++d) {
        // Adding 5000 rounds to the nearest pixel, halves upwards. On the upright box frame 1 has
        // y = (125000 + 5000) / 10000 = 13, so its rows run from 37 to 62.
        const int x = static_cast<int>((d * dx + 5000) / 10000);
        const int y = static_cast<int>((d * dy + 5000) / 10000);
        const QRect rect = Ltrb(width / 2 - x, height / 2 - y, width / 2 + x, height / 2 + y, picture.size());
        QCOMPARE(Unlike(f.Frames[d], qRgb(0, 0, 0)), rect);
    }
    // These rectangles are written out in the table, so they also guard against an error in the
    // formula above.
    QCOMPARE(Unlike(f.Frames[1], qRgb(0, 0, 0)), second);
    QCOMPARE(Unlike(f.Frames[frames - 1], qRgb(0, 0, 0)), last);
    QCOMPARE(f.Screen(), picture);

    // Hiding shrinks from the whole picture towards the centre.
    f.Frames.clear();
    // The first hiding frame is the untouched picture, and the plain colour comes only with the
    // final screen.
    f.Box->Zoom(QPixmap::fromImage(picture), emHide, Qt::black, 5);
    QCOMPARE(f.Frames.size(), std::size_t(frames));
    QCOMPARE(f.Frames[0], picture);
    QCOMPARE(f.Screen(), Plain(width, height, qRgb(0, 0, 0)));
}

// On a box 20 wide the step is held to 1..10. Zero and negative steps act as 1 and give 10 frames;
// 50 acts as 10 and gives one; 3 gives 10 / 3 rounded up, 4.
void TestEffectBoxFrames::BandStepIsClampedToOneAndToHalf_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QRect>("first");
    QTest::newRow("zero") << 0 << 10 << QRect(10, 0, 1, 10);
    QTest::newRow("negative") << -4 << 10 << QRect(10, 0, 1, 10);
    QTest::newRow("one") << 1 << 10 << QRect(10, 0, 1, 10);
    QTest::newRow("three") << 3 << 4 << QRect(10, 0, 3, 10);
    QTest::newRow("half") << 10 << 1 << QRect(10, 0, 10, 10);
    QTest::newRow("above half") << 50 << 1 << QRect(10, 0, 10, 10);
}

void TestEffectBoxFrames::BandStepIsClampedToOneAndToHalf()
{
    QFETCH(int, step);
    QFETCH(int, frames);
    QFETCH(QRect, first);
    EffectBoxFixture f(20, 10);
    const QImage picture = TestImage(20, 10);
    f.Box->CenterWipe(QPixmap::fromImage(picture), emShow, eaHorizontal, Qt::black, step);
    QCOMPARE(f.Frames.size(), std::size_t(frames));
    QCOMPARE(Unlike(f.Frames[0], qRgb(0, 0, 0)), first);
    QCOMPARE(f.Screen(), picture);
}

// Half of a height of 1 is 0, yet one frame must still be shown. Its band is empty, so only the
// colour is seen before the final picture.
void TestEffectBoxFrames::OnePixelHighBoxShowsOneEmptyBand()
{
    EffectBoxFixture f(30, 1);
    const QImage picture = TestImage(30, 1);
    f.Box->CenterWipe(QPixmap::fromImage(picture), emShow, eaVertical, Qt::black, 5);
    QCOMPARE(f.Frames.size(), std::size_t {1});
    QCOMPARE(f.Frames[0], Plain(30, 1, qRgb(0, 0, 0)));
    QCOMPARE(f.Screen(), picture);
}

// Casts values outside the enums. The number of frames stays as usual, but the picture does not
// appear in them.
void TestEffectBoxFrames::UnknownModeOrAxisDrawsOnlyTheColour()
{
    EffectBoxFixture f(40, 30);
    const QPixmap picture = TestPicture(40, 30);
    const QImage red = Plain(40, 30, qRgb(255, 0, 0));

    // An unknown axis steps along the width. The mode is still emShow, so the effect ends on the
    // picture.
    f.Box->CenterWipe(picture, emShow, static_cast<TEffectAxis>(7), Qt::red, 3);
    QCOMPARE(f.Frames.size(), std::size_t {7}); // half of the width, 20, in steps of 3
    for (const QImage& frame : f.Frames)
        QCOMPARE(frame, red);
    // QImage's comparison also looks at the pixel format, so the picture is converted before it is
    // compared.
    QCOMPARE(f.Screen(), picture.toImage().convertToFormat(QImage::Format_RGB32));

    f.Frames.clear();
    // A mode other than emShow ends on the colour, as hiding does. The vertical axis is known
    // here: 15 / 5 = 3 frames.
    f.Box->CenterStretch(picture, static_cast<TEffectMode>(4), eaVertical, Qt::red, 5);
    QCOMPARE(f.Frames.size(), std::size_t {3});
    for (const QImage& frame : f.Frames)
        QCOMPARE(frame, red);
    QCOMPARE(f.Screen(), red);

    f.Frames.clear();
    f.Box->Zoom(picture, static_cast<TEffectMode>(9), Qt::red, 5);
    QCOMPARE(f.Frames.size(), std::size_t {3});
    for (const QImage& frame : f.Frames)
        QCOMPARE(frame, red);
    QCOMPARE(f.Screen(), red);
}

// Pure white lightens by OR, because AND with white would leave the picture unchanged. Any other
// colour in the table darkens by AND, even one a single bit short of white. A count of zero still
// flashes once.
void TestEffectBoxFrames::FlashCombinesWithTheColour_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QRgb>("mask");
    QTest::addColumn<bool>("lighten");
    QTest::newRow("yellow") << QColor(255, 255, 0) << 5 << 5 << qRgb(255, 255, 0) << false;
    QTest::newRow("white") << QColor(255, 255, 255) << 2 << 2 << qRgb(255, 255, 255) << true;
    QTest::newRow("nearly white") << QColor(255, 255, 254) << 1 << 1 << qRgb(255, 255, 254) << false;
    QTest::newRow("count zero") << QColor(0, 255, 255) << 0 << 1 << qRgb(0, 255, 255) << false;
}

void TestEffectBoxFrames::FlashCombinesWithTheColour()
{
    QFETCH(QColor, color);
    QFETCH(int, count);
    QFETCH(int, frames);
    QFETCH(QRgb, mask);
    QFETCH(bool, lighten);
    EffectBoxFixture f(80, 100);
    QImage picture = TestImage(80, 100);
    // Two known pixels make the result readable: under yellow, 12 34 56 has to become 12 34 00,
    // and white has to become yellow itself.
    picture.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    picture.setPixel(1, 0, qRgb(0xFF, 0xFF, 0xFF));
    f.Box->Flash(QPixmap::fromImage(picture), color, count);
    QCOMPARE(f.Frames.size(), std::size_t(frames));
    for (const QImage& frame : f.Frames)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb in = picture.pixel(x, y);
                const QRgb expected = lighten ? (in | mask) : (in & mask);
                // Masks off the alpha byte, so that only the three colour channels are compared.
                QCOMPARE(frame.pixel(x, y) & RGB_MASK, expected & RGB_MASK);
            }
    if (color == QColor(255, 255, 0)) {
        QCOMPARE(f.Frames[0].pixel(0, 0), qRgb(0x12, 0x34, 0x00));
        QCOMPARE(f.Frames[0].pixel(1, 0), qRgb(0xFF, 0xFF, 0x00));
    }
    QCOMPARE(f.Screen(), picture);
}

// Covers both axes with and without wrapping; the last row also uses a count of zero, which has to
// act as 1.
void TestEffectBoxFrames::ShakeMovesThePicture_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("count");
    QTest::newRow("vertical, wrapped") << int(eaVertical) << true << 5;
    QTest::newRow("vertical, blank strip") << int(eaVertical) << false << 2;
    QTest::newRow("horizontal, wrapped") << int(eaHorizontal) << true << 1;
    QTest::newRow("horizontal, blank strip, count zero") << int(eaHorizontal) << false << 0;
}

// Works out each expected pixel by tracing it back to where it came from in the picture.
void TestEffectBoxFrames::ShakeMovesThePicture()
{
    QFETCH(int, axis);
    QFETCH(bool, wrap);
    QFETCH(int, count);
    const int width = 80;
    const int height = 100;
    const int amplitude = 5;
    EffectBoxFixture f(width, height);
    const QImage picture = TestImage(width, height);
    f.Box->Shake(QPixmap::fromImage(picture), static_cast<TEffectAxis>(axis), amplitude, count, wrap);
    // One shake is a move there and a move back, so a count of 5 gives 10 frames and a count of 0
    // gives 2.
    QCOMPARE(f.Frames.size(), std::size_t(2 * std::max(count, 1)));
    for (std::size_t i = 0; i < f.Frames.size(); ++i) {
        // Odd steps (the first, index 0) move down or right, even ones up or left.
        const int shift = i % 2 == 0 ? amplitude : -amplitude;
        const QImage& frame = f.Frames[i];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int sx = x;
                int sy = y;
                (axis == eaVertical ? sy : sx) -= shift;
                // With the picture moved down by 5, screen row 3 comes from row -2. That is
                // outside the height of 100, so it is either wrapped to row 98 or blank.
                const int extent = axis == eaVertical ? height : width;
                const int source = axis == eaVertical ? sy : sx;
                // Stays black when the source lies outside the picture and wrapping is off.
                QRgb expected = qRgb(0, 0, 0);
                if (source >= 0 && source < extent)
                    expected = picture.pixel(sx, sy);
                else if (wrap)
                    expected = axis == eaVertical ? picture.pixel(x, (sy + height) % height)
                                                  : picture.pixel((sx + width) % width, y);
                QCOMPARE(frame.pixel(x, y), expected);
            }
    }
    QCOMPARE(f.Screen(), picture);
}

// An axis that is neither vertical nor horizontal gives no direction to move in. The six steps of
// three shakes still take place, each showing the picture unmoved.
void TestEffectBoxFrames::ShakeWithUnknownAxisKeepsThePictureStill()
{
    EffectBoxFixture f(30, 20);
    const QImage picture = TestImage(30, 20);
    f.Box->Shake(QPixmap::fromImage(picture), static_cast<TEffectAxis>(5), 4, 3, true);
    QCOMPARE(f.Frames.size(), std::size_t {6});
    for (const QImage& frame : f.Frames)
        QCOMPARE(frame, picture);
    QCOMPARE(f.Screen(), picture);
}

QTEST_MAIN(TestEffectBoxFrames)
#include "test_effectbox_frames.moc"
