// The red-eye brush, the colour focus and the resize on a 24-megapixel photo (6000 x 4000),
// as the tools run them on the canvas's document. Times are given as ratios to a plain copy
// of the photo measured in the same run: into fresh memory ("x_copy", as the other tool
// benchmarks give it) and into the picture memory's kept buffers ("x_warm_copy", steadier
// on a busy machine, where fresh memory costs page faults).
#include "platform/units/Colour.h"
#include "platform/image/pixels/ColourFocus.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RedEyeBrush.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using benchPhoto::kHeight;
using benchPhoto::kWidth;
using benchPhoto::photo;

double warmCopySeconds()
{
    static const double seconds = [] {
        std::vector<double> times;
        for (int i = 0; i < 8; ++i) {
            QElapsedTimer timer;
            timer.start();
            QImage copy = pictureMemory::copyOf(photo());
            benchmark::DoNotOptimize(copy.constBits());
            if (i > 0) // the first fills the kept buffer
                times.push_back(timer.nsecsElapsed() / 1e9);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }();
    return seconds;
}

void report(benchmark::State& state, double totalSeconds)
{
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["copy_ms"] = benchPhoto::freshCopySeconds() * 1000;
    state.counters["x_copy"] = each / benchPhoto::freshCopySeconds();
    state.counters["warm_copy_ms"] = warmCopySeconds() * 1000;
    state.counters["x_warm_copy"] = each / warmCopySeconds();
}

std::unique_ptr<ImageDocument> document()
{
    auto doc = std::make_unique<ImageDocument>();
    doc->setPicture(photo().copy());
    return doc;
}

// Apply of the colour focus: the undo point, the copy of the colours, the focused picture
// made on all cores and put on the canvas. About an eighth of the photo keeps its colour.
void BM_ColourFocus(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ImageDocument> doc = document();
        ImageDocument colours;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        doc->SaveUndoPoint();
        colours.setPicture(doc->Picture());
        doc->setPicture(colourFocus::focused(colours.Picture(), rgbColour(128, 128, 128), 60));
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    report(state, total);
}

// The brush alone at radius 50 (7845 pixels), on a photo it already owns: what a click
// costs once the photo is no longer shared with its undo point.
void BM_RedEyeBrushRadius50(benchmark::State& state)
{
    QImage picture = photo().copy();
    double total = 0;
    int x = 100;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(redEyeBrush::fixDisc(picture, x, kHeight / 2, 50));
        total += timer.nsecsElapsed() / 1e9;
        x = x < kWidth - 200 ? x + 101 : 100;
    }
    report(state, total);
    state.counters["us"] = total / static_cast<double>(state.iterations()) * 1e6;
}

// A whole click at radius 50: the undo point, then the brush, whose first write copies the
// photo away from the history's.
void BM_RedEyeClickRadius50(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ImageDocument> doc = document();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        doc->SaveUndoPoint();
        doc->EditPixels([](QImage& picture) { redEyeBrush::fixDisc(picture, kWidth / 2, kHeight / 2, 50); });
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    report(state, total);
}

// Apply of the resize panel: 6000 x 4000 to 5000 x 5000 with smooth scaling.
void BM_ResizeTo5000x5000(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ImageDocument> doc = document();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        doc->SaveUndoPoint();
        doc->ResizeImage(5000, 5000);
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    report(state, total);
}

} // namespace

BENCHMARK(BM_ColourFocus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_RedEyeBrushRadius50)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_RedEyeClickRadius50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ResizeTo5000x5000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
