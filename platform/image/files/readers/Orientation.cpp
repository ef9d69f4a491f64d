#include "platform/image/files/readers/Orientation.h"

#include "platform/image/memory/PictureMemory.h"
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

// Where an output pixel (x, y) comes from: source x = ax*x + bx*y + cx, source y likewise.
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
        return {0, 1, 0, -1, 0, h};
    case 7:
        return {0, -1, w, -1, 0, h};
    case 8:
        return {0, -1, w, 1, 0, 0};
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

QImage upright(const QImage& picture, int tag)
{
    if (tag < 2 || tag > 8 || picture.isNull())
        return picture;
    const int width = picture.width();
    const int height = picture.height();
    const QSize outSize = swapsSides(tag) ? QSize(height, width) : QSize(width, height);
    QImage out = pictureMemory::allocate(outSize, picture.format());
    if (out.isNull())
        return {};
    const Mapping m = mappingFor(tag, width, height);
    const auto* source = reinterpret_cast<const QRgb*>(picture.constBits());
    const qsizetype sourceStride = picture.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto* target = reinterpret_cast<QRgb*>(out.bits());
    const qsizetype targetStride = out.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype step = m.ax + m.ay * sourceStride; // source move for one output column
    const int outWidth = outSize.width();
    // Square tiles keep both the rows read and the rows written in the cache when the
    // picture turns a quarter.
    constexpr int kTile = 64;
    rowBands::run(outSize.height(), outWidth, [&](int first, int end) {
        for (int tileY = first; tileY < end; tileY += kTile) {
            const int tileEndY = std::min(end, tileY + kTile);
            for (int tileX = 0; tileX < outWidth; tileX += kTile) {
                const int tileEndX = std::min(outWidth, tileX + kTile);
                for (int y = tileY; y < tileEndY; ++y) {
                    const qsizetype sx = qsizetype(m.ax) * tileX + qsizetype(m.bx) * y + m.cx;
                    const qsizetype sy = qsizetype(m.ay) * tileX + qsizetype(m.by) * y + m.cy;
                    const QRgb* from = source + sy * sourceStride + sx;
                    QRgb* to = target + y * targetStride;
                    for (int x = tileX; x < tileEndX; ++x, from += step)
                        to[x] = *from;
                }
            }
        }
    });
    return out;
}

} // namespace orientation
