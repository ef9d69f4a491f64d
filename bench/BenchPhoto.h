#pragma once

#include <QImage>
#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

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

// The same picture with a camera's grain: smooth ramps alone compress, decode and encode far
// faster than a real photo of the same size would, flattering the figures.
inline QImage grainyPhoto()
{
    QImage picture = photo().copy();
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            row[x] = qRgb(std::clamp(qRed(row[x]) + grain, 0, 255), std::clamp(qGreen(row[x]) + grain, 0, 255),
                          std::clamp(qBlue(row[x]) + grain, 0, 255));
        }
    }
    return picture;
}

// The median of seven runs of the work, in seconds.
inline double medianSeconds(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// djpeg decoding a JPEG file to nothing, as a whole process: the reference of the
// click-to-screen figures. The median of seven runs.
inline double djpegSeconds(const QString& jpeg)
{
    return medianSeconds([&] {
        QProcess djpeg;
        djpeg.setStandardOutputFile(QProcess::nullDevice());
        djpeg.start(QStringLiteral("djpeg"), {jpeg});
        djpeg.waitForFinished(60000);
    });
}

// The references of every ratio, each measured once per run: a plain copy of the photo
// into fresh memory (which pays for the first touch of every page, as a tool's new
// picture does), and a copy into memory already touched (the steadier figure on a busy
// machine).
inline double freshCopySeconds()
{
    static const double seconds = medianSeconds([] {
        QImage copy = photo().copy();
        benchmark::DoNotOptimize(copy.constBits());
    });
    return seconds;
}

inline double warmCopySeconds()
{
    static const double seconds = [] {
        std::vector<uchar> target(static_cast<std::size_t>(photo().sizeInBytes()), 1);
        return medianSeconds([&] {
            std::memcpy(target.data(), photo().constBits(), target.size());
            benchmark::DoNotOptimize(target.data());
        });
    }();
    return seconds;
}

} // namespace benchPhoto
