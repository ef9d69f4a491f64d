#pragma once

#include <QImage>

// The 24-megapixel picture the tool and effect benchmarks work on: smooth ramps with a
// pattern, made once per run.
namespace benchPhoto {

inline constexpr int kWidth = 6000;
inline constexpr int kHeight = 4000;

inline const QImage& photo()
{
    static const QImage picture = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < kWidth; ++x)
                row[x] = qRgb(x * 255 / kWidth, y * 255 / kHeight, (x ^ y) & 0xff);
        }
        return image;
    }();
    return picture;
}

} // namespace benchPhoto
