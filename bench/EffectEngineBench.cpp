// Every effect-engine operation on a 24-megapixel photo-like picture, at the values the
// program uses, in milliseconds ("ms", the median of the runs) and as a ratio to a plain
// single-threaded copy of the same picture measured in the same run ("ratio": QImage::copy,
// which allocates fresh memory as every operation does). Where the system makes first
// touches of fresh memory slow (page faults in a virtual machine), that copy says more about
// the system than about copying, so "ratio_warm" also gives the ratio to a single-threaded
// memcpy into memory already touched: the strictest yardstick.
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/memory/PictureMemory.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The picture is 6000 x 4000 four-byte pixels, 96,000,000 bytes, large enough that every operation
// runs from main memory rather than from cache.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

const QImage& photo()
{
    // Built once on first call and shared by every benchmark, so the generation time falls outside
    // all measurements and each operation sees the same pixels.
    static const QImage picture = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // A fixed seed with unsigned arithmetic that wraps, so the noise repeats exactly from run
        // to run and the timings stay comparable.
        unsigned state = 12345u;
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            const double fy = static_cast<double>(y) / kHeight;
            const int wave = static_cast<int>(40 * std::sin(fy * 17));
            for (int x = 0; x < kWidth; ++x) {
                state = state * 1664525u + 1013904223u;
                // The top byte of the state, taken modulo 17 and shifted down by 8, gives noise in
                // -8..8; for a top byte of 200, 200 % 17 = 13 and the noise is 5.
                const int noise = static_cast<int>((state >> 24) % 17) - 8;
                const double fx = static_cast<double>(x) / kWidth;
                // The sky edge undulates across the width; at x = 0 it lies at fy = 0.45, row
                // 1800, so rows above it take the sky formulas.
                const bool sky = fy < 0.45 + 0.1 * std::sin(fx * 6.0);
                const int r = sky ? 90 + static_cast<int>(80 * fy) : 60 + static_cast<int>(120 * fx) + wave;
                const int g = sky ? 140 + static_cast<int>(60 * fy) : 110 + wave / 2;
                const int b = sky ? 230 - static_cast<int>(40 * fx) : 50 + static_cast<int>(60 * fy);
                // The noise is added to each channel and clamped to 0..255, since sums such as 60
                // + 120 + 40 + 8 would otherwise leave the byte range.
                auto c = [noise](int v) { return std::clamp(v + noise, 0, 255); };
                row[x] = qRgb(c(r), c(g), c(b));
            }
        }
        return image;
    }();
    return picture;
}

QImage textureOverlay()
{
    // A small grey texture handed to the engine as its overlay; v stays within 175..225 because
    // the product of the two sines lies in -1..1.
    QImage overlay(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int v = 200 + static_cast<int>(25 * std::sin(x * 0.9) * std::sin(y * 0.7));
            reinterpret_cast<QRgb*>(overlay.scanLine(y))[x] = qRgb(v, v, v - 10);
        }
    return overlay;
}

QImage frameStrip()
{
    // A one-pixel-wide vertical ramp of 100 greys, from 203 in row 0 down to 203 - 198 = 5 in row
    // 99, which ApplyFrame uses as its overlay.
    QImage strip(1, 100, QImage::Format_RGB32);
    for (int i = 0; i < 100; ++i)
        reinterpret_cast<QRgb*>(strip.scanLine(i))[0] = qRgb(203 - 2 * i, 203 - 2 * i, 203 - 2 * i);
    return strip;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The yardstick: the median of several plain copies (allocation and memcpy) on one thread.
double copyMilliseconds()
{
    // Seven copies are sorted and times[3] is taken, so one slow first touch or scheduler hiccup
    // cannot move the yardstick.
    static const double median = [] {
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            const Clock::time_point start = Clock::now();
            QImage copy = photo().copy();
            benchmark::DoNotOptimize(copy.constBits());
            times.push_back(millisecondsSince(start));
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }();
    return median;
}

double warmCopyMilliseconds()
{
    static const double median = [] {
        const QImage& source = photo();
        // The target is filled with 1 before any timing, so its pages are already resident and the
        // memcpy measures copying alone.
        std::vector<uchar> target(static_cast<size_t>(source.sizeInBytes()), 1);
        std::vector<double> times;
        for (int i = 0; i < 7; ++i) {
            const Clock::time_point start = Clock::now();
            std::memcpy(target.data(), source.constBits(), target.size());
            benchmark::DoNotOptimize(target.data());
            times.push_back(millisecondsSince(start));
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }();
    return median;
}

void reportTimes(benchmark::State& state, const std::vector<double>& times)
{
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // With an odd count this is the true median; with an even count it takes the upper of the two
    // middle values.
    const double median = sorted[sorted.size() / 2];
    state.counters["ms"] = median;
    // Above 1 means slower than a plain copy; a 60 ms median against a 30 ms copy gives 2.
    state.counters["ratio"] = median / copyMilliseconds();
    state.counters["ratio_warm"] = median / warmCopyMilliseconds();
}

void BM_PlainCopy(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QImage copy = photo().copy();
        benchmark::DoNotOptimize(copy.constBits());
        const double ms = millisecondsSince(start);
        times.push_back(ms);
        // Manual time is given in seconds, hence the division; the reported counters stay in
        // milliseconds.
        state.SetIterationTime(ms / 1000.0);
    }
    reportTimes(state, times);
}

// An operation's fresh output picture: picture memory from the allocator, written once by a
// plain copy. "ratio_warm" is what the memory adds over copying into memory already touched;
// cold: no kept buffer to reuse (the first effect after start), kept: the usual case.
void freshPicture(benchmark::State& state, bool cold)
{
    std::vector<double> times;
    const QImage& source = photo();
    for (auto _ : state) {
        // Released before the clock starts, so the release itself is not counted and the cold case
        // pays only for memory that is new to the allocation.
        if (cold)
            pictureMemory::releaseKeptBuffers();
        const Clock::time_point start = Clock::now();
        QImage out = pictureMemory::allocate(source.size(), QImage::Format_RGB32);
        std::memcpy(out.bits(), source.constBits(), static_cast<size_t>(source.sizeInBytes()));
        benchmark::DoNotOptimize(out.constBits());
        const double ms = millisecondsSince(start);
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    reportTimes(state, times);
}

void runOperation(benchmark::State& state, const std::function<bool(PixTwixEngine&)>& operation)
{
    // A separate engine for each benchmark, so an overlay replaced by ApplyFrame never reaches
    // another operation.
    PixTwixEngine engine;
    engine.setOverlayPicture(textureOverlay());
    std::vector<double> times;
    for (auto _ : state) {
        // Each run is reset to the original photo before the clock starts, so operations never
        // build on their own earlier output and the reset is not counted.
        engine.setPicture(photo());
        const Clock::time_point start = Clock::now();
        const bool done = operation(engine);
        const double ms = millisecondsSince(start);
        // A failing operation marks the benchmark as an error, but its time is still recorded and
        // reported.
        if (!done)
            state.SkipWithError("the operation returned False");
        times.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    reportTimes(state, times);
}

struct BenchOperation {
    const char* name;
    std::function<bool(PixTwixEngine&)> run;
};

const std::vector<BenchOperation>& benchOperations()
{
    // Kept in a static vector because each registered lambda holds a reference to one of its
    // elements, and those references must remain valid until the benchmarks run.
    static const std::vector<BenchOperation> operations = {
        // Point operations.
        {"Invert", [](PixTwixEngine& e) { return e.Invert(true, true, true, false); }},
        {"BlackWhite/127", [](PixTwixEngine& e) { return e.BlackWhite(127, false); }},
        {"Greyscale", [](PixTwixEngine& e) { return e.Greyscale(0, false); }},
        {"Sepia", [](PixTwixEngine& e) { return e.Sepia(false); }},
        {"Solarize/180", [](PixTwixEngine& e) { return e.Solarize(180, 180, 180, true, false); }},
        {"Colorize/255,0,0", [](PixTwixEngine& e) { return e.Colorize(255, 0, 0, false); }},
        {"Brightness/50", [](PixTwixEngine& e) { return e.Brightness(50, false); }},
        {"Contrast/50", [](PixTwixEngine& e) { return e.Contrast(50, false); }},
        {"Saturation/50", [](PixTwixEngine& e) { return e.Saturation(50, false); }},
        // 3 x 3 filters.
        {"HighPass/0", [](PixTwixEngine& e) { return e.HighPass(0, false); }},
        {"Sharpen", [](PixTwixEngine& e) { return e.Sharpen(false); }},
        {"ColorEmboss/1", [](PixTwixEngine& e) { return e.ColorEmboss(1, false); }},
        {"Convolve3x3/tracing", [](PixTwixEngine& e) { return e.Convolve3x3(1, 1, 1, 1, -7, 1, 1, 1, 1, 1.0f, 0, false); }},
        // Texture, cells and whole-picture operations.
        {"Texture/0", [](PixTwixEngine& e) { return e.Texture(0, 0, false); }},
        {"Texture/50", [](PixTwixEngine& e) { return e.Texture(50, 0, false); }},
        {"Mosaic/10x10", [](PixTwixEngine& e) { return e.Mosaic(10, 10, false); }},
        {"Mosaic/30x30", [](PixTwixEngine& e) { return e.Mosaic(30, 30, false); }},
        {"Tile/W5xH5", [](PixTwixEngine& e) { return e.Tile(kWidth / 5, kHeight / 5); }},
        {"Tile/W10xH10", [](PixTwixEngine& e) { return e.Tile(kWidth / 10, kHeight / 10); }},
        {"Reflect/1", [](PixTwixEngine& e) { return e.Reflect(1); }},
        {"Reflect/0", [](PixTwixEngine& e) { return e.Reflect(0); }},
        {"Rotate90", [](PixTwixEngine& e) { return e.Rotate90(); }},
        {"Rotate180", [](PixTwixEngine& e) { return e.Rotate180(); }},
        {"Rotate270", [](PixTwixEngine& e) { return e.Rotate270(); }},
        {"ApplyFrame",
         [](PixTwixEngine& e) {
             // Building the strip happens inside the timed span, but at 100 pixels its cost is
             // negligible beside the frame applied to 24 million pixels.
             e.setOverlayPicture(frameStrip());
             return e.ApplyFrame(false);
         }},
        // The heavier ones.
        {"Blur/6", [](PixTwixEngine& e) { return e.Blur(6, false); }},
        {"Blur/20", [](PixTwixEngine& e) { return e.Blur(20, false); }},
        {"Perspective/-30", [](PixTwixEngine& e) { return e.Perspective(-30, 255, 255, 255); }},
        {"OilPaint/3", [](PixTwixEngine& e) { return e.OilPaint(3, false); }},
        {"OilPaint/6", [](PixTwixEngine& e) { return e.OilPaint(6, false); }},
    };
    return operations;
}

// Evaluated during static initialisation, so every benchmark is registered before the benchmark
// library's main reads the filter.
[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("Engine/PlainCopy", BM_PlainCopy)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    // The cold and kept variants differ only in whether kept buffers are released before each
    // allocation, which isolates what reusing memory saves.
    benchmark::RegisterBenchmark("Engine/FreshPicture/cold", [](benchmark::State& state) { freshPicture(state, true); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    benchmark::RegisterBenchmark("Engine/FreshPicture/kept", [](benchmark::State& state) { freshPicture(state, false); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    // Each operation in the list becomes its own benchmark, named "Engine/" followed by its label,
    // which makes them selectable with a filter.
    for (const BenchOperation& operation : benchOperations()) {
        benchmark::RegisterBenchmark((std::string("Engine/") + operation.name).c_str(),
                                     [&operation](benchmark::State& state) { runOperation(state, operation.run); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
    }
    return true;
}();

} // namespace
