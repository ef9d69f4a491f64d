#include "platform/image/pixels/PictureTurn.h"

#include "platform/image/geometry/SelectionGeometry.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <cmath>
#include <numbers>

namespace pictureTurn {
namespace {

// Channels in fixed point, 8 fraction bits for each of the two weights.
inline QRgb blend(QRgb a, QRgb b, QRgb c, QRgb d, int fx, int fy)
{
    auto channel = [&](int shift) {
        const int top = ((a >> shift) & 0xff) * (256 - fx) + ((b >> shift) & 0xff) * fx;
        const int bottom = ((c >> shift) & 0xff) * (256 - fx) + ((d >> shift) & 0xff) * fx;
        return ((top * (256 - fy) + bottom * fy + (1 << 15)) >> 16) & 0xff;
    };
    return 0xff000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace

QImage turned(const QImage& source, double degrees, QRgb fill, const std::function<void(int)>& progress)
{
    if (source.isNull())
        return {};
    const QSize size = selectionGeometry::turnedSize(source.size(), degrees);
    // Fresh full-size memory in huge pages: page by page, touching it costs more than the turn.
    QImage result = pictureMemory::allocate(size, QImage::Format_RGB32);
    if (result.isNull())
        return {};
    fill |= 0xff000000u;

    // Each result pixel centre, turned back by the angle about the centres, lands on a
    // position in the source; pixel centres sit at half-pixel positions.
    const double radians = degrees * std::numbers::pi / 180.0;
    // Quarter turns come out exact: no stray hundredth of a neighbour pixel.
    auto snapped = [](double value) {
        const double whole = std::nearbyint(value);
        return std::abs(value - whole) < 1e-12 ? whole : value;
    };
    const double c = snapped(std::cos(radians)), s = snapped(std::sin(radians));
    const double outCx = size.width() / 2.0, outCy = size.height() / 2.0;
    const double inCx = source.width() / 2.0, inCy = source.height() / 2.0;
    const int width = source.width(), height = source.height();
    const uchar* const inBits = source.constBits();
    const qsizetype inStride = source.bytesPerLine();
    uchar* const outBits = result.bits();
    const qsizetype outStride = result.bytesPerLine();

    auto sourcePixel = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return fill;
        return reinterpret_cast<const QRgb*>(inBits + y * inStride)[x];
    };

    rowBands::run(
        size.height(), size.width(),
        [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto* out = reinterpret_cast<QRgb*>(outBits + y * outStride);
                const double dy = y + 0.5 - outCy;
                // Source position (minus the half pixel) of the row's first pixel centre
                // and its step per result pixel.
                double u = c * (0.5 - outCx) + s * dy + inCx - 0.5;
                double v = -s * (0.5 - outCx) + c * dy + inCy - 0.5;
                for (int x = 0; x < size.width(); ++x, u += c, v -= s) {
                    const double fu = std::floor(u), fv = std::floor(v);
                    const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
                    if (x0 < -1 || y0 < -1 || x0 >= width || y0 >= height) {
                        out[x] = fill;
                        continue;
                    }
                    const int fx = static_cast<int>((u - fu) * 256);
                    const int fy = static_cast<int>((v - fv) * 256);
                    if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
                        const auto* row = reinterpret_cast<const QRgb*>(inBits + y0 * inStride) + x0;
                        const auto* next = reinterpret_cast<const QRgb*>(inBits + (y0 + 1) * inStride) + x0;
                        out[x] = blend(row[0], row[1], next[0], next[1], fx, fy);
                    } else {
                        out[x] = blend(sourcePixel(x0, y0), sourcePixel(x0 + 1, y0), sourcePixel(x0, y0 + 1),
                                       sourcePixel(x0 + 1, y0 + 1), fx, fy);
                    }
                }
            }
        },
        progress);
    return result;
}

} // namespace pictureTurn
