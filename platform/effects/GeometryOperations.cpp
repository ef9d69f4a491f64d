#include "platform/effects/GeometryOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace pixel;

namespace {

// Square blocks keep both the reads and the writes of a quarter turn inside the cache.
constexpr int kTurnBlock = 64;

// Writes out(x', y') = in(sourceX(x', y'), sourceY(x', y')) for a quarter turn, where the
// output is height x width of the input.
template <typename SourceOf> QImage quarterTurn(const EngineJob& job, SourceOf sourceOf)
{
    QImage out = job.allocate(QSize(job.height(), job.width()), QImage::Format_RGB32);
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const int blockRows = (dst.height + kTurnBlock - 1) / kTurnBlock;
    job.runner.run(blockRows, 0, 99, [&](int b0, int b1) {
        for (int by = b0 * kTurnBlock; by < std::min(dst.height, b1 * kTurnBlock); by += kTurnBlock) {
            const int yEnd = std::min(dst.height, by + kTurnBlock);
            for (int bx = 0; bx < dst.width; bx += kTurnBlock) {
                const int xEnd = std::min(dst.width, bx + kTurnBlock);
                for (int y = by; y < yEnd; ++y) {
                    QRgb* target = dst.row(y);
                    for (int x = bx; x < xEnd; ++x) {
                        const auto [sx, sy] = sourceOf(x, y);
                        target[x] = in.row(sy)[sx];
                    }
                }
            }
        }
    });
    return out;
}

struct Point {
    int x;
    int y;
};

} // namespace

namespace geometry {

QImage reflect(const EngineJob& job, bool downward)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const int width = in.width;
    const int height = in.height;
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(QRgb);
    job.runner.run(height, 0, 99, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* target = dst.row(y);
            if (downward) {
                // Rows of the lower half (below the middle row of an odd height) mirror the
                // upper half.
                const int source = y >= height - height / 2 ? height - 1 - y : y;
                std::memcpy(target, in.row(source), rowBytes);
            } else {
                const QRgb* src = in.row(y);
                const int mirrorFrom = width - width / 2;
                std::memcpy(target, src, static_cast<size_t>(mirrorFrom) * sizeof(QRgb));
                for (int x = mirrorFrom; x < width; ++x)
                    target[x] = src[width - 1 - x];
            }
        }
    });
    return out;
}

QImage rotateAnticlockwise(const EngineJob& job)
{
    const int lastColumn = job.width() - 1;
    return quarterTurn(job, [lastColumn](int x, int y) { return Point{lastColumn - y, x}; });
}

QImage rotateClockwise(const EngineJob& job)
{
    const int lastRow = job.height() - 1;
    return quarterTurn(job, [lastRow](int x, int y) { return Point{y, lastRow - x}; });
}

QImage flipVertical(const EngineJob& job)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const size_t rowBytes = static_cast<size_t>(in.width) * sizeof(QRgb);
    job.runner.run(in.height, 0, 99, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            std::memcpy(dst.row(y), in.row(in.height - 1 - y), rowBytes);
    });
    return out;
}

QImage perspective(const EngineJob& job, int angle, QRgb background)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const int width = job.width();
    const int height = job.height();
    const double turn = std::min(std::abs(static_cast<double>(angle)), 80.0);
    if (turn == 0.0) {
        copyPicture(job, out, 0, 99);
        return out;
    }
    const bool shortenRight = angle < 0;

    // A projective map of the rectangle onto the trapezoid. Measured from the full-height
    // edge, source column u lands at d = u k / (1 + c u) and its vertical scale is
    // 1 / (1 + c u); the far edge (u = width) keeps `farScale` of the height.
    const double farScale = 1.0 - turn / 90.0;
    const double c = (1.0 / farScale - 1.0) / width;
    const double k = 1.0 + c * width;
    // Everything that depends on the column alone is worked out once per column.
    struct Column {
        double scale;        // 1 + c u: source rows per output row
        double inverseScale; // output rows per source row
        int x0, x1;          // the two source columns sampled
        int wx;              // weight of x1 in 1/256
    };
    std::vector<Column> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double d = shortenRight ? x + 0.5 : width - (x + 0.5);
        const double u = d / (k - c * d);
        const double sourceX = shortenRight ? u : width - u;
        const double fx = std::clamp(sourceX - 0.5, 0.0, width - 1.0);
        const int x0 = static_cast<int>(fx);
        const double scale = 1.0 + c * u;
        columns[static_cast<size_t>(x)]
            = {scale, 1.0 / scale, x0, std::min(x0 + 1, width - 1), static_cast<int>((fx - x0) * 256.0)};
    }

    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    const double middle = height / 2.0;
    const int bgRed = red(background), bgGreen = green(background), bgBlue = blue(background);
    job.runner.run(height, 0, 99, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* target = dst.row(y);
            const double offset = y + 0.5 - middle;
            for (int x = 0; x < width; ++x) {
                const Column& column = columns[static_cast<size_t>(x)];
                const double v = middle + offset * column.scale;
                // Distance of this output pixel's centre inside the picture's edge, in
                // output pixels: a half-pixel soft edge instead of a staircase.
                const double inside = std::min(v, height - v) * column.inverseScale;
                if (inside <= -0.5) {
                    target[x] = 0xFF000000u | background;
                    continue;
                }
                const double fy = std::clamp(v - 0.5, 0.0, height - 1.0);
                const int row0 = static_cast<int>(fy);
                const int row1 = std::min(row0 + 1, height - 1);
                const int wx = column.wx;
                const int wy = static_cast<int>((fy - row0) * 256.0);
                const QRgb* top = in.row(row0);
                const QRgb* bottom = in.row(row1);
                const int cover = inside >= 0.5 ? 256 : static_cast<int>((inside + 0.5) * 256.0);
                auto channel = [&](int shift, int backgroundValue) {
                    auto of = [shift](QRgb p) { return static_cast<int>((p >> shift) & 0xFF); };
                    const int upper = of(top[column.x0]) * (256 - wx) + of(top[column.x1]) * wx;
                    const int lower = of(bottom[column.x0]) * (256 - wx) + of(bottom[column.x1]) * wx;
                    const int value = (upper * (256 - wy) + lower * wy + 32768) >> 16;
                    return (value * cover + backgroundValue * (256 - cover) + 128) >> 8;
                };
                target[x] = pack(channel(16, bgRed), channel(8, bgGreen), channel(0, bgBlue));
            }
        }
    });
    return out;
}

} // namespace geometry
