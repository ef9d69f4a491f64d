#include "platform/image/files/readers/Orientation.h"

#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace orientation {
namespace {

struct TiffReader {
    const unsigned char* data;
    std::size_t size;
    bool bigEndian;

    bool has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    std::uint16_t u16(std::size_t at) const
    {
        return bigEndian ? static_cast<std::uint16_t>(data[at] << 8 | data[at + 1])
                         : static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
    }
    std::uint32_t u32(std::size_t at) const
    {
        const std::uint32_t a = data[at], b = data[at + 1], c = data[at + 2], d = data[at + 3];
        return bigEndian ? (a << 24 | b << 16 | c << 8 | d) : (d << 24 | c << 16 | b << 8 | a);
    }
};

// Where the camera's pixel (x, y) goes in the upright picture: x = ax*x + bx*y + cx, y
// likewise.
struct Mapping {
    int ax, bx, cx, ay, by, cy;
};

Mapping mappingFor(int tag, int width, int height)
{
    const int w = width - 1, h = height - 1;
    switch (tag) {
    case 2:
        return {-1, 0, w, 0, 1, 0};
    case 3:
        return {-1, 0, w, 0, -1, h};
    case 4:
        return {1, 0, 0, 0, -1, h};
    case 5:
        return {0, 1, 0, 1, 0, 0};
    case 6:
        return {0, -1, h, 1, 0, 0};
    case 7:
        return {0, -1, h, -1, 0, w};
    case 8:
        return {0, 1, 0, -1, 0, w};
    default:
        return {1, 0, 0, 0, 1, 0};
    }
}

} // namespace

int fromExif(const unsigned char* data, std::size_t size)
{
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0)
        return 1;
    TiffReader tiff{data + 6, size - 6, false};
    if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.bigEndian = true;
    else if (tiff.data[0] != 'I' || tiff.data[1] != 'I')
        return 1;
    if (tiff.u16(2) != 42)
        return 1;
    const std::uint32_t directory = tiff.u32(4);
    if (!tiff.has(directory, 2))
        return 1;
    const unsigned entries = tiff.u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        if (!tiff.has(entry, 12))
            return 1;
        if (tiff.u16(entry) != 0x0112) // orientation
            continue;
        if (tiff.u16(entry + 2) != 3) // a 16-bit value, held in the entry itself
            return 1;
        const int tag = tiff.u16(entry + 8);
        return tag >= 1 && tag <= 8 ? tag : 1;
    }
    return 1;
}

void placeRows(const uchar* rows, qsizetype rowStride, int first, int count, int width, int height, int tag, QImage& upright)
{
    const Mapping m = mappingFor(tag, width, height);
    auto* target = reinterpret_cast<QRgb*>(upright.bits());
    const qsizetype targetStride = upright.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Target moves for one camera column and for one camera row.
    const qsizetype columnStep = m.ax + m.ay * targetStride;
    const qsizetype rowStep = m.bx + m.by * targetStride;
    const qsizetype sourceStride = rowStride / qsizetype(sizeof(QRgb));
    const bool quarter = swapsSides(tag);
    // Column strips of the camera's rows, each its own part of the target. A quarter turn
    // writes a camera column as a run of one target row, reading the strip (which stays in
    // the cache) down its rows; a flip writes camera rows as target rows.
    constexpr int kStrip = 64;
    const int strips = (width + kStrip - 1) / kStrip;
    rowBands::run(strips, kStrip * count, [&](int firstStrip, int endStrip) {
        for (int strip = firstStrip; strip < endStrip; ++strip) {
            const int x0 = strip * kStrip;
            const int x1 = std::min(width, x0 + kStrip);
            const auto* source = reinterpret_cast<const QRgb*>(rows);
            QRgb* const origin = target + (qsizetype(m.ay) * x0 + qsizetype(m.by) * first + m.cy) * targetStride
                + (qsizetype(m.ax) * x0 + qsizetype(m.bx) * first + m.cx);
            if (quarter) {
                for (int x = x0; x < x1; ++x) {
                    QRgb* to = origin + (x - x0) * columnStep;
                    const QRgb* from = source + x;
                    for (int i = 0; i < count; ++i, to += rowStep, from += sourceStride)
                        *to = *from;
                }
            } else {
                for (int i = 0; i < count; ++i) {
                    QRgb* to = origin + i * rowStep;
                    const QRgb* from = source + i * sourceStride;
                    for (int x = x0; x < x1; ++x, to += columnStep)
                        *to = from[x];
                }
            }
        }
    });
}

} // namespace orientation
