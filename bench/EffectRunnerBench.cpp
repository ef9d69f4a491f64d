// The effect procedure around the engine, on a 24-megapixel photo in the main window: the
// whole procedure (undo point, engine, put-back, copies) against the engine operation alone,
// the lasso merge and the small working copy against a plain copy of the picture measured in
// the same run, and how long an undo after an effect takes to bring the old photo back.
#include "app/mainwindow/MainWindow.h"
#include "effects/EffectMember.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/tools/ToolFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPolygon>

#include <memory>

namespace {

using benchPhoto::kHeight;
using benchPhoto::kWidth;

QImage photo() { return benchPhoto::photo(); }

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        made->picCanvas->setPicture(photo());
        return made;
    }();
    return *w;
}

bool invertOn(EffectEngine& engine, bool regionOnly) { return engine.Invert(true, true, true, regionOnly); }
const EffectMember kInvert{.name = "ApplyInvert", .operation = invertOn};

void BM_PlainCopy(benchmark::State& state)
{
    const QImage source = photo();
    for (auto _ : state) {
        QImage copy = source.copy();
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineOperationAlone(benchmark::State& state)
{
    PixTwixEngine engine;
    const QImage source = photo();
    for (auto _ : state) {
        engine.setPicture(source);
        benchmark::DoNotOptimize(engine.Invert(true, true, true, false));
        QImage result = engine.Picture();
        benchmark::DoNotOptimize(result.constBits());
    }
}
BENCHMARK(BM_EngineOperationAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeEffectProcedure(benchmark::State& state)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(photo());
    ownToolFlags().gSelectActive = false;
    for (auto _ : state)
        w.effects().runner().run(kInvert);
}
BENCHMARK(BM_WholeEffectProcedure)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LassoMerge(benchmark::State& state)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(photo());
    QImage processed = photo();
    processed.invertPixels();
    // An outline around the left half of the photo.
    const QPolygon outline({QPoint(0, 0), QPoint(kWidth / 2, 0), QPoint(kWidth / 2, kHeight), QPoint(0, kHeight)});
    for (auto _ : state) {
        state.PauseTiming();
        w.picCanvas->SetFreehandSelection(outline);
        state.ResumeTiming();
        w.picCanvas->MergeSelectionImage(processed, 32, 0, 0, 100);
    }
}
BENCHMARK(BM_LassoMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreateDummyPicture(benchmark::State& state)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(photo());
    for (auto _ : state)
        w.effects().CreateDummyPicture();
}
BENCHMARK(BM_CreateDummyPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoAfterEffect(benchmark::State& state)
{
    MainWindow& w = window();
    for (auto _ : state) {
        state.PauseTiming();
        w.picCanvas->setPicture(photo());
        w.effects().runner().run(kInvert);
        state.ResumeTiming();
        w.picCanvas->Undo();
        w.picCanvas->Repaint();
    }
}
BENCHMARK(BM_UndoAfterEffect)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
