#include "platform/effects/PointOperations.h"

#include "platform/units/Rounding.h"

#include <algorithm>
#include <array>

using namespace pixel;

namespace {

// Progress of a one-pass operation runs from 0 to 99; the engine adds the final 100.
constexpr int kDone = 99;

template <typename PixelFunction> QImage mapPixels(const EngineJob& job, PixelFunction function)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    fillRegionRows(job, out, 0, kDone, [&](int, const QRgb* src, QRgb* dst, int begin, int end) {
        for (int x = begin; x < end; ++x)
            dst[x] = function(src[x]);
    });
    return out;
}

// One table per channel, each entry already shifted into its place in the pixel word.
struct ChannelTables {
    std::array<QRgb, 256> redTable{};
    std::array<QRgb, 256> greenTable{};
    std::array<QRgb, 256> blueTable{};

    template <typename RedOf, typename GreenOf, typename BlueOf>
    static ChannelTables build(RedOf redOf, GreenOf greenOf, BlueOf blueOf)
    {
        ChannelTables t;
        for (int v = 0; v < 256; ++v) {
            t.redTable[v] = static_cast<QRgb>(clampByte(redOf(v))) << 16;
            t.greenTable[v] = static_cast<QRgb>(clampByte(greenOf(v))) << 8;
            t.blueTable[v] = static_cast<QRgb>(clampByte(blueOf(v)));
        }
        return t;
    }
    QRgb apply(QRgb p) const { return 0xFF000000u | redTable[red(p)] | greenTable[green(p)] | blueTable[blue(p)]; }
};

QImage mapChannels(const EngineJob& job, const ChannelTables& tables)
{
    return mapPixels(job, [&tables](QRgb p) { return tables.apply(p); });
}

// n / d to the nearest whole number, halves to even; d > 0.
long long divideRoundingHalfEven(long long n, long long d)
{
    long long q = n / d;
    long long r = n % d;
    if (r < 0) { // make it floor division, so that 0 <= r < d
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        ++q;
    return q;
}

int roundedInt(double value) { return static_cast<int>(std::clamp<long>(roundHalfEven(value), -100000, 100000)); }

} // namespace

namespace point_ops {

QImage invert(const EngineJob& job, bool red, bool green, bool blue)
{
    const QRgb mask = (red ? 0x00FF0000u : 0u) | (green ? 0x0000FF00u : 0u) | (blue ? 0x000000FFu : 0u);
    return mapPixels(job, [mask](QRgb p) { return (p ^ mask) | 0xFF000000u; });
}

QImage blackWhite(const EngineJob& job, int threshold)
{
    return mapPixels(job, [threshold](QRgb p) { return luminance(p) > threshold ? 0xFFFFFFFFu : 0xFF000000u; });
}

QImage greyscale(const EngineJob& job)
{
    return mapPixels(job, [](QRgb p) {
        const int y = luminance(p);
        return pack(y, y, y);
    });
}

QImage sepia(const EngineJob& job)
{
    // The usual sepia matrix in 10-bit fixed point.
    constexpr int rr = 402, rg = 787, rb = 194; // 0.393 0.769 0.189
    constexpr int gr = 357, gg = 702, gb = 172; // 0.349 0.686 0.168
    constexpr int br = 279, bg = 547, bb = 134; // 0.272 0.534 0.131
    return mapPixels(job, [](QRgb p) {
        const int r = red(p), g = green(p), b = blue(p);
        return pack(std::min(255, (rr * r + rg * g + rb * b + 512) >> 10),
                    std::min(255, (gr * r + gg * g + gb * b + 512) >> 10),
                    std::min(255, (br * r + bg * g + bb * b + 512) >> 10));
    });
}

QImage solarize(const EngineJob& job, int red, int green, int blue, bool invertAbove)
{
    auto channel = [invertAbove](int threshold) {
        return [threshold, invertAbove](int v) {
            const bool flip = invertAbove ? v > threshold : v < threshold;
            return flip ? 255 - v : v;
        };
    };
    return mapChannels(job, ChannelTables::build(channel(red), channel(green), channel(blue)));
}

QImage colorize(const EngineJob& job, int red, int green, int blue)
{
    // A ramp through the tint, indexed by luminance: black at 0, the tint itself at 127,
    // white at 255. A grey tint of 127 gives the plain luminance back.
    std::array<std::array<QRgb, 256>, 3> byLuma{};
    const int tint[3] = {std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255)};
    for (int y = 0; y < 256; ++y)
        for (int c = 0; c < 3; ++c) {
            const double value = y <= 127 ? y * tint[c] / 127.0 : tint[c] + (255 - tint[c]) * (y - 127) / 128.0;
            byLuma[c][y] = static_cast<QRgb>(clampByte(roundedInt(value)));
        }
    return mapPixels(job, [&byLuma](QRgb p) {
        const int y = luminance(p);
        return pack(static_cast<int>(byLuma[0][y]), static_cast<int>(byLuma[1][y]), static_cast<int>(byLuma[2][y]));
    });
}

QImage brightness(const EngineJob& job, int amount)
{
    const int add = std::clamp(amount, -255, 255);
    const auto shift = [add](int v) { return v + add; };
    return mapChannels(job, ChannelTables::build(shift, shift, shift));
}

QImage contrast(const EngineJob& job, int amount)
{
    // In whole numbers: a factor like 1.1 is not exact in floating point, and the exact
    // halves (-55 * 1.1 = -60.5) would then round away from even.
    const int percent = std::max(0, 100 + std::clamp(amount, -100, 100000));
    const auto stretch = [percent](int v) {
        return 128
            + static_cast<int>(std::clamp<long long>(divideRoundingHalfEven(static_cast<long long>(v - 128) * percent, 100),
                                                     -100000, 100000));
    };
    return mapChannels(job, ChannelTables::build(stretch, stretch, stretch));
}

QImage saturation(const EngineJob& job, int amount)
{
    // 16-bit fixed-point factor (100 + amount) / 100, kept between 0 and 10.
    const int percent = std::clamp(100 + std::clamp(amount, -100, 900), 0, 1000);
    const int factor = static_cast<int>(roundHalfEven(percent * 65536.0 / 100.0));
    return mapPixels(job, [factor](QRgb p) {
        const int r = red(p), g = green(p), b = blue(p);
        const int y = luminance(r, g, b);
        auto away = [&](int v) { return clampByte(y + ((((v - y) * factor) + 32768) >> 16)); };
        return pack(away(r), away(g), away(b));
    });
}

} // namespace point_ops
