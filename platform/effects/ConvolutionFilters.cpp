#include "platform/effects/ConvolutionFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace pixel;

namespace {

constexpr int kDone = 99;

// Calls pixelAt(x, left, right) for x in [begin, end), with the neighbouring columns
// already clamped to the picture; the inner part runs without clamping.
template <typename PixelAt> inline void forColumns(int width, int begin, int end, PixelAt pixelAt)
{
    const int innerBegin = std::max(begin, 1);
    const int innerEnd = std::min(end, width - 1);
    for (int x = begin; x < std::min(end, innerBegin); ++x)
        pixelAt(x, std::max(x - 1, 0), std::min(x + 1, width - 1));
    for (int x = innerBegin; x < innerEnd; ++x)
        pixelAt(x, x - 1, x + 1);
    for (int x = std::max(innerEnd, innerBegin); x < end; ++x)
        pixelAt(x, std::max(x - 1, 0), std::min(x + 1, width - 1));
}

// The three channels spread into 16-bit lanes of one word (blue, green, red from the low
// end), so that one 64-bit addition adds all three. Each filter adds an offset that keeps
// every lane between 0 and 65535, so no lane ever borrows from or carries into the next.
constexpr std::uint64_t spread(QRgb p)
{
    return (p & 0xFFu) | (static_cast<std::uint64_t>(p & 0xFF00u) << 8) | (static_cast<std::uint64_t>(p & 0xFF0000u) << 16);
}
constexpr std::uint64_t inAllLanes(int value) { return static_cast<std::uint64_t>(value) * 0x0000000100010001ull; }
constexpr int lane(std::uint64_t lanes, int channel) // 0 blue, 1 green, 2 red
{
    return static_cast<int>((lanes >> (16 * channel)) & 0xFFFF);
}

// combine(up, mid, down, left, x, right) gives the lanes of one pixel; finish(lane, centre)
// turns one lane into the channel's new value (not yet clamped).
template <typename Combine, typename Finish> QImage laneFilter(const EngineJob& job, Combine combine, Finish finish)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const int width = in.width;
    const int lastRow = in.height - 1;
    fillRegionRows(job, out, 0, kDone, [&](int y, const QRgb* mid, QRgb* dst, int begin, int end) {
        const QRgb* up = in.row(std::max(y - 1, 0));
        const QRgb* down = in.row(std::min(y + 1, lastRow));
        forColumns(width, begin, end, [&](int x, int l, int r) {
            const std::uint64_t lanes = combine(up, mid, down, l, x, r);
            const QRgb centre = mid[x];
            dst[x] = pack(clampByte(finish(lane(lanes, 2), red(centre))), clampByte(finish(lane(lanes, 1), green(centre))),
                          clampByte(finish(lane(lanes, 0), blue(centre))));
        });
    });
    return out;
}

// For kernels made of the 3 x 3 box sum and the centre pixel: finish(boxLane, centre) per
// channel. The box sums slide along the row, three column sums at a time.
template <typename Finish> QImage boxFilter(const EngineJob& job, Finish finish)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const int width = in.width;
    const int lastRow = in.height - 1;
    fillRegionRows(job, out, 0, kDone, [&](int y, const QRgb* mid, QRgb* dst, int begin, int end) {
        const QRgb* up = in.row(std::max(y - 1, 0));
        const QRgb* down = in.row(std::min(y + 1, lastRow));
        auto column = [&](int x) {
            x = std::clamp(x, 0, width - 1);
            return spread(up[x]) + spread(mid[x]) + spread(down[x]);
        };
        std::uint64_t left = column(begin - 1);
        std::uint64_t centre = column(begin);
        for (int x = begin; x < end; ++x) {
            const std::uint64_t right
                = x + 1 < width ? spread(up[x + 1]) + spread(mid[x + 1]) + spread(down[x + 1]) : centre;
            const std::uint64_t box = left + centre + right;
            const QRgb p = mid[x];
            dst[x] = pack(clampByte(finish(lane(box, 2), red(p))), clampByte(finish(lane(box, 1), green(p))),
                          clampByte(finish(lane(box, 0), blue(p))));
            left = centre;
            centre = right;
        }
    });
    return out;
}

// Integer kernel; finish(sum, centre) gives the channel's new value (not yet clamped).
template <typename Finish> QImage convolveInteger(const EngineJob& job, const std::array<int, 9>& k, Finish finish)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const int width = in.width;
    const int lastRow = in.height - 1;
    fillRegionRows(job, out, 0, kDone, [&](int y, const QRgb* mid, QRgb* dst, int begin, int end) {
        const QRgb* up = in.row(std::max(y - 1, 0));
        const QRgb* down = in.row(std::min(y + 1, lastRow));
        forColumns(width, begin, end, [&](int x, int l, int r) {
            const QRgb p[9] = {up[l], up[x], up[r], mid[l], mid[x], mid[r], down[l], down[x], down[r]};
            int sr = 0, sg = 0, sb = 0;
            for (int i = 0; i < 9; ++i) {
                sr += k[i] * red(p[i]);
                sg += k[i] * green(p[i]);
                sb += k[i] * blue(p[i]);
            }
            dst[x] = pack(clampByte(finish(sr, red(p[4]))), clampByte(finish(sg, green(p[4]))),
                          clampByte(finish(sb, blue(p[4]))));
        });
    });
    return out;
}

int roundFloatChannel(float value)
{
    if (!(value >= 0.0f)) // also catches not-a-number
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<int>(value + 0.5f);
}

QImage convolveFloat(const EngineJob& job, const std::array<float, 9>& k, float divisor, float bias)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const int width = in.width;
    const int lastRow = in.height - 1;
    fillRegionRows(job, out, 0, kDone, [&](int y, const QRgb* mid, QRgb* dst, int begin, int end) {
        const QRgb* up = in.row(std::max(y - 1, 0));
        const QRgb* down = in.row(std::min(y + 1, lastRow));
        forColumns(width, begin, end, [&](int x, int l, int r) {
            const QRgb p[9] = {up[l], up[x], up[r], mid[l], mid[x], mid[r], down[l], down[x], down[r]};
            float sr = 0, sg = 0, sb = 0;
            for (int i = 0; i < 9; ++i) {
                sr += k[i] * static_cast<float>(red(p[i]));
                sg += k[i] * static_cast<float>(green(p[i]));
                sb += k[i] * static_cast<float>(blue(p[i]));
            }
            dst[x] = pack(roundFloatChannel(sr / divisor + bias), roundFloatChannel(sg / divisor + bias),
                          roundFloatChannel(sb / divisor + bias));
        });
    });
    return out;
}

} // namespace

namespace filters {

QImage convolve3x3(const EngineJob& job, const std::array<float, 9>& kernel, float divisor, int bias)
{
    if (divisor == 0.0f || !std::isfinite(divisor))
        divisor = 1.0f;
    // Whole coefficients over a divisor of 1 (the tracing kernel) take the exact integer
    // road; it gives the same bytes as the floating-point one, only faster.
    constexpr float kIntegerLimit = 10000.0f;
    const bool integral = divisor == 1.0f && bias >= -100000 && bias <= 100000
        && std::all_of(kernel.begin(), kernel.end(),
                       [&](float c) { return std::isfinite(c) && std::abs(c) <= kIntegerLimit && std::floor(c) == c; });
    if (integral) {
        std::array<int, 9> k{};
        for (int i = 0; i < 9; ++i)
            k[i] = static_cast<int>(kernel[i]);
        // The tracing kernel (ones around a centre weight) is the box sum plus a multiple of
        // the centre: the sliding box sum does it with a fraction of the work.
        bool onesAround = true;
        for (int i = 0; i < 9; ++i)
            onesAround = onesAround && (i == 4 || k[i] == 1);
        if (onesAround) {
            const int extra = k[4] - 1;
            return boxFilter(job, [extra, bias](int box, int centre) { return box + extra * centre + bias; });
        }
        return convolveInteger(job, k, [bias](int sum, int) { return sum + bias; });
    }
    return convolveFloat(job, kernel, divisor, static_cast<float>(bias));
}

QImage sharpen(const EngineJob& job)
{
    // 5 v - (up + down + left + right), lifted by 4 x 255 to stay non-negative in the lanes.
    return laneFilter(
        job,
        [](const QRgb* up, const QRgb* mid, const QRgb* down, int l, int x, int r) {
            return 5 * spread(mid[x]) + inAllLanes(1020) - spread(up[x]) - spread(down[x]) - spread(mid[l]) - spread(mid[r]);
        },
        [](int value, int) { return value - 1020; });
}

QImage highPass(const EngineJob& job, int level)
{
    // round(v + g (v - S / 9)) with g = 1 + level and S the 3 x 3 box sum: with
    // D = 9 v - S this is v + round(g D / 9), and a ninth never ends in an exact half, so
    // floor((2 g D + 9) / 18) rounds it. D only takes 4591 values: one table per run.
    const int gain = 1 + std::clamp(level, 0, 10);
    constexpr int kMaxBox = 9 * 255;
    std::array<int, 2 * kMaxBox + 1> adjustment{};
    for (int d = -kMaxBox; d <= kMaxBox; ++d)
        adjustment[static_cast<size_t>(d + kMaxBox)] = static_cast<int>(floorDiv(2LL * gain * d + 9, 18));
    return boxFilter(job, [&adjustment](int box, int centre) {
        return centre + adjustment[static_cast<size_t>(9 * centre - box + kMaxBox)];
    });
}

QImage colorEmboss(const EngineJob& job, int depth)
{
    // Kernel -d -d 0 / -d 1 d / 0 d d: v + d (right + down + down-right - up-left - up -
    // left), lifted by 3 x 255 d to stay non-negative in the lanes.
    const int d = std::clamp(depth, 0, 10);
    const std::uint64_t lift = inAllLanes(765 * d);
    return laneFilter(
        job,
        [d, lift](const QRgb* up, const QRgb* mid, const QRgb* down, int l, int x, int r) {
            const std::uint64_t lit = spread(mid[r]) + spread(down[x]) + spread(down[r]);
            const std::uint64_t shaded = spread(up[l]) + spread(up[x]) + spread(mid[l]);
            return spread(mid[x]) + lift + static_cast<std::uint64_t>(d) * lit - static_cast<std::uint64_t>(d) * shaded;
        },
        [d](int value, int) { return value - 765 * d; });
}

} // namespace filters
