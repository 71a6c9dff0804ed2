// Every frame of the effects, pinned to the pixel: making their drawing
// cheaper must not change what the player sees. Each row's digest covers
// the frames of all its steps and the final screen, in order.
#include "effectboxfixture.h"

#include <QCryptographicHash>
#include <QtTest>
#include <functional>

namespace {

using Play = std::function<void(TEffectBox&, const QPixmap&)>;

// Feeds the recorded frames and then the final screen into one SHA-1, so a changed pixel or two
// swapped frames give another digest. sizeInBytes spans whole scan lines, so the image format and
// any row padding count along with the colours.
QByteArray Digest(const EffectBoxFixture& f)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Nothing marks where one frame ends and the next begins, which is why the caller compares the
    // number of frames separately.
    for (const QImage& frame : f.Frames)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes()));
    const QImage last = f.Screen();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(last.constBits()), last.sizeInBytes()));
    // SHA-1 gives 40 hex digits. The first 16, or 64 bits, are kept, the length of the digests in
    // the table.
    return hash.result().toHex().left(16);
}

} // namespace

// Lets addColumn and QFETCH carry the std::function through Qt's meta-type system. The macro
// specialises a global template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Play)

class TestEffectPixels : public QObject {
    Q_OBJECT
private slots:
    void FramesKeepTheirPixels_data();
    void FramesKeepTheirPixels();
};

// A digest must be replaced only when the picture on screen is meant to change; a faster drawing
// path has to reproduce it.
void TestEffectPixels::FramesKeepTheirPixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Play>("play");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QByteArray>("digest");
    const QSize title(632, 220);
    // 61 pixels: the masks end in the middle of a byte.
    const QSize odd(61, 9);
    QTest::newRow("title fade in") << title << Play([](TEffectBox& b, const QPixmap& p) { b.FadeIn(p, false); })
                                   << 16 << QByteArray("213b54020247e1b3");
    QTest::newRow("title white fade in")
        << title << Play([](TEffectBox& b, const QPixmap& p) { b.WhiteFadeIn(p, false); }) << 16 << QByteArray("94416c29ddf13254");
    // The wipe opens from the middle: half the width is 316, and in bands of 10 that takes 32
    // frames, the last one cut at the edge.
    QTest::newRow("title centre wipe")
        << title << Play([](TEffectBox& b, const QPixmap& p) { b.CenterWipe(p, emShow, eaHorizontal, Qt::black, 10); })
        << 32 << QByteArray("f6ccdb86f309dffc");
    // The shorter side sets the count: half of 220 is 110, in steps of 5 that is 22 frames.
    QTest::newRow("title zoom") << title
                                << Play([](TEffectBox& b, const QPixmap& p) { b.Zoom(p, emShow, Qt::black, 5); })
                                << 22 << QByteArray("b85f04c81a22b71c");
    QTest::newRow("odd fade in") << odd << Play([](TEffectBox& b, const QPixmap& p) { b.FadeIn(p, false); }) << 16
                                 << QByteArray("e41b991a80a98b72");
    QTest::newRow("odd fade out") << odd << Play([](TEffectBox& b, const QPixmap& p) { b.FadeOut(p, false); }) << 16
                                  << QByteArray("7308521c9c0a6866");
    QTest::newRow("odd white fade in")
        << odd << Play([](TEffectBox& b, const QPixmap& p) { b.WhiteFadeIn(p, false); }) << 16 << QByteArray("2c5e7783ed98ef2a");
    QTest::newRow("odd colour fade in, red and blue") << odd << Play([](TEffectBox& b, const QPixmap& p) {
        // The flags matter only because the fade below is called with true; they have to be set
        // before it starts.
        b.SetRGBFlags({FlRed, FlBlue});
        b.FadeIn(p, true);
    }) << 16 << QByteArray("1a765e93ad20ae30");
    QTest::newRow("odd white colour fade in")
        << odd << Play([](TEffectBox& b, const QPixmap& p) { b.WhiteFadeIn(p, true); }) << 16 << QByteArray("455652eeee646e57");
    // Half of the height 9 is 4 in whole pixels, so a step of 1 gives 4 frames.
    QTest::newRow("odd zoom out") << odd
                                  << Play([](TEffectBox& b, const QPixmap& p) { b.Zoom(p, emHide, Qt::blue, 1); })
                                  << 4 << QByteArray("2b2ba6a4ce435aba");
    // Half of the width 61 is 30; in steps of 4 that is 7.5, rounded up to 8 frames.
    QTest::newRow("odd centre stretch")
        << odd << Play([](TEffectBox& b, const QPixmap& p) { b.CenterStretch(p, emShow, eaHorizontal, Qt::red, 4); })
        << 8 << QByteArray("c35ffb857140c088");
}

void TestEffectPixels::FramesKeepTheirPixels()
{
    QFETCH(QSize, size);
    QFETCH(Play, play);
    QFETCH(int, frames);
    QFETCH(QByteArray, digest);
    EffectBoxFixture f(size.width(), size.height());
    play(*f.Box, TestPicture(size.width(), size.height()));
    // Compared before the digest because a failed QCOMPARE leaves the test: a wrong frame count is
    // then reported as a number, not as an unreadable digest mismatch.
    QCOMPARE(int(f.Frames.size()), frames);
    QCOMPARE(Digest(f), digest);
}

QTEST_MAIN(TestEffectPixels)
#include "test_effect_pixels.moc"
