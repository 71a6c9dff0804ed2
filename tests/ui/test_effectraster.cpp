// A stretched copy must give the painter's pixels exactly, wherever it
// takes its own way: the effects' frames are pinned to them.
#include "presentation/effectraster.h"

#include "effectboxfixture.h"

#include <QPainter>
#include <QtTest>

namespace {

QRect Upright(TBounds b) { return UprightArea(b); }

// What the painter draws for the same copy, over the same frame.
QImage PainterCopy(const QImage& frame, TBounds to, const QImage& source, TBounds from)
{
    QImage expected = frame.copy();
    QPainter painter(&expected);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(Upright(to), source, Upright(from));
    return expected;
}

} // namespace

Q_DECLARE_METATYPE(TBounds)

class TestEffectRaster : public QObject {
    Q_OBJECT
private slots:
    void StretchCopyDrawsAsThePainter_data();
    void StretchCopyDrawsAsThePainter();
};

void TestEffectRaster::StretchCopyDrawsAsThePainter_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QSize>("sourceSize");
    QTest::addColumn<TBounds>("to");
    QTest::addColumn<TBounds>("from");
    const QSize title(632, 220);
    const QSize odd(61, 9);
    // Every step of the title's zoom and a few of its stretches, shrinking
    // by uneven factors.
    for (int d = 1; d <= 22; d += 3) {
        const int x = (d * 143636 + 5000) / 10000;
        const int y = 5 * d;
        QTest::addRow("title zoom %d", d) << title << title << TBounds {316 - x, 110 - y, 316 + x, 110 + y}
                                         << TBounds {0, 0, 632, 220};
    }
    QTest::newRow("title stretch band") << title << title << TBounds {296, 0, 336, 220} << TBounds {0, 0, 632, 220};
    // Growing: rows and columns repeat.
    QTest::newRow("grow whole") << title << odd << TBounds {0, 0, 632, 220} << TBounds {0, 0, 61, 9};
    QTest::newRow("grow part of the source") << odd << title << TBounds {3, 1, 58, 8} << TBounds {100, 50, 107, 53};
    QTest::newRow("grow one way, shrink the other") << odd << odd << TBounds {0, 2, 61, 7} << TBounds {20, 0, 27, 9};
    QTest::newRow("one column") << odd << odd << TBounds {30, 0, 31, 9} << TBounds {0, 0, 61, 9};
    QTest::newRow("one source column") << odd << odd << TBounds {0, 0, 61, 9} << TBounds {7, 0, 8, 9};
    QTest::newRow("one source pixel") << odd << odd << TBounds {2, 2, 40, 7} << TBounds {5, 5, 6, 6};
    // Reaching out of the frame: clipped.
    QTest::newRow("beyond the frame") << odd << odd << TBounds {-13, -4, 70, 12} << TBounds {0, 0, 61, 9};
    QTest::newRow("inside out") << odd << odd << TBounds {50, 8, 10, 1} << TBounds {61, 9, 0, 0};
    // Reaching out of the source.
    QTest::newRow("beyond the source") << odd << odd << TBounds {0, 0, 61, 9} << TBounds {-5, -2, 40, 12};
}

void TestEffectRaster::StretchCopyDrawsAsThePainter()
{
    QFETCH(QSize, frameSize);
    QFETCH(QSize, sourceSize);
    QFETCH(TBounds, to);
    QFETCH(TBounds, from);
    const QImage source = TestImage(sourceSize.width(), sourceSize.height());
    // Pixels the copy leaves alone must stay as they were.
    const QImage frame = Plain(frameSize.width(), frameSize.height(), qRgb(1, 2, 3));
    QImage copied = frame.copy();
    StretchCopy(copied, to, source, from);
    const QImage expected = PainterCopy(frame, to, source, from);
    QCOMPARE(copied, expected);
}

QTEST_MAIN(TestEffectRaster)
#include "test_effectraster.moc"
