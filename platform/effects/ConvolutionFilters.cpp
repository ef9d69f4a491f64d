#include "platform/effects/ConvolutionFilters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace pixel;

namespace {

constexpr int kDone = 99;

// Calls pixelAt(x, left, right) for x in [begin, end), with the neighbouring columns
// already clamped to the picture; the inner part runs without clamping.
template <typename PixelAt>
inline void forColumns(int width, int begin, int end, PixelAt pixelAt)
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

// Integer kernel; finish(sum, centre) gives the channel's new value (not yet clamped).
template <typename Finish>
QImage convolveInteger(const EngineJob& job, const std::array<int, 9>& k, Finish finish)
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
        && std::all_of(kernel.begin(), kernel.end(), [&](float c) {
               return std::isfinite(c) && std::abs(c) <= kIntegerLimit && std::floor(c) == c;
           });
    if (integral) {
        std::array<int, 9> k{};
        for (int i = 0; i < 9; ++i)
            k[i] = static_cast<int>(kernel[i]);
        return convolveInteger(job, k, [bias](int sum, int) { return sum + bias; });
    }
    return convolveFloat(job, kernel, divisor, static_cast<float>(bias));
}

QImage sharpen(const EngineJob& job)
{
    return convolveInteger(job, {0, -1, 0, -1, 5, -1, 0, -1, 0}, [](int sum, int) { return sum; });
}

QImage highPass(const EngineJob& job, int level)
{
    // round(v + g (v - sum / 9)) = round(((9 + 9 g) v - g sum) / 9) with g = 1 + level; a
    // ninth never ends in an exact half, so the rounding direction is never in question.
    const int gain = 1 + std::clamp(level, 0, 10);
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const ConstPixelRows in(job.input);
    const int width = in.width;
    const int lastRow = in.height - 1;
    // The three channels spread into 16-bit lanes of one word, so that a 3 x 3 box sum
    // (at most 2295 per channel) takes two additions per column.
    auto spread = [](QRgb p) -> std::uint64_t {
        return (p & 0xFFu) | (static_cast<std::uint64_t>(p & 0xFF00u) << 8)
               | (static_cast<std::uint64_t>(p & 0xFF0000u) << 16);
    };
    // floor((2 n + 9) / 18) with n >= -11 x 2295: shifted to stay positive for the division.
    constexpr int kShift = 2805;
    auto channel = [gain](int centre, int sum) {
        const int numerator = (9 + 9 * gain) * centre - gain * sum;
        return clampByte((2 * numerator + 9 + 18 * kShift) / 18 - kShift);
    };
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
            const std::uint64_t right = column(x + 1);
            const std::uint64_t sums = left + centre + right;
            const QRgb p = mid[x];
            dst[x] = pack(channel(red(p), static_cast<int>((sums >> 32) & 0xFFFF)),
                          channel(green(p), static_cast<int>((sums >> 16) & 0xFFFF)),
                          channel(blue(p), static_cast<int>(sums & 0xFFFF)));
            left = centre;
            centre = right;
        }
    });
    return out;
}

QImage colorEmboss(const EngineJob& job, int depth)
{
    const int d = std::clamp(depth, 0, 10);
    return convolveInteger(job, {-d, -d, 0, -d, 1, d, 0, d, d}, [](int sum, int) { return sum; });
}

} // namespace filters
