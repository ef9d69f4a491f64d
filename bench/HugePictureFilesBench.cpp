#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/memory/PictureMemory.h"

#include "support/HugePictureFiles.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

// Files of a few hundred bytes that promise 16000 x 16000 pixels (256 megapixels, the
// largest square the program edits). The damaged ones must be refused before the picture's
// memory is taken; the sound ones (plain pictures squeezed that small) must open about as
// fast as the memory can be written, reporting progress. Each time is set against a
// reference measured in the same run: a fresh 16000 x 16000 picture from the picture
// allocator filled with one colour (the least any reader must do), and for the JPEG also libjpeg's own decoding of the file
// into one reused row (what djpeg does).
namespace {

constexpr int kSide = 16000;

QString writeOnce(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(name);
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    return path;
}

// The peak of resident memory from here on, in MB: the kernel's high-water mark, reset.
void resetPeakMemory()
{
    if (FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

double peakMemoryMB()
{
    double kb = 0;
    if (FILE* file = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, file))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                kb = std::atof(line + 6);
        std::fclose(file);
    }
    return kb / 1024.0;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double freshFillSeconds()
{
    // The median of three: one run on a busy machine can take many times the others.
    static const double seconds = [] {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i) {
            pictureMemory::releaseKeptBuffers();
            runs.push_back(secondsOf([] {
                QImage picture = pictureMemory::allocate(QSize(kSide, kSide), QImage::Format_RGB32);
                picture.fill(qRgb(70, 130, 190));
                benchmark::DoNotOptimize(picture.constBits());
            }));
        }
        std::sort(runs.begin(), runs.end());
        return runs[1];
    }();
    return seconds;
}

double libjpegSeconds(const QByteArray& bytes)
{
    return secondsOf([&] {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        std::vector<unsigned char> row(std::size_t(info.output_width) * 4);
        JSAMPROW rows[1] = {row.data()};
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, rows, 1);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(row.data());
    });
}

void readHugeFile(benchmark::State& state, const QString& name, const QByteArray& bytes, double reference)
{
    const QString path = writeOnce(name, bytes);
    int reports = 0;
    bool opened = false;
    double seconds = 0;
    double peak = 0;
    for (auto _ : state) {
        pictureMemory::releaseKeptBuffers(); // every run pays for fresh memory
        resetPeakMemory();
        reports = 0;
        seconds = secondsOf([&] {
            try {
                const QImage picture = imageFiles::read(path, [&](int) { ++reports; });
                opened = picture.width() == kSide;
            } catch (const AppError&) {
                opened = false;
            }
        });
        peak = peakMemoryMB();
    }
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["seconds"] = seconds;
    state.counters["x_fresh_fill"] = seconds / freshFillSeconds();
    if (reference > 0)
        state.counters["x_libjpeg"] = seconds / reference;
    state.counters["progress_reports"] = reports;
    state.counters["peak_rss_MB"] = peak;
}

} // namespace

static void BM_HugePromiseRefusedPng(benchmark::State& state)
{
    readHugeFile(state, QStringLiteral("promise.png"), hugePictureFiles::pngWithTinyData(kSide, kSide), 0);
}
BENCHMARK(BM_HugePromiseRefusedPng)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_HugePromiseRefusedTiff(benchmark::State& state)
{
    readHugeFile(state, QStringLiteral("promise.tif"), hugePictureFiles::tiffWithTinyStrip(kSide, kSide), 0);
}
BENCHMARK(BM_HugePromiseRefusedTiff)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_HugePlainGifScreen(benchmark::State& state)
{
    readHugeFile(state, QStringLiteral("screen.gif"), hugePictureFiles::gifScreenAroundTinyFrame(kSide, kSide), 0);
}
BENCHMARK(BM_HugePlainGifScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_HugePlainBmpJumps(benchmark::State& state)
{
    readHugeFile(state, QStringLiteral("jumps.bmp"), hugePictureFiles::rle8BmpJumpingToLastRow(kSide, kSide), 0);
}
BENCHMARK(BM_HugePlainBmpJumps)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_HugePlainArithmeticJpeg(benchmark::State& state)
{
    const QByteArray bytes = hugePictureFiles::arithmeticFlatJpeg(kSide, kSide);
    readHugeFile(state, QStringLiteral("plain.jpg"), bytes, libjpegSeconds(bytes));
}
BENCHMARK(BM_HugePlainArithmeticJpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
