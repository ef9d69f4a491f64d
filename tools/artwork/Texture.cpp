#include "Artwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Smooth value noise on a grid of `cell` pixels, wrapping at the picture's edges so that
// the texture also repeats without seams.
std::vector<double> valueNoise(int cell, unsigned seed)
{
    const int columns = kWidth / cell;
    const int rows = kHeight / cell;
    artwork::Noise noise(seed);
    std::vector<double> grid(static_cast<size_t>(columns * rows));
    for (double& g : grid)
        g = noise.next();
    std::vector<double> field(static_cast<size_t>(kWidth * kHeight));
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    for (int y = 0; y < kHeight; ++y) {
        const int gy = y / cell;
        const double ty = smooth(static_cast<double>(y % cell) / cell);
        for (int x = 0; x < kWidth; ++x) {
            const int gx = x / cell;
            const double tx = smooth(static_cast<double>(x % cell) / cell);
            auto at = [&](int cx, int cy) { return grid[static_cast<size_t>((cy % rows) * columns + (cx % columns))]; };
            const double top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * tx;
            const double bottom = at(gx, gy + 1) + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * tx;
            field[static_cast<size_t>(y * kWidth + x)] = top + (bottom - top) * ty;
        }
    }
    return field;
}

} // namespace

namespace artwork {

QImage texture()
{
    // A coarse canvas weave (threads 6 pixels apart, over and under), paper grain at two
    // scales, and a few long fibres. The tone deviates by about 30 levels either way, so
    // that laying it over a photo shows clearly even at the lowest strength.
    const std::vector<double> coarse = valueNoise(32, 1);
    const std::vector<double> fine = valueNoise(4, 2);
    std::vector<double> fibres(static_cast<size_t>(kWidth * kHeight), 0.0);
    Noise noise(3);
    for (int f = 0; f < 260; ++f) {
        double x = noise.next() * kWidth;
        double y = noise.next() * kHeight;
        const double angle = noise.next() * M_PI;
        const double length = 20 + noise.next() * 60;
        const double strength = (noise.next() - 0.4) * 0.9;
        for (int s = 0; s < length; ++s) {
            const int px = (static_cast<int>(x) % kWidth + kWidth) % kWidth;
            const int py = (static_cast<int>(y) % kHeight + kHeight) % kHeight;
            fibres[static_cast<size_t>(py * kWidth + px)] += strength;
            x += std::cos(angle);
            y += std::sin(angle);
        }
    }

    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y * kWidth + x);
            // Warp across, weft down; the over-and-under pattern swaps every thread.
            const double warp = 0.5 + 0.5 * std::sin(2 * M_PI * x / 6.0);
            const double weft = 0.5 + 0.5 * std::sin(2 * M_PI * y / 6.0);
            const bool warpOnTop = ((x / 6) + (y / 6)) % 2 == 0;
            const double weave = warpOnTop ? warp * 0.8 + weft * 0.2 : weft * 0.8 + warp * 0.2;
            const double tone = 212 + 34 * (weave - 0.5) + 26 * (coarse[i] - 0.5) + 18 * (fine[i] - 0.5)
                + 40 * std::clamp(fibres[i], -1.0, 1.0);
            auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
            row[x] = qRgb(channel(tone + 10), channel(tone + 4), channel(tone - 12));
        }
    }
    return picture;
}

} // namespace artwork
