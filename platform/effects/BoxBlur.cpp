#include "platform/effects/BoxBlur.h"

#include <algorithm>
#include <vector>

using namespace pixel;

namespace {

// Each pixel is spread into four lanes (blue, green, red and an unused one) so that the
// lane loops stay simple and vectorise.
constexpr int kLanesPerPixel = 4;
// Columns handled together by the downward pass: one 64-byte cache line of pixels.
constexpr int kStripColumns = 16;

// out[j] = sum of in[j .. j + 2 radius], for j in [0, outLength), per lane.
template <int Lanes> void boxSums(const std::uint32_t* in, std::uint32_t* out, int outLength, int radius)
{
    const int width = 2 * radius + 1;
    std::uint32_t sum[Lanes] = {};
    for (int j = 0; j < width; ++j)
        for (int l = 0; l < Lanes; ++l)
            sum[l] += in[j * Lanes + l];
    for (int l = 0; l < Lanes; ++l)
        out[l] = sum[l];
    for (int j = 1; j < outLength; ++j) {
        const std::uint32_t* add = in + (j + width - 1) * Lanes;
        const std::uint32_t* drop = in + (j - 1) * Lanes;
        std::uint32_t* target = out + j * Lanes;
        for (int l = 0; l < Lanes; ++l) {
            sum[l] += add[l] - drop[l];
            target[l] = sum[l];
        }
    }
}

// Room, in samples of one lane, that tripleBoxSums needs for its two intermediate runs.
size_t scratchLength(int n, int radius) { return static_cast<size_t>(n + 4 * radius) + static_cast<size_t>(n + 2 * radius); }

// `in` holds n + 6 radius samples; `out` receives n sums of three cascaded box sums. Three
// "valid" passes: each shortens the run by 2 radius, so the padding of 3 radius on each
// side is used up exactly and no pass needs edge handling of its own.
template <int Lanes>
void tripleBoxSums(const std::uint32_t* in, std::uint32_t* scratch, std::uint32_t* out, int n, int radius)
{
    std::uint32_t* first = scratch;
    std::uint32_t* second = scratch + static_cast<size_t>(n + 4 * radius) * Lanes;
    boxSums<Lanes>(in, first, n + 4 * radius, radius);
    boxSums<Lanes>(first, second, n + 2 * radius, radius);
    boxSums<Lanes>(second, out, n, radius);
}

// Rounded division of the cascaded sums back to a channel value; the sums stay below 2^31
// (255 x 201^3 at the largest radius).
struct Normaliser {
    ExactDivider divider;
    std::uint32_t half;
    explicit Normaliser(int radius)
    {
        const std::uint32_t width = static_cast<std::uint32_t>(2 * radius + 1);
        divider = ExactDivider(width * width * width);
        half = width * width * width / 2;
    }
    std::uint32_t operator()(std::uint32_t sum) const { return divider.divide(sum + half); }
};

} // namespace

namespace blur {

QImage boxBlur(const EngineJob& job, int radius)
{
    radius = std::clamp(radius, 0, kMaxRadius);
    const QRect area = job.region.bounds();
    const int width = job.width();
    const int height = job.height();
    if (radius == 0) {
        QImage out = job.newPicture();
        if (!out.isNull())
            copyPicture(job, out, 0, 99);
        return out;
    }

    // The downward pass of the rows in `area` needs the across pass of 3 radius more rows
    // above and below (where the picture has them); beyond the picture's edges it repeats
    // the edge rows, as the across pass repeats the edge columns.
    const int pad = 3 * radius;
    const int firstRow = std::max(0, area.top() - pad);
    const int lastRow = std::min(height, area.top() + area.height() + pad); // exclusive
    QImage across = job.allocate(QSize(area.width(), lastRow - firstRow), QImage::Format_RGB32);
    QImage out = job.newPicture();
    if (across.isNull() || out.isNull())
        return {};

    const ConstPixelRows in(job.input);
    const Normaliser normalise(radius);
    const int splitPercent = job.region.isWhole() ? 50 : 40;
    if (!job.region.isWhole())
        copyPicture(job, out, 0, 10);
    const int acrossStart = job.region.isWhole() ? 0 : 10;

    // Across: one row at a time, the real neighbours beyond `area` included.
    {
        const PixelRows tmp(across);
        const int n = area.width();
        job.runner.run(lastRow - firstRow, acrossStart, splitPercent, [&](int r0, int r1) {
            std::uint32_t* padded = bandScratch<std::uint32_t, 0>(static_cast<size_t>(n + 2 * pad) * kLanesPerPixel);
            std::uint32_t* scratch = bandScratch<std::uint32_t, 1>(scratchLength(n, radius) * kLanesPerPixel);
            std::uint32_t* sums = bandScratch<std::uint32_t, 2>(static_cast<size_t>(n) * kLanesPerPixel);
            for (int r = r0; r < r1; ++r) {
                const QRgb* src = in.row(firstRow + r);
                for (int j = 0; j < n + 2 * pad; ++j) {
                    const QRgb p = src[std::clamp(area.left() - pad + j, 0, width - 1)];
                    std::uint32_t* lane = &padded[static_cast<size_t>(j) * kLanesPerPixel];
                    lane[0] = blue(p);
                    lane[1] = green(p);
                    lane[2] = red(p);
                    lane[3] = 0;
                }
                tripleBoxSums<kLanesPerPixel>(padded, scratch, sums, n, radius);
                QRgb* target = tmp.row(r);
                for (int x = 0; x < n; ++x) {
                    const std::uint32_t* lane = &sums[static_cast<size_t>(x) * kLanesPerPixel];
                    target[x] = pack(static_cast<int>(normalise(lane[2])), static_cast<int>(normalise(lane[1])),
                                     static_cast<int>(normalise(lane[0])));
                }
            }
        });
    }

    // Down: strips of columns, each strip's rows gathered into lanes.
    {
        const ConstPixelRows tmp(across);
        const PixelRows dst(out);
        const RegionMask& region = job.region;
        const int n = area.height();
        const int strips = (area.width() + kStripColumns - 1) / kStripColumns;
        constexpr int lanes = kLanesPerPixel * kStripColumns;
        job.runner.run(strips, splitPercent, 99, [&](int s0, int s1) {
            std::uint32_t* padded = bandScratch<std::uint32_t, 0>(static_cast<size_t>(n + 2 * pad) * lanes);
            std::uint32_t* scratch = bandScratch<std::uint32_t, 1>(scratchLength(n, radius) * lanes);
            std::uint32_t* sums = bandScratch<std::uint32_t, 2>(static_cast<size_t>(n) * lanes);
            for (int s = s0; s < s1; ++s) {
                const int column0 = s * kStripColumns;
                const int columns = std::min(kStripColumns, area.width() - column0);
                for (int j = 0; j < n + 2 * pad; ++j) {
                    const int y = std::clamp(area.top() - pad + j, 0, height - 1);
                    const QRgb* src = tmp.row(y - firstRow) + column0;
                    std::uint32_t* lane = &padded[static_cast<size_t>(j) * lanes];
                    for (int c = 0; c < kStripColumns; ++c) {
                        const QRgb p = c < columns ? src[c] : 0u;
                        lane[c * kLanesPerPixel + 0] = blue(p);
                        lane[c * kLanesPerPixel + 1] = green(p);
                        lane[c * kLanesPerPixel + 2] = red(p);
                        lane[c * kLanesPerPixel + 3] = 0;
                    }
                }
                tripleBoxSums<lanes>(padded, scratch, sums, n, radius);
                for (int i = 0; i < n; ++i) {
                    const int y = area.top() + i;
                    const RowSpan span = region.span(y);
                    const int x0 = std::max(span.begin, area.left() + column0);
                    const int x1 = std::min(span.end, area.left() + column0 + columns);
                    QRgb* target = dst.row(y);
                    const std::uint32_t* row = &sums[static_cast<size_t>(i) * lanes];
                    for (int x = x0; x < x1; ++x) {
                        const std::uint32_t* lane = row + (x - area.left() - column0) * kLanesPerPixel;
                        target[x] = pack(static_cast<int>(normalise(lane[2])), static_cast<int>(normalise(lane[1])),
                                         static_cast<int>(normalise(lane[0])));
                    }
                }
            }
        });
    }
    return out;
}

} // namespace blur
