/*
 * Reduces a picture to at most 256 colours by median cut, without dithering. It counts the
 * colours, keeps them as they are if they fit, and otherwise splits boxes of colours until there
 * are 256 and takes the mean of each. Every pixel is then mapped to the nearest palette entry.
 * Sorting at each stage makes the result depend on the picture alone.
 */
#include "quantize.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {
struct ColourCount {
    QRgb Colour;
    std::int64_t Count;
};

// Population must equal the sum of the counts in Colours, so boxes with colours are built through
// MakeBox.
struct Box {
    std::vector<ColourCount> Colours;
    std::int64_t Population = 0;

    int Channel(QRgb c, int channel) const
    {
        return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
    }
    int Range(int channel) const
    {
        int lo = 255, hi = 0;
        for (const ColourCount& cc : Colours) {
            lo = std::min(lo, Channel(cc.Colour, channel));
            hi = std::max(hi, Channel(cc.Colour, channel));
        }
        return hi - lo;
    }
    int WidestChannel() const
    {
        int best = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (Range(ch) > Range(best))
                best = ch;
        return best;
    }
    // Weighs pixels against spread: 100 pixels over a range of 50 (5000) are split before 10
    // pixels over 200 (2000). A box with a single colour gets -1, as it cannot be split.
    std::int64_t Priority() const { return Colours.size() < 2 ? -1 : Population * Range(WidestChannel()); }
    QRgb Mean() const
    {
        std::array<std::int64_t, 3> sum{};
        for (const ColourCount& cc : Colours) {
            sum[0] += qRed(cc.Colour) * cc.Count;
            sum[1] += qGreen(cc.Colour) * cc.Count;
            sum[2] += qBlue(cc.Colour) * cc.Count;
        }
        const std::int64_t n = std::max<std::int64_t>(Population, 1);
        // Adding n / 2 rounds to the nearest value: reds 10 and 11 sum to 21, and (21 + 1) / 2
        // gives 11.
        return qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
    }
};

Box MakeBox(std::vector<ColourCount> colours)
{
    Box box;
    box.Colours = std::move(colours);
    for (const ColourCount& cc : box.Colours)
        box.Population += cc.Count;
    return box;
}

// A squared distance, good only for comparing; green differences weigh most and blue least.
int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}
}

QImage QuantizeTo256(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, std::int64_t> histogram;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    std::vector<ColourCount> colours;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        colours.push_back({it.key(), it.value()});
    // QHash has no stable order, so the colours are sorted to make runs repeatable.
    std::sort(colours.begin(), colours.end(), [](const ColourCount& a, const ColourCount& b) { return a.Colour < b.Colour; });

    std::vector<QRgb> palette;
    if (colours.size() <= 256) {
        for (const ColourCount& cc : colours)
            palette.push_back(cc.Colour);
    } else {
        std::vector<Box> boxes{MakeBox(colours)};
        while (boxes.size() < 256) {
            auto widest = std::max_element(boxes.begin(), boxes.end(),
                                           [](const Box& a, const Box& b) { return a.Priority() < b.Priority(); });
            if (widest->Priority() < 0)
                break;
            const int channel = widest->WidestChannel();
            std::vector<ColourCount> all = std::move(widest->Colours);
            std::stable_sort(all.begin(), all.end(), [&](const ColourCount& a, const ColourCount& b) {
                return widest->Channel(a.Colour, channel) < widest->Channel(b.Colour, channel);
            });
            std::int64_t half = 0;
            // Cuts where half the pixels are reached, leaving at least one colour on each side:
            // counts 5, 1, 1, 1 are cut after the first, 2, 2, 2, 2 after the second.
            std::size_t cut = 1;
            for (; cut < all.size() - 1; ++cut) {
                half += all[cut - 1].Count;
                if (half * 2 >= widest->Population)
                    break;
            }
            std::vector<ColourCount> upper(all.begin() + static_cast<std::ptrdiff_t>(cut), all.end());
            all.resize(cut);
            *widest = MakeBox(std::move(all));
            // Appending comes last, because growing the vector can invalidate `widest`.
            boxes.push_back(MakeBox(std::move(upper)));
        }
        for (const Box& box : boxes)
            palette.push_back(box.Mean());
    }
    // Runs from dark to light, with ties settled by colour value.
    std::sort(palette.begin(), palette.end(), [](QRgb a, QRgb b) {
        const int la = qGray(a), lb = qGray(b);
        return la != lb ? la < lb : a < b;
    });

    QImage out(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table(palette.begin(), palette.end());
    out.setColorTable(table);
    // Remembers the answer for each colour, so the palette is searched once per distinct colour,
    // not once per pixel.
    QHash<QRgb, uchar> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = in[x] | 0xff000000u;
            auto found = nearest.constFind(c);
            if (found == nearest.cend()) {
                int best = 0;
                for (int i = 1; i < int(palette.size()); ++i)
                    if (Distance(c, palette[i]) < Distance(c, palette[best]))
                        best = i;
                found = nearest.insert(c, static_cast<uchar>(best));
            }
            line[x] = *found;
        }
    }
    return out;
}
