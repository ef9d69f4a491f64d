// Encoding the 24-megapixel photo for another program that pastes it: the BMP and the fast
// PNG the clipboard offers (each made on a worker thread when first asked for), against Qt's
// own BMP and PNG writers and a plain copy of the photo, all measured in the same run
// ("x_copy").
#include "BenchPhoto.h"

#include "platform/image/files/BmpWriter.h"
#include "platform/image/files/PngWriter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>

#include <functional>

namespace {

void measure(benchmark::State& state, const std::function<QByteArray()>& encode)
{
    benchPhoto::photo();
    double seconds = 0;
    for (auto _ : state) {
        seconds = benchPhoto::medianSeconds([&] { benchmark::DoNotOptimize(encode().constData()); });
        state.SetIterationTime(seconds);
    }
    state.counters["ms"] = seconds * 1000;
    state.counters["copy_ms"] = benchPhoto::freshCopySeconds() * 1000;
    state.counters["x_copy"] = seconds / benchPhoto::freshCopySeconds();
}

QByteArray qtEncoded(const char* format, const QImage& picture = benchPhoto::photo())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(picture);
    return bytes;
}

void BM_ClipboardBmpOnRequest(benchmark::State& state)
{
    measure(state, [] { return bmpWriter::encode(benchPhoto::photo()); });
}

void BM_ClipboardPngOnRequest(benchmark::State& state)
{
    QByteArray png;
    measure(state, [&png] { return png = pngWriter::encode(benchPhoto::photo()); });
    state.counters["MB"] = double(png.size()) / (1024 * 1024);
}

// The same with a camera's grain, which leaves the compression far less to save.
void BM_ClipboardPngOnRequestGrainy(benchmark::State& state)
{
    static const QImage grainy = benchPhoto::grainyPhoto();
    QByteArray png;
    measure(state, [&png] { return png = pngWriter::encode(grainy); });
    state.counters["MB"] = double(png.size()) / (1024 * 1024);
}

void BM_ClipboardQtPngOnRequestGrainy(benchmark::State& state)
{
    static const QImage grainy = benchPhoto::grainyPhoto();
    QByteArray png;
    measure(state, [&png] { return png = qtEncoded("png", grainy); });
    state.counters["MB"] = double(png.size()) / (1024 * 1024);
}

void BM_ClipboardQtBmpOnRequest(benchmark::State& state)
{
    measure(state, [] { return qtEncoded("bmp"); });
}

void BM_ClipboardQtPngOnRequest(benchmark::State& state)
{
    measure(state, [] { return qtEncoded("png"); });
}

} // namespace

BENCHMARK(BM_ClipboardBmpOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardPngOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardPngOnRequestGrainy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardQtPngOnRequestGrainy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardQtBmpOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardQtPngOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
