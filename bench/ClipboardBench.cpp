// Copying the 24-megapixel photo to the clipboard: the BMP prepared when the photo is
// copied, against what another program's request used to cost the window (Qt encoding
// its own picture type as PNG, or as BMP) and a plain copy of the photo, all measured in
// the same run ("x_copy").
#include "BenchPhoto.h"

#include "platform/image/files/BmpWriter.h"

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

QByteArray qtEncoded(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(benchPhoto::photo());
    return bytes;
}

void BM_ClipboardBmpPreparedOnCopy(benchmark::State& state)
{
    measure(state, [] { return bmpWriter::encode(benchPhoto::photo()); });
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

BENCHMARK(BM_ClipboardBmpPreparedOnCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardQtBmpOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ClipboardQtPngOnRequest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
