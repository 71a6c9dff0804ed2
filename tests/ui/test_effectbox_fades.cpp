// The three fades: mask levels, colour channels and two-colour masks.
#include "effectboxfixture.h"

#include <QtTest>

namespace {

// QTest columns hold it as int; the tests cast it back with Fade(fade).
enum Fade { FadeInKind, FadeOutKind, WhiteFadeInKind };

// Turns a table row into a call, so one test body can cover all three fades.
void Play(TEffectBox& box, Fade fade, const QPixmap& picture, bool useRGBFlags)
{
    switch (fade) {
    case FadeInKind:
        box.FadeIn(picture, useRGBFlags);
        break;
    case FadeOutKind:
        box.FadeOut(picture, useRGBFlags);
        break;
    case WhiteFadeInKind:
        box.WhiteFadeIn(picture, useRGBFlags);
        break;
    }
}

// The share of the frame's pixels that show the picture.
double PictureShare(const QImage& frame, const QImage& picture)
{
    // A picture pixel that is itself black or white can match under a mask of that colour and
    // count as shown, so exact shares need a picture without such pixels.
    int same = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            same += frame.pixel(x, y) == picture.pixel(x, y);
    // The frame must not be empty, as its area is the divisor.
    return double(same) / (frame.width() * frame.height());
}

// Every pixel is either the picture's or the given colour.
bool PictureOr(const QImage& frame, const QImage& picture, QRgb other)
{
    // Checks that a two-colour mask never mixes: a blended pixel would match neither side and
    // fail.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != picture.pixel(x, y) && frame.pixel(x, y) != other)
                return false;
    return true;
}

} // namespace

class TestEffectBoxFades : public QObject {
    Q_OBJECT
private slots:
    void ColourMaskFollowsTheLevels_data();
    void ColourMaskFollowsTheLevels();
    void ColourMaskKeepsOnlyTheChosenChannels();
    void TwoColourMaskShareFollowsTheLevel_data();
    void TwoColourMaskShareFollowsTheLevel();
    void FadeInAtResolutionOneShowsOneBlackFrame();
    void TwoColourMaskStaysEvenOnATitleSizedBox();
};

// Lists the mask level of each frame. With resolution n the levels step by 256 / n in whole
// numbers and each is one less than a multiple of that step.
void TestEffectBoxFades::ColourMaskFollowsTheLevels_data()
{
    QTest::addColumn<int>("fade");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QRgb>("final");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    // 15, 31 and so on up to 255.
    QList<int> sixteen;
    for (int k = 1; k <= 16; ++k)
        sixteen << 16 * k - 1;
    // 256 / 10 is cut to 25, so the levels run from 24 to 249 and miss 255. The final screen has
    // to make up the difference.
    QList<int> ten;
    for (int k = 1; k <= 10; ++k)
        ten << 25 * k - 1;
    // With 256 levels the step is 1, so each value from 0 to 255 occurs once.
    QList<int> all;
    for (int k = 0; k < 256; ++k)
        all << k;
    // Works on its own copy, so the rising lists stay usable for later rows.
    auto reversed = [](QList<int> list) {
        std::reverse(list.begin(), list.end());
        return list;
    };
    QTest::newRow("fade in, 16") << int(FadeInKind) << 16 << sixteen << white;
    QTest::newRow("fade in, 10 ends on 255") << int(FadeInKind) << 10 << ten << white;
    QTest::newRow("fade in, 1") << int(FadeInKind) << 1 << QList<int> {255} << white;
    QTest::newRow("fade in, 256") << int(FadeInKind) << 256 << all << white;
    QTest::newRow("fade out, 10 starts at 249") << int(FadeOutKind) << 10 << reversed(ten) << black;
    QTest::newRow("fade out, 16") << int(FadeOutKind) << 16 << reversed(sixteen) << black;
    // The white fade falls from 249 to 24; its mask is combined by OR, so a lower level lets more
    // of the picture through.
    QTest::newRow("white fade in, 10") << int(WhiteFadeInKind) << 10 << reversed(ten) << black;
    QTest::newRow("white fade in, 1") << int(WhiteFadeInKind) << 1 << QList<int> {255} << black;
}

void TestEffectBoxFades::ColourMaskFollowsTheLevels()
{
    QFETCH(int, fade);
    QFETCH(int, resolution);
    QFETCH(QList<int>, levels);
    QFETCH(QRgb, final);
    // A plain picture makes each masked frame one even grey, so whole frames can be compared with
    // a level.
    EffectBoxFixture f(16, 8);
    f.Box->SetResolution(resolution);
    // AND with white and OR with black both show the mask itself.
    const QRgb background = fade == WhiteFadeInKind ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    Play(*f.Box, Fade(fade), QPixmap::fromImage(Plain(16, 8, background)), true);
    QCOMPARE(int(f.Frames.size()), levels.size());
    for (int i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        QCOMPARE(f.Frames[i], Plain(16, 8, qRgb(level, level, level)));
    }
    QCOMPARE(f.Screen(), Plain(16, 8, final));
}

// With only red and blue chosen, the green channel stays out of the mask. What this does to the
// final screen differs between the two fades.
void TestEffectBoxFades::ColourMaskKeepsOnlyTheChosenChannels()
{
    EffectBoxFixture f(16, 8);
    QCOMPARE(f.Box->RGBFlags(), (TRGBFlags {FlRed, FlGreen, FlBlue}));
    QCOMPARE(f.Box->RGBFlags().ToByte(), std::uint8_t {7});
    f.Box->SetRGBFlags({FlRed, FlBlue});
    // Four levels: 63, 127, 191 and 255.
    f.Box->SetResolution(4);
    const QImage picture = TestImage(16, 8);
    f.Box->FadeIn(QPixmap::fromImage(picture), true);
    QCOMPARE(f.Frames.size(), std::size_t {4});
    // The second frame has level 127 in red and blue and 0 in green, so AND removes green
    // altogether.
    QCOMPARE(f.Frames[1].pixel(3, 2), picture.pixel(3, 2) & qRgb(127, 0, 127));
    // Even the final screen lacks green, since the fade in ends on an AND with the chosen
    // channels.
    QCOMPARE(f.Screen().pixel(3, 2), picture.pixel(3, 2) & qRgb(255, 0, 255));

    f.Frames.clear();
    f.Box->WhiteFadeIn(QPixmap::fromImage(picture), true);
    QCOMPARE(f.Frames[0].pixel(3, 2), picture.pixel(3, 2) | qRgb(255, 0, 255));
    // The white fade ends on the full picture: once the mask is down to zero, OR changes nothing
    // in any channel.
    QCOMPARE(f.Screen(), picture);
}

void TestEffectBoxFades::TwoColourMaskShareFollowsTheLevel_data()
{
    QTest::addColumn<int>("fade");
    QTest::newRow("fade in") << int(FadeInKind);
    QTest::newRow("fade out") << int(FadeOutKind);
    QTest::newRow("white fade in") << int(WhiteFadeInKind);
}

void TestEffectBoxFades::TwoColourMaskShareFollowsTheLevel()
{
    QFETCH(int, fade);
    // Both sides are multiples of 16, so k pixels in 16 come out exactly: 128 x k of the 2048
    // pixels.
    EffectBoxFixture f(64, 32);
    const QImage picture = TestImage(64, 32);
    Play(*f.Box, Fade(fade), QPixmap::fromImage(picture), false);
    QCOMPARE(f.Frames.size(), std::size_t {16});
    const QRgb other = fade == WhiteFadeInKind ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(PictureOr(f.Frames[i], picture, other));
        // Level 16k - 1 sets k pixels in 16.
        const int k = fade == FadeInKind ? i + 1 : 16 - i;
        // FadeIn's frame 3 has k = 4, a share of 0.25. The falling fades start at k = 16, so the
        // white one shows nothing at first and 15/16 of the picture in its last frame.
        double expected = k / 16.0;
        if (fade == WhiteFadeInKind)
            expected = 1 - expected; // set pixels are white there
        if (fade == FadeInKind && i == 0)
            expected = 0; // the first mask is all set and takes the black brush
        QCOMPARE(PictureShare(f.Frames[i], picture), expected);
    }
    QCOMPARE(f.Screen(), fade == FadeOutKind ? Plain(64, 32, qRgb(0, 0, 0)) : picture);
}

// The only mask is also the first one, so the whole effect is one black frame followed by the
// picture.
void TestEffectBoxFades::FadeInAtResolutionOneShowsOneBlackFrame()
{
    EffectBoxFixture f(40, 20);
    f.Box->SetResolution(1);
    const QImage picture = TestImage(40, 20);
    f.Box->FadeIn(QPixmap::fromImage(picture), false);
    QCOMPARE(f.Frames.size(), std::size_t {1});
    QCOMPARE(f.Frames[0], Plain(40, 20, qRgb(0, 0, 0)));
    QCOMPARE(f.Screen(), picture);
}

void TestEffectBoxFades::TwoColourMaskStaysEvenOnATitleSizedBox()
{
    EffectBoxFixture f(632, 220);
    const QImage picture = TestImage(632, 220);
    f.Box->FadeIn(QPixmap::fromImage(picture), false);
    QCOMPARE(f.Frames.size(), std::size_t {16});
    // Starts at the second frame, because the first is all black instead of showing 1/16.
    for (int k = 2; k <= 16; ++k) {
        // Neither 632 nor 220 is a multiple of 16, so the share of the whole box is only close to
        // k / 16. The tile compared next lies on multiples of 16 and has to match exactly.
        QVERIFY(qAbs(PictureShare(f.Frames[k - 1], picture) - k / 16.0) < 0.01);
        // Spread out: every 16 x 16 tile shows its share too.
        QCOMPARE(PictureShare(f.Frames[k - 1].copy(320, 96, 16, 16), picture.copy(320, 96, 16, 16)), k / 16.0);
    }
    QCOMPARE(f.Screen(), picture);
}

QTEST_MAIN(TestEffectBoxFades)
#include "test_effectbox_fades.moc"
