#include "platform/effects/OilPaint.h"

#include <algorithm>
#include <array>

using namespace pixel;

namespace {

struct Bin {
    int count = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
};

using Histogram = std::array<Bin, oil::kIntensityBins>;

constexpr int binOf(QRgb p) { return luminance(p) * oil::kIntensityBins / 256; }

} // namespace

namespace oil {

QImage oilPaint(const EngineJob& job, int radius)
{
    radius = std::clamp(radius, 0, kMaxRadius);
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    if (radius == 0) {
        copyPicture(job, out, 0, 99);
        return out;
    }

    // Every pixel's bin, worked out once instead of once per window it falls in.
    const int width = job.width();
    const int height = job.height();
    QImage binMap = job.allocate(job.input.size(), QImage::Format_Grayscale8);
    if (binMap.isNull())
        return {};
    const ConstPixelRows in(job.input);
    {
        const PixelRows bins(binMap);
        job.runner.run(height, 0, 15, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const QRgb* src = in.row(y);
                uchar* target = bins.byteRow(y);
                for (int x = 0; x < width; ++x)
                    target[x] = static_cast<uchar>(binOf(src[x]));
            }
        });
    }

    const ConstPixelRows bins(binMap);
    const int window = 2 * radius + 1;
    fillRegionRows(job, out, 15, 99, [&](int y, const QRgb*, QRgb* dst, int begin, int end) {
        std::array<const QRgb*, 2 * kMaxRadius + 1> pixelRows{};
        std::array<const uchar*, 2 * kMaxRadius + 1> binRows{};
        for (int i = 0; i < window; ++i) {
            const int yy = std::clamp(y - radius + i, 0, height - 1);
            pixelRows[static_cast<size_t>(i)] = in.row(yy);
            binRows[static_cast<size_t>(i)] = bins.byteRow(yy);
        }
        Histogram histogram{};
        auto addColumn = [&](int x, int sign) {
            const int column = std::clamp(x, 0, width - 1);
            for (int i = 0; i < window; ++i) {
                const QRgb p = pixelRows[static_cast<size_t>(i)][column];
                Bin& bin = histogram[binRows[static_cast<size_t>(i)][column]];
                bin.count += sign;
                bin.red += sign * red(p);
                bin.green += sign * green(p);
                bin.blue += sign * blue(p);
            }
        };
        // The window slides along the row: one column in, one column out per pixel. The
        // counts are exact, so where the slide starts makes no difference to the result.
        for (int x = begin - radius; x <= begin + radius; ++x)
            addColumn(x, +1);
        for (int x = begin;; ++x) {
            int best = 0;
            for (int b = 1; b < kIntensityBins; ++b)
                if (histogram[b].count > histogram[best].count)
                    best = b;
            const Bin& winner = histogram[best];
            dst[x] = pack(roundedMean(winner.red, winner.count), roundedMean(winner.green, winner.count),
                          roundedMean(winner.blue, winner.count));
            if (x + 1 >= end)
                break;
            addColumn(x + 1 + radius, +1);
            addColumn(x - radius, -1);
        }
    });
    return out;
}

} // namespace oil
