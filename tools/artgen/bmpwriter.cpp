/*
 * Builds the whole bitmap in memory, byte by byte in little-endian order, and writes it in one
 * call. The sizes are worked out before anything is appended, so the sequence of Put calls is
 * itself the file layout: none can be moved, widened or dropped alone. A picture in the wrong
 * format is refused before the file is opened, so an existing file is then left untouched.
 */
#include "bmpwriter.h"

#include <QFile>
#include <cstdint>
#include <vector>

namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xff));
}
}

bool WriteBmp8(const QString& path, const QImage& indexed)
{
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256)
        return false;
    const int width = indexed.width();
    const int height = indexed.height();
    // Rounds up to a multiple of 4: a width of 80 stays 80, while 81 becomes 84.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint32_t headerBytes = 14 + 40 + 256 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headerBytes + imageBytes);
    Put32(out, 0);
    Put32(out, headerBytes);

    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up
    Put16(out, 1);
    Put16(out, 8);
    Put32(out, 0); // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 256);
    Put32(out, 256);

    const QList<QRgb> table = indexed.colorTable();
    // Entries beyond the picture's own table are filled with black, because the pixel data must
    // start exactly headerBytes into the file.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.push_back(static_cast<std::uint8_t>(qBlue(c)));
        out.push_back(static_cast<std::uint8_t>(qGreen(c)));
        out.push_back(static_cast<std::uint8_t>(qRed(c)));
        out.push_back(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        const uchar* line = indexed.constScanLine(y);
        out.insert(out.end(), line, line + width);
        out.insert(out.end(), rowBytes - static_cast<std::uint32_t>(width), 0);
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure.
    return file.write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()))
        == static_cast<qint64>(out.size());
}
