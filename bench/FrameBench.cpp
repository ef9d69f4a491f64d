// A frame and the adjustment previews on a 24-megapixel photo in the main window, against a
// plain copy of the picture measured in the same run: the whole frame procedure (working
// copy, engine, undo point, put-back) against the engine's frame alone, and the three
// adjustment previews that every click of their tool button builds.
#include "app/mainwindow/MainWindow.h"
#include "effects/Adjustments.h"
#include "effects/Frames.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/ImageSurface.h"
#include "shell/AppState.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        made->picCanvas->setPicture(benchPhoto::photo());
        made->picThumb->setPicture(benchPhoto::photo());
        return made;
    }();
    return *w;
}

void BM_FramePlainCopy(benchmark::State& state)
{
    const QImage source = benchPhoto::photo();
    for (auto _ : state) {
        QImage copy = source.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_FramePlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameEngineAlone(benchmark::State& state)
{
    PixTwixEngine engine;
    const QImage source = benchPhoto::photo();
    const QImage strip = window().frames().PF(4);
    for (auto _ : state) {
        engine.setPicture(source);
        engine.setOverlayPicture(strip);
        benchmark::DoNotOptimize(engine.ApplyFrame(false));
        QImage result = engine.Picture();
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_FrameEngineAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeFrameProcedure(benchmark::State& state)
{
    MainWindow& w = window();
    for (auto _ : state)
        w.frames().fFramePicture(4);
}
BENCHMARK(BM_WholeFrameProcedure)->Unit(benchmark::kMillisecond)->UseRealTime();

// The working copy brought to the canvas's size first: the copy frames start from is stale
// by one free resize (a tenth smaller each way).
void BM_FrameAfterStaleCopy(benchmark::State& state)
{
    MainWindow& w = window();
    const QImage smaller = benchPhoto::photo().scaled(benchPhoto::kWidth * 9 / 10, benchPhoto::kHeight * 9 / 10);
    for (auto _ : state) {
        state.PauseTiming();
        w.picThumb->setPicture(smaller);
        state.ResumeTiming();
        w.frames().fFramePicture(4);
    }
    w.picThumb->setPicture(benchPhoto::photo());
}
BENCHMARK(BM_FrameAfterStaleCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AdjustmentPreviews(benchmark::State& state)
{
    MainWindow& w = window();
    for (auto _ : state)
        w.adjustments().CreateBCSSFX();
}
BENCHMARK(BM_AdjustmentPreviews)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
