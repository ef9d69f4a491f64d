/*
 * Builds a picture frame from an overlay. One line of pixels is read from the overlay and
 * resampled to a thickness derived from the picture size. It is then painted as nested bands,
 * either over the picture's edge or around it on a larger result. Each output pixel's distance to
 * the nearest edge selects the strip pixel, so the strip's first entry lands on the outer edge.
 */
#include "platform/effects/FrameOperation.h"

#include "platform/units/Rounding.h"

#include <algorithm>
#include <cstring>

using namespace pixel;

namespace frame {

std::vector<QRgb> readStrip(const QImage& overlay)
{
    std::vector<QRgb> strip;
    if (overlay.isNull())
        return strip;
    // Converting to RGB32 lets each row be read as 32-bit QRgb values.
    const QImage picture
        = overlay.format() == QImage::Format_RGB32 ? overlay : overlay.convertToFormat(QImage::Format_RGB32);
    const ConstPixelRows rows(picture);
    if (rows.height >= rows.width) {
        const int column = rows.width / 2;
        for (int y = 0; y < rows.height; ++y)
            strip.push_back(rows.row(y)[column] | 0xFF000000u);
    } else {
        const QRgb* row = rows.row(rows.height / 2);
        for (int x = 0; x < rows.width; ++x)
            strip.push_back(row[x] | 0xFF000000u);
    }
    return strip;
}

std::vector<QRgb> resampleStrip(const std::vector<QRgb>& strip, int thickness)
{
    std::vector<QRgb> result;
    const int length = static_cast<int>(strip.size());
    if (length == 0 || thickness <= 0)
        return result;
    result.reserve(static_cast<size_t>(thickness));
    // Each result pixel covers exactly length units of the scaled axis, so its weights sum to
    // length. For length 5 and thickness 2, result pixel 0 takes source pixels 0, 1 and 2 with
    // weights 2, 2 and 1.
    if (thickness <= length) {
        // Source pixel i spans [i * thickness, (i + 1) * thickness); result pixel j spans
        // [j * length, (j + 1) * length).
        for (int j = 0; j < thickness; ++j) {
            const long long lo = static_cast<long long>(j) * length;
            const long long hi = lo + length;
            long long r = 0, g = 0, b = 0;
            for (long long i = lo / thickness; i * thickness < hi; ++i) {
                const long long w = std::min(hi, (i + 1) * thickness) - std::max(lo, i * thickness);
                const QRgb p = strip[static_cast<size_t>(i)];
                r += w * red(p);
                g += w * green(p);
                b += w * blue(p);
            }
            result.push_back(pack(roundedMean(r, length), roundedMean(g, length), roundedMean(b, length)));
        }
        return result;
    }
    for (int j = 0; j < thickness; ++j) {
        // Maps the result pixel's centre back onto the strip. For length 2 and thickness 4 the
        // positions are 0 (clamped), 0.25, 0.75 and 1 (clamped).
        const double position = std::clamp((j + 0.5) * length / thickness - 0.5, 0.0, length - 1.0);
        const int i0 = static_cast<int>(position);
        const int i1 = std::min(i0 + 1, length - 1);
        const double t = position - i0;
        auto mix = [&](int a, int b) { return static_cast<int>(roundHalfEven(a + (b - a) * t)); };
        const QRgb p0 = strip[static_cast<size_t>(i0)];
        const QRgb p1 = strip[static_cast<size_t>(i1)];
        result.push_back(pack(mix(red(p0), red(p1)), mix(green(p0), green(p1)), mix(blue(p0), blue(p1))));
    }
    return result;
}

int thicknessFor(int width, int height)
{
    // For 200 x 100 this gives 8; for 30 x 40 the 2.4 rounds to 2, so the floor of 4 applies.
    return std::max(4, static_cast<int>(roundHalfEven(0.08 * std::min(width, height))));
}

QImage applyFrame(const EngineJob& job, const std::vector<QRgb>& strip, bool outside)
{
    const int thickness = thicknessFor(job.width(), job.height());
    const std::vector<QRgb> band = resampleStrip(strip, thickness);
    const int margin = outside ? thickness : 0;
    const int width = job.width() + 2 * margin;
    const int height = job.height() + 2 * margin;
    QImage out = job.allocate(QSize(width, height), QImage::Format_RGB32);
    // A null allocation or an empty strip gives a null result.
    if (out.isNull() || band.empty())
        return {};

    const ConstPixelRows in(job.input);
    const PixelRows dst(out);
    job.runner.run(height, 0, 99, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* target = dst.row(y);
            // With outside False the margin is 0 and every row is copied. With outside True the
            // border rows and columns are left for the frame to fill.
            const int sourceY = y - margin;
            if (sourceY >= 0 && sourceY < in.height)
                std::memcpy(target + margin, in.row(sourceY), static_cast<size_t>(in.width) * sizeof(QRgb));
            const int rowDistance = std::min(y, height - 1 - y);
            if (rowDistance < thickness) {
                for (int x = 0; x < width; ++x)
                    target[x] = band[static_cast<size_t>(std::min({rowDistance, x, width - 1 - x}))];
                continue;
            }
            // Only the left and right bands: here they are nearer than the top or bottom.
            for (int x = 0; x < std::min(thickness, width); ++x) {
                target[x] = band[static_cast<size_t>(std::min(x, width - 1 - x))];
                target[width - 1 - x] = band[static_cast<size_t>(std::min(x, width - 1 - x))];
            }
        }
    });
    return out;
}

} // namespace frame
