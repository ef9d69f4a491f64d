/*
 * Shades every picture pixel by the overlay's luminance at the matching place. The overlay is
 * first reduced to a one-byte luminance map with its rounded mean. Each channel then moves by that
 * pixel's deviation from the mean, scaled by strengthFor(amount), so overlay areas darker than
 * their average darken the photo and lighter ones brighten it. Style 0 builds fixed-point sampling
 * tables for both axes once and blends each row down and then across; any other style tiles the
 * map by wrapping coordinates. Rows are filled through fillRegionRows with the two lambdas below.
 */
#include "platform/effects/TextureOverlay.h"

#include <algorithm>
#include <vector>

using namespace pixel;

namespace {

// The overlay as one byte of luminance per pixel.
struct LuminanceMap {
    // Width and height are copied from the overlay, so the shading code never needs the QImage
    // again.
    int width = 0;
    int height = 0;
    // Rounded mean luminance over all overlay pixels: the zero point of the shading, where the
    // photo is left unchanged.
    int mean = 0;
    // Row-major, width times height entries, one luminance value per overlay pixel.
    std::vector<uchar> values;

    explicit LuminanceMap(const QImage& overlay)
        : width(overlay.width()), height(overlay.height()),
          values(static_cast<size_t>(overlay.width()) * static_cast<size_t>(overlay.height()))
    {
        const ConstPixelRows rows(overlay);
        long long sum = 0;
        for (int y = 0; y < height; ++y) {
            const QRgb* src = rows.row(y);
            for (int x = 0; x < width; ++x) {
                const int l = luminance(src[x]);
                // The index is computed in size_t so that a large overlay's width times height
                // cannot overflow int.
                values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = static_cast<uchar>(l);
                // Summed in a long long so that many pixels of up to 255 each cannot overflow
                // before the mean is taken.
                sum += l;
            }
        }
        mean = roundedMean(sum, static_cast<long long>(width) * height);
    }
    int at(int x, int y) const
    {
        return values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Bilinear sampling positions along one axis in 8-bit fixed point: pixel centres of the
// picture mapped onto pixel centres of the overlay, edges clamped.
struct Sampling {
    // For each picture position along the axis, the overlay index at or before the sample point.
    std::vector<int> low;
    std::vector<int> high;
    std::vector<int> fraction; // weight of `high`, 0..256

    Sampling(int pictureLength, int overlayLength)
    {
        low.resize(static_cast<size_t>(pictureLength));
        high.resize(static_cast<size_t>(pictureLength));
        fraction.resize(static_cast<size_t>(pictureLength));
        for (int i = 0; i < pictureLength; ++i) {
            // Position in 1/256 overlay pixels: ((i + 0.5) * overlay / picture - 0.5) * 256.
            const long long scaled = ((2LL * i + 1) * overlayLength * 128) / pictureLength - 128;
            // Worked example, picture 4 and overlay 2: i=0 gives 256/4-128=-64, clamped to 0; i=1
            // gives 768/4-128=64, so base 0 and fraction 64; i=3 gives 1792/4-128=320, clamped to
            // 256, so base 1 and fraction 0. Because the clamp cuts off negatives, C++ division
            // rounding toward zero makes no difference here.
            const long long clamped = std::clamp<long long>(scaled, 0, (overlayLength - 1) * 256LL);
            const int base = static_cast<int>(clamped >> 8);
            low[static_cast<size_t>(i)] = base;
            // At the far edge the high index is held at the last overlay pixel, so there low
            // equals high and the blend stays inside the map.
            high[static_cast<size_t>(i)] = std::min(base + 1, overlayLength - 1);
            fraction[static_cast<size_t>(i)] = static_cast<int>(clamped & 255);
        }
    }
};

} // namespace

namespace texture {

// For example, amount 50 gives 192+50*16/5 = 352, which is 1.375 in 1/256 steps. Out-of-range
// amounts are clamped first.
int strengthFor(int amount) { return 192 + std::clamp(amount, 0, 100) * 16 / 5; }

QImage applyTexture(const EngineJob& job, const QImage& overlay, int amount, int style)
{
    QImage out = job.newPicture();
    if (out.isNull())
        return out;
    const LuminanceMap map(overlay);
    const int strength = strengthFor(amount);
    auto shade = [&](QRgb p, int textureLuma) {
        // An arithmetic shift rounds down, also for a negative deviation.
        const int shift = ((textureLuma - map.mean) * strength + 128) >> 8;
        return pack(clampByte(red(p) + shift), clampByte(green(p) + shift), clampByte(blue(p) + shift));
    };

    if (style != 0) {
        fillRegionRows(job, out, 0, 99, [&](int y, const QRgb* src, QRgb* dst, int begin, int end) {
            // The tile row is worked out once per picture row; tiles start at the top-left corner,
            // so picture pixel (x, y) takes overlay pixel (x mod width, y mod height).
            const int ty = y % map.height;
            for (int x = begin; x < end; ++x)
                dst[x] = shade(src[x], map.at(x % map.width, ty));
        });
        return out;
    }

    // The sampling tables are built once, before any rows are filled; the row lambda only reads
    // them.
    const Sampling across(job.width(), map.width);
    const Sampling down(job.height(), map.height);
    fillRegionRows(job, out, 0, 99, [&](int y, const QRgb* src, QRgb* dst, int begin, int end) {
        // Down first, once per overlay column of this row (in 1/256 steps), then across.
        const int y0 = down.low[static_cast<size_t>(y)];
        const int y1 = down.high[static_cast<size_t>(y)];
        const int fy = down.fraction[static_cast<size_t>(y)];
        // One scratch row as wide as the overlay, holding values scaled by 256 after the vertical
        // blend.
        int* blended = bandScratch<int, 0>(static_cast<size_t>(map.width));
        // The whole overlay row is blended, not just this band's columns, because the across
        // tables may point at any overlay column.
        for (int x = 0; x < map.width; ++x)
            blended[static_cast<size_t>(x)] = map.at(x, y0) * (256 - fy) + map.at(x, y1) * fy;
        for (int x = begin; x < end; ++x) {
            const int left = blended[static_cast<size_t>(across.low[static_cast<size_t>(x)])];
            const int right = blended[static_cast<size_t>(across.high[static_cast<size_t>(x)])];
            const int fx = across.fraction[static_cast<size_t>(x)];
            // Left and right are each luma*256, so the weighted sum is luma*65536; adding 32768
            // before the shift rounds it. For example, 100 and 200 at fx 128 give 9863168>>16 =
            // 150.
            dst[x] = shade(src[x], (left * (256 - fx) + right * fx + 32768) >> 16);
        }
    });
    return out;
}

} // namespace texture
