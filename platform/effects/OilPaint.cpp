#include "platform/effects/OilPaint.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace pixel;

namespace {

constexpr int kBins = oil::kIntensityBins;
constexpr int kFieldBits = 21;
constexpr std::uint64_t kFieldMask = (std::uint64_t{1} << kFieldBits) - 1;

constexpr int binOf(QRgb p) { return luminance(p) * kBins / 256; }

// Red, green and blue side by side in one word, so a bin's three sums move with one add.
constexpr std::uint64_t packed(QRgb p)
{
    return (p & 0xFF) | (static_cast<std::uint64_t>((p >> 8) & 0xFF) << kFieldBits)
        | (static_cast<std::uint64_t>((p >> 16) & 0xFF) << (2 * kFieldBits));
}

// The bins of one column of the window, or of the whole window.
struct Histogram {
    std::array<std::uint16_t, kBins> count{};
    std::array<std::uint64_t, kBins> sum{};

    void add(const Histogram& other)
    {
        for (int b = 0; b < kBins; ++b) {
            count[b] = static_cast<std::uint16_t>(count[b] + other.count[b]);
            sum[b] += other.sum[b];
        }
    }
    void remove(const Histogram& other)
    {
        for (int b = 0; b < kBins; ++b) {
            count[b] = static_cast<std::uint16_t>(count[b] - other.count[b]);
            sum[b] -= other.sum[b];
        }
    }
};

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
    QImage binMap = job.allocate(job.input.size(), QImage::Format_Grayscale8);
    if (binMap.isNull())
        return {};

    const int width = job.width();
    const int height = job.height();
    const RegionMask& region = job.region;
    const ConstPixelRows in(job.input);
    int percent = 0;
    if (!region.isWhole()) {
        copyPicture(job, out, 0, 10);
        percent = 10;
    }
    {
        // Every pixel's bin, worked out once instead of once per window it falls in.
        const PixelRows bins(binMap);
        job.runner.run(height, percent, percent + 10, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y) {
                const QRgb* src = in.row(y);
                uchar* target = bins.byteRow(y);
                for (int x = 0; x < width; ++x)
                    target[x] = static_cast<uchar>(binOf(src[x]));
            }
        });
        percent += 10;
    }

    const int window = 2 * radius + 1;
    std::vector<ExactDivider> dividers(static_cast<size_t>(window * window) + 1);
    for (size_t n = 1; n < dividers.size(); ++n)
        dividers[n] = ExactDivider(static_cast<std::uint32_t>(n));

    // Each band keeps one histogram per column over the window's rows (Perreault and
    // Hebert): moving down a row changes each column by one pixel out and one in, and
    // moving right along a row changes the window by one column out and one in. All counts
    // are exact, so neither where a band starts nor where a slide starts changes a result.
    const QRect area = region.bounds();
    const int firstColumn = std::max(0, area.left() - radius);
    const int endColumn = std::min(width, area.left() + area.width() + radius);
    const ConstPixelRows bins(binMap);
    const PixelRows dst(out);
    job.runner.run(area.height(), percent, 99, [&](int r0, int r1) {
        Histogram* columns = bandScratch<Histogram, 0>(static_cast<size_t>(endColumn - firstColumn));
        std::fill(columns, columns + (endColumn - firstColumn), Histogram{});
        auto column
            = [&](int x) -> Histogram& { return columns[static_cast<size_t>(std::clamp(x, 0, width - 1) - firstColumn)]; };
        auto changeRow = [&](int y, int sign) {
            const int row = std::clamp(y, 0, height - 1);
            const QRgb* src = in.row(row);
            const uchar* bin = bins.byteRow(row);
            for (int x = firstColumn; x < endColumn; ++x) {
                Histogram& h = columns[static_cast<size_t>(x - firstColumn)];
                const int b = bin[x];
                h.count[b] = static_cast<std::uint16_t>(h.count[b] + sign);
                h.sum[b] += sign > 0 ? packed(src[x]) : -packed(src[x]);
            }
        };
        const int y0 = area.top() + r0;
        for (int i = -radius; i <= radius; ++i)
            changeRow(y0 + i, +1);

        for (int y = y0; y < area.top() + r1; ++y) {
            if (y > y0) {
                changeRow(y - 1 - radius, -1);
                changeRow(y + radius, +1);
            }
            const RowSpan span = region.span(y);
            if (span.empty())
                continue;
            Histogram windowBins;
            for (int x = span.begin - radius; x <= span.begin + radius; ++x)
                windowBins.add(column(x));
            QRgb* target = dst.row(y);
            for (int x = span.begin;; ++x) {
                int best = 0;
                for (int b = 1; b < kBins; ++b)
                    if (windowBins.count[b] > windowBins.count[best])
                        best = b;
                const std::uint32_t count = windowBins.count[best];
                const ExactDivider& divider = dividers[count];
                const std::uint64_t sums = windowBins.sum[best];
                auto mean = [&](int field) {
                    const auto total = static_cast<std::uint32_t>((sums >> (field * kFieldBits)) & kFieldMask);
                    return static_cast<int>(divider.divide(total + count / 2));
                };
                target[x] = pack(mean(2), mean(1), mean(0));
                if (x + 1 >= span.end)
                    break;
                windowBins.add(column(x + 1 + radius));
                windowBins.remove(column(x - radius));
            }
        }
    });
    return out;
}

} // namespace oil
