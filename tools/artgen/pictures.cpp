/*
 * Paints each picture from code alone, with gradients, vector shapes and text turned into
 * outlines. Text goes through one of the path helpers and then usually through StrokeAndFill, so
 * it can be scaled, centred and edged like any other shape. Cards take their colours and Japanese
 * names from StyleOf, which also feeds CardTitle, so drawing and glossary lookup share one source.
 * Coordinates are fixed pixels for each picture's size, and later shapes cover earlier ones, so
 * the order of drawing is part of the design.
 */
#include "pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
const QString Mincho = QStringLiteral("IPAMincho");
const QString PMincho = QStringLiteral("IPAPMincho");
const QString PGothic = QStringLiteral("IPAPGothic");

QImage Blank(int w, int h, QColor fill = Qt::black)
{
    // A new QImage holds undefined pixels, so it must be filled before anything is blended onto
    // it.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// Text as an outline centred on a point by its ink, not by its font box, so
// that every glyph sits where the eye expects it.
QPainterPath TextPath(const QString& text, const QString& family, qreal pixelSize, QPointF centre, qreal spacing = 0)
{
    QFont font(family);
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The text is laid out at the origin first, since its ink is known only once the outline
    // exists; then the whole path is shifted.
    const QRectF ink = path.boundingRect();
    path.translate(centre - ink.center());
    return path;
}

// One glyph scaled so that its ink fills the given box, keeping proportions.
QPainterPath GlyphIn(const QString& glyph, const QString& family, const QRectF& box)
{
    // The size of 200 only gives a detailed outline to measure and is scaled away below. The glyph
    // must leave some ink, as its width and height are divisors.
    QPainterPath path = TextPath(glyph, family, 200, QPointF(0, 0));
    const QRectF ink = path.boundingRect();
    // The tighter direction decides: ink of 100 x 150 in a box of 44 x 60 gives min(0.44, 0.4) =
    // 0.4, so it becomes 40 x 60.
    const qreal scale = std::min(box.width() / ink.width(), box.height() / ink.height());
    QTransform t;
    // Applied to the path in reverse order of these calls: the ink centre moves to the origin, is
    // scaled there, then moves to the centre of the box.
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-ink.center().x(), -ink.center().y());
    return t.map(path);
}

// One glyph at a fixed size centred on its em square, so that a row of
// glyphs keeps one size and one baseline whatever their ink.
QPainterPath GlyphAt(const QString& glyph, const QString& family, qreal pixelSize, QPointF centre)
{
    QFont font(family);
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    // Places ascent and descent evenly about the centre: with ascent 30, descent 6 and centre 50
    // the baseline is 62, and the glyph box runs from 32 to 68.
    const qreal baseline = centre.y() + (metrics.ascent() - metrics.descent()) / 2;
    path.addText(centre.x() - metrics.horizontalAdvance(glyph) / 2, baseline, font, glyph);
    return path;
}

// The outline is stroked first and the fill laid over its inner half, so a width of 2.4 shows
// about 1.2 pixels outside the shape. A width of 0 gives the fill alone. The painter is left
// without a pen and with the fill as brush, so callers set both again before drawing more.
void StrokeAndFill(QPainter& p, const QPainterPath& path, const QBrush& fill, QColor outline, qreal width)
{
    if (width > 0) {
        p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

// ---------------------------------------------------------------- title

QPainterPath Ridge(int width, qreal base, qreal amplitude, double phase, double frequency)
{
    // Starts and ends at 220, the height of the title picture, so that the closed shape fills
    // everything below the ridge line.
    QPainterPath path(QPointF(0, 220));
    for (int x = 0; x <= width; x += 2) {
        const double t = x / double(width);
        // The three weights add up to 1, so the line stays within the amplitude of its base: 150
        // and 26 keep it between 124 and 176. 6.283 is a full turn, which makes `frequency` the
        // number of main waves across the width.
        const double y = base - amplitude * (0.55 * std::sin(t * frequency * 6.283 + phase)
                                             + 0.30 * std::sin(t * frequency * 2.3 * 6.283 + phase * 1.7)
                                             + 0.15 * std::sin(t * frequency * 5.1 * 6.283 + phase * 0.3));
        path.lineTo(x, y);
    }
    path.lineTo(width, 220);
    path.closeSubpath();
    return path;
}

// Builds a seal from the outside in: dark ground, coloured border, glow, glyph. At size 48 the
// border is inset by 3, and the glyph has a box of 30 x 30.
void DrawSeal(QPainter& p, const QString& glyph, QColor colour, QPointF centre, qreal size)
{
    const QRectF box(centre.x() - size / 2, centre.y() - size / 2, size, size);
    QColor ground = colour.darker(600);
    ground.setAlpha(235);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(3, 3, -3, -3), 3, 3);
    QColor glow = colour;
    glow.setAlpha(70);
    const QPainterPath text = GlyphIn(glyph, Mincho, box.adjusted(9, 9, -9, -9));
    // The brush is still empty from the border, so this draws only a wide translucent outline; the
    // solid glyph then covers its middle.
    p.setPen(QPen(glow, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    StrokeAndFill(p, text, colour, colour.darker(150), 1.2);
}
}

// Works from back to front: sky, moon, ridges, frame, name, subtitle, seals. The moon and the
// shadow of the name are translucent and need what lies beneath them to be painted already.
QImage DrawTitle()
{
    const int w = 632, h = 220;
    QImage image = Blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(6, 8, 20));
    sky.setColorAt(0.55, QColor(22, 18, 40));
    sky.setColorAt(1.0, QColor(48, 20, 22));
    p.fillRect(image.rect(), sky);

    // A dim moon behind the name.
    QRadialGradient moon(QPointF(w / 2.0, 70), 150);
    moon.setColorAt(0.0, QColor(120, 90, 40, 110));
    moon.setColorAt(0.45, QColor(80, 50, 30, 45));
    moon.setColorAt(1.0, QColor(0, 0, 0, 0));
    // The gradient is fully transparent from its radius of 150 outward, so filling the whole
    // picture changes only the area around the moon.
    p.fillRect(image.rect(), moon);

    // Mountain ridges, far to near.
    p.setPen(Qt::NoPen);
    // Each nearer ridge has a lower base and a darker colour, and covers the foot of the one
    // behind it.
    p.setBrush(QColor(30, 30, 58));
    p.drawPath(Ridge(w, 150, 26, 0.8, 1.6));
    p.setBrush(QColor(20, 20, 38));
    p.drawPath(Ridge(w, 172, 20, 2.1, 2.4));
    p.setBrush(QColor(10, 9, 18));
    p.drawPath(Ridge(w, 194, 12, 4.0, 3.1));

    // Double gold frame.
    const QColor gold(212, 172, 84);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 2));
    p.drawRect(QRectF(5, 5, w - 10, h - 10));
    p.setPen(QPen(gold.darker(160), 1));
    // The half-pixel offset puts a pen of width 1 exactly on one row or column of pixels; on whole
    // coordinates antialiasing would smear it over two.
    p.drawRect(QRectF(10.5, 10.5, w - 21, h - 21));

    // The name, in gold with a dark edge.
    const QPainterPath name = TextPath(QStringLiteral("Korvantis"), PMincho, 78, QPointF(w / 2.0, 62), 4);
    p.setPen(QPen(QColor(0, 0, 0, 160), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(name.translated(3, 3));
    // The gradient runs over the ink of the name, not over the picture, so the letters show its
    // full range wherever they are placed.
    QLinearGradient goldFill(0, name.boundingRect().top(), 0, name.boundingRect().bottom());
    goldFill.setColorAt(0.0, QColor(255, 244, 190));
    goldFill.setColorAt(0.5, QColor(236, 190, 90));
    goldFill.setColorAt(1.0, QColor(170, 110, 40));
    StrokeAndFill(p, name, goldFill, QColor(70, 40, 10), 3);

    // Subtitle between two thin rules.
    const QPainterPath subtitle = TextPath(QStringLiteral("三国争覇"), Mincho, 30, QPointF(w / 2.0, 122), 14);
    const QRectF sub = subtitle.boundingRect();
    p.setPen(QPen(gold.darker(130), 1.2));
    // The rules end 16 pixels short of the measured subtitle, so they adapt to its width: ink
    // starting at 250 gives a line from 150 to 234. The height 122 is shared by text, rules and
    // diamonds and must change in all of them together.
    p.drawLine(QPointF(150, 122), QPointF(sub.left() - 16, 122));
    p.drawLine(QPointF(sub.right() + 16, 122), QPointF(w - 150, 122));
    p.setBrush(gold.darker(130));
    p.setPen(Qt::NoPen);
    for (const qreal x : {sub.left() - 16, sub.right() + 16}) {
        QPolygonF diamond{{x - 4, 122}, {x, 118}, {x + 4, 122}, {x, 126}};
        p.drawPolygon(diamond);
    }
    StrokeAndFill(p, subtitle, QColor(240, 232, 214), QColor(0, 0, 0), 2.5);

    // The three nations in their colours.
    DrawSeal(p, QStringLiteral("魏"), QColor(255, 0, 0), QPointF(w / 2.0 - 84, 176), 48);
    // Centres 84 apart with seals 48 wide leave gaps of 36 pixels.
    DrawSeal(p, QStringLiteral("呉"), QColor(0, 255, 0), QPointF(w / 2.0, 176), 48);
    DrawSeal(p, QStringLiteral("蜀"), QColor(0, 255, 255), QPointF(w / 2.0 + 84, 176), 48);
    return image;
}

// ---------------------------------------------------------------- cards

namespace {
// Title is both the text drawn on the card and, for special cards, the key into the glossary.
// InkEdge outlines the text of kinds 10 to 16; DrawCard picks other edge colours for the rest.
struct CardStyle {
    QString Title;
    QColor FaceTop, FaceBottom, Ink, InkEdge, Frame;
};

// Blue faces serve kinds 10, 11, 14 and 15, red ones 12 and 13, while 16 and 17 have their own.
// Any other kind gets the plain style with its number as title, so 7 is titled "7". The length of
// a special title also selects the layout in DrawCard.
CardStyle StyleOf(int kind)
{
    const QColor gold(222, 184, 92);
    const QColor boonTop(40, 80, 200), boonBottom(10, 24, 110);
    const QColor baneTop(210, 30, 24), baneBottom(110, 8, 8);
    switch (kind) {
    case 10: return {QStringLiteral("天命"), boonTop, boonBottom, Qt::white, QColor(0, 0, 60), gold};
    case 11: return {QStringLiteral("勅命"), boonTop, boonBottom, Qt::white, QColor(0, 0, 60), gold};
    case 12: return {QStringLiteral("討伐"), baneTop, baneBottom, QColor(255, 240, 0), QColor(60, 0, 0), QColor(40, 0, 0)};
    case 13: return {QStringLiteral("逆賊"), baneTop, baneBottom, QColor(255, 240, 0), QColor(60, 0, 0), QColor(40, 0, 0)};
    case 14: return {QStringLiteral("伏兵"), boonTop, boonBottom, Qt::white, QColor(0, 0, 60), gold};
    case 15: return {QStringLiteral("火計"), boonTop, boonBottom, Qt::white, QColor(0, 0, 60), gold};
    case 16:
        return {QStringLiteral("一騎討"), QColor(20, 150, 40), QColor(0, 70, 16), QColor(255, 236, 0), QColor(0, 40, 0), gold};
    case 17:
        return {QStringLiteral("天子奉戴"), QColor(255, 255, 255), QColor(246, 230, 180), QColor(20, 14, 6), QColor(255, 255, 255),
                QColor(200, 150, 40)};
    default:
        return {QString::number(kind), QColor(250, 244, 226), QColor(232, 222, 196), QColor(16, 16, 40), QColor(250, 244, 226),
                QColor(40, 40, 60)};
    }
}

void DrawCardFrame(QPainter& p, const CardStyle& style, bool ornate)
{
    const QRectF outer(0, 0, 80, 100);
    p.fillRect(outer, QColor(16, 12, 8));
    QLinearGradient face(0, 2, 0, 98);
    face.setColorAt(0, style.FaceTop);
    face.setColorAt(1, style.FaceBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.Frame, ornate ? 2 : 1.2));
    p.drawRect(outer.adjusted(5.5, 5.5, -5.5, -5.5));
    if (ornate) {
        p.setPen(QPen(style.Frame, 1));
        p.drawRect(outer.adjusted(8.5, 8.5, -8.5, -8.5));
        p.setBrush(style.Frame);
        p.setPen(Qt::NoPen);
        for (const QPointF c : {QPointF(7, 7), QPointF(73, 7), QPointF(7, 93), QPointF(73, 93)}) {
            QPolygonF diamond{{c.x() - 3.5, c.y()}, {c.x(), c.y() - 3.5}, {c.x() + 3.5, c.y()}, {c.x(), c.y() + 3.5}};
            p.drawPolygon(diamond);
        }
    }
}
}

namespace {
// Words of an alphabet on the card: one line a word, all at the largest size
// at which the longest fits between the frames, centred as a block.
QPainterPath WordLines(const QString& title, const QString& family)
{
    // Repeated spaces give no empty lines.
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    constexpr qreal Width = 56, Height = 72;
    qreal size = 26;
    QFont font(family);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shrinks until the widest word and the stacked lines both fit. Pixel sizes are whole, so half
    // steps round up and most sizes are tried twice: 26 and 25.5 both measure at 26. At 8 the
    // search ends even if a word is still too wide, which guarantees that the loop stops.
    for (;; size -= 0.5) {
        font.setPixelSize(int(std::lround(size)));
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (const QString& word : words)
            widest = std::max(widest, metrics.horizontalAdvance(word));
        if (size <= 8 || (widest <= Width && metrics.height() * qreal(words.size()) <= Height))
            break;
    }
    const QFontMetricsF metrics(font);
    const qreal line = metrics.height();
    // Centres the block on the middle of the card: two lines of height 20 with ascent 16 get
    // baselines 46 and 66, and the block spans 30 to 70.
    qreal baseline = 50 - line * qreal(words.size()) / 2 + metrics.ascent();
    QPainterPath path;
    for (const QString& word : words) {
        path.addText(40 - metrics.horizontalAdvance(word) / 2, baseline, font, word);
        baseline += line;
    }
    return path;
}

bool IsIdeographic(const QString& title)
{
    // Compares UTF-16 units, so a single Latin letter or space makes the answer false and sends
    // the title to WordLines.
    return std::all_of(title.begin(), title.end(), [](QChar c) { return c.unicode() >= 0x2e80; });
}
}

QImage DrawCard(int kind) { return DrawCard(kind, StyleOf(kind).Title, Mincho); }

// Both overloads end here. The style, and so the colours, come from the kind alone; the title and
// family passed in matter only for special cards, as numbered cards draw their own digit in
// Mincho.
QImage DrawCard(int kind, const QString& title, const QString& family)
{
    QImage image = Blank(80, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const CardStyle style = StyleOf(kind);
    const bool special = kind >= 10;
    DrawCardFrame(p, style, special);

    if (!special) {
        // The box is centred on (40, 50), the middle of the card.
        const QPainterPath digit = GlyphIn(style.Title, Mincho, QRectF(18, 20, 44, 60));
        StrokeAndFill(p, digit, style.Ink, style.Ink, 1.0);
        QFont small(Mincho);
        small.setPixelSize(11);
        p.setFont(small);
        p.setPen(style.Ink);
        p.drawText(QRectF(7, 7, 12, 12), Qt::AlignCenter, style.Title);
        p.drawText(QRectF(61, 81, 12, 12), Qt::AlignCenter, style.Title);
        return image;
    }

    // Two or three characters stand in a column; four form a square read row by row, left to
    // right. The last branch also catches other lengths, but its centres then go unused, because
    // only titles of 2 to 4 characters are placed glyph by glyph.
    QList<QPointF> centres;
    qreal size = 36;
    if (title.size() == 2) {
        centres = {{40, 32}, {40, 69}};
    } else if (title.size() == 3) {
        size = 27;
        centres = {{40, 23.5}, {40, 50}, {40, 76.5}};
    } else {
        size = 28;
        centres = {{26, 34}, {54, 34}, {26, 67}, {54, 67}};
    }
    QPainterPath text;
    if (IsIdeographic(title) && title.size() >= 2 && title.size() <= 4)
        for (int i = 0; i < title.size(); ++i)
            text.addPath(GlyphAt(title.mid(i, 1), family, size, centres[i]));
    else
        text = WordLines(title, family);
    if (kind == 17) {
        // The halo is clear in the middle and gold towards the edge, stays inside the inner frame,
        // and must come before the text so as not to tint it.
        QRadialGradient halo(QPointF(40, 50), 40);
        halo.setColorAt(0, QColor(255, 255, 255, 0));
        halo.setColorAt(1, QColor(230, 190, 90, 90));
        p.fillRect(QRectF(9, 9, 62, 82), halo);
        StrokeAndFill(p, text, style.Ink, QColor(200, 150, 40), 1.6);
    } else {
        StrokeAndFill(p, text, style.Ink, style.InkEdge, 2.4);
    }
    // Draws the text once more with a thin pen of its own colour, adding about 0.3 pixels on each
    // side so that fine strokes stay readable.
    p.setPen(QPen(style.Ink, 0.6));
    p.setBrush(style.Ink);
    p.drawPath(text);
    return image;
}

QString CardTitle(int kind) { return StyleOf(kind).Title; }

// The names in `Special` stand in order of kind, starting at 10: kind 10 gives cardtenmei.bmp and
// 17 gives cardtensi.bmp. A new special kind needs an entry here and a wider range below. Kinds
// outside 1 to 17 give an empty name.
QString CardFileName(int kind)
{
    static const char* const Special[] = {"cardtenmei", "cardchokumei", "cardtoubatu", "cardgyakuzoku",
                                          "cardhukuhei", "cardkakei",    "cardikkiuchi", "cardtensi"};
    if (kind >= 1 && kind <= 9)
        return QStringLiteral("card%1.bmp").arg(kind);
    if (kind >= 10 && kind <= 17)
        return QString::fromLatin1(Special[kind - 10]) + QStringLiteral(".bmp");
    return {};
}

// ---------------------------------------------------------------- portraits

QImage DrawPortrait(QColor top, QColor bottom, bool halberdLeft)
{
    QImage image = Blank(80, 100);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient ground(QPointF(40, 38), 70);
    ground.setColorAt(0, top);
    ground.setColorAt(1, bottom);
    p.fillRect(image.rect(), ground);

    // All shapes below are written for a halberd on the left. For the other side x becomes 80 - x,
    // so the shaft at 11 to 14 lands at 66 to 69.
    if (!halberdLeft) {
        p.translate(80, 0);
        p.scale(-1, 1);
    }
    // One colour for every shape lets the overlapping parts merge into a single silhouette.
    const QColor ink(8, 8, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);

    // Halberd: shaft, spear point and crescent blade.
    p.drawRect(QRectF(11, 8, 3, 92));
    QPainterPath point;
    point.moveTo(12.5, 0);
    point.lineTo(16, 10);
    point.lineTo(9, 10);
    point.closeSubpath();
    p.drawPath(point);
    QPainterPath blade;
    blade.moveTo(14, 14);
    blade.cubicTo(24, 12, 26, 26, 20, 32);
    blade.cubicTo(21, 26, 18, 21, 14, 22);
    blade.closeSubpath();
    p.drawPath(blade);
    p.drawRect(QRectF(8, 24, 9, 2.5));

    // Plume and helmet crest.
    QPainterPath plume;
    plume.moveTo(44, 20);
    plume.cubicTo(46, 8, 56, 4, 64, 6);
    plume.cubicTo(58, 9, 52, 14, 50, 22);
    plume.closeSubpath();
    p.drawPath(plume);
    p.drawRect(QRectF(43.5, 12, 3, 10));

    // Helmet with brim and neck guard, head below.
    QPainterPath helmet;
    helmet.moveTo(32, 32);
    helmet.cubicTo(32, 18, 58, 18, 58, 32);
    helmet.lineTo(62, 35);
    helmet.lineTo(59, 38);
    helmet.lineTo(59, 46);
    helmet.lineTo(55, 48);
    helmet.lineTo(35, 48);
    helmet.lineTo(31, 46);
    helmet.lineTo(31, 38);
    helmet.lineTo(28, 35);
    helmet.closeSubpath();
    p.drawPath(helmet);
    // The head reaches down to 54, past the helmet's edge at 48 and into the body, which starts at
    // 52, so no gap shows at the neck.
    p.drawEllipse(QRectF(35, 30, 20, 24));

    // Shoulders with pauldrons, chest down to the bottom edge.
    QPainterPath body;
    body.moveTo(38, 52);
    body.lineTo(52, 52);
    body.lineTo(54, 58);
    body.cubicTo(64, 58, 72, 60, 75, 70);
    body.lineTo(77, 100);
    body.lineTo(13, 100);
    body.lineTo(15, 70);
    body.cubicTo(18, 60, 26, 58, 36, 58);
    body.closeSubpath();
    p.drawPath(body);
    QPainterPath pauldron;
    pauldron.moveTo(60, 60);
    pauldron.cubicTo(72, 58, 79, 66, 79, 76);
    pauldron.lineTo(66, 74);
    pauldron.closeSubpath();
    p.drawPath(pauldron);
    // Mirrors the pauldron about x = 45, the middle of the neck: x becomes 90 - x, so 60 maps to
    // 30 and 79 to 11.
    p.drawPath(QTransform(-1, 0, 0, 1, 90, 0).map(pauldron));

    // The hand that holds the halberd, and a faint rim of light on the
    // armour's lamellae and belt.
    p.drawEllipse(QRectF(9, 64, 8, 8));
    // Derived from the ground colour, so the highlights match each portrait without a further
    // parameter.
    QColor rim = top.lighter(130);
    rim.setAlpha(110);
    p.setPen(QPen(rim, 1));
    for (int row = 0; row < 3; ++row) {
        const qreal y = 70.5 + row * 5;
        // Odd rows start 3 pixels further right, half the spacing of 6, so the dashes overlap like
        // scales.
        for (qreal x = 28 + (row % 2) * 3; x < 62; x += 6)
            p.drawLine(QPointF(x, y), QPointF(x + 4, y));
    }
    rim.setAlpha(170);
    p.setPen(QPen(rim, 1.5));
    p.drawLine(QPointF(26, 88), QPointF(64, 88));
    return image;
}

// ---------------------------------------------------------------- icon

QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything is laid out on a 32 x 32 grid and scaled, line widths included: at 256 the border
    // of 1.5 becomes 12 pixels.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(212, 172, 84), 1.5));
    p.setBrush(QColor(24, 18, 40));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // The centres are about 11 apart and the radius is 6.2, so the discs overlap and the later
    // ones lie on top. Positions, colours and order are repeated in IconSvg and must be changed in
    // both.
    const struct {
        QPointF Centre;
        QColor Colour;
    } nations[] = {{{16, 11}, QColor(255, 0, 0)}, {{10.5, 20.5}, QColor(0, 230, 0)}, {{21.5, 20.5}, QColor(0, 230, 230)}};
    for (const auto& n : nations) {
        p.setPen(QPen(QColor(10, 8, 20), 1.2));
        p.setBrush(n.Colour);
        p.drawEllipse(n.Centre, 6.2, 6.2);
    }
    return image;
}

// The same design as DrawIcon written out as text, with the colours in hexadecimal: (212, 172, 84)
// is #d4ac54.
QByteArray IconSvg()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n"
        "  <rect x=\"1\" y=\"1\" width=\"30\" height=\"30\" rx=\"5\" ry=\"5\" fill=\"#181228\" stroke=\"#d4ac54\" stroke-width=\"1.5\"/>\n"
        "  <g stroke=\"#0a0814\" stroke-width=\"1.2\">\n"
        "    <circle cx=\"16\" cy=\"11\" r=\"6.2\" fill=\"#ff0000\"/>\n"
        "    <circle cx=\"10.5\" cy=\"20.5\" r=\"6.2\" fill=\"#00e600\"/>\n"
        "    <circle cx=\"21.5\" cy=\"20.5\" r=\"6.2\" fill=\"#00e6e6\"/>\n"
        "  </g>\n"
        "</svg>\n");
}
