// The special effects on a 24-megapixel photo in the main window: opening their toolbar
// (all twelve previews from one small copy) and each effect at its fixed values through
// the whole effect procedure, against the engine operation alone and a plain copy of the
// photo measured in the same run.
#include "app/mainwindow/MainWindow.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/sfx/SpecialEffects.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        made->picCanvas->setPicture(benchPhoto::photo());
        return made;
    }();
    return *w;
}

void report(benchmark::State& state, const std::vector<double>& times)
{
    const double ms = median(times);
    state.counters["ms"] = ms;
    state.counters["ratio_to_copy"] = ms / (benchPhoto::freshCopySeconds() * 1e3);
    state.counters["ratio_to_warm_copy"] = ms / (benchPhoto::warmCopySeconds() * 1e3);
}

void BM_PlainCopy(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        QImage copy = benchPhoto::photo().copy();
        benchmark::DoNotOptimize(copy.constBits());
        times.push_back(millisecondsSince(start));
        state.SetIterationTime(times.back() / 1000.0);
    }
    report(state, times);
}

// What the tool button costs before the toolbar shows: the twelve previews.
void BM_AllTwelvePreviews(benchmark::State& state)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(benchPhoto::photo());
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        w.effects().specialEffects().CreateThumbnailSFX();
        times.push_back(millisecondsSince(start));
        state.SetIterationTime(times.back() / 1000.0);
    }
    report(state, times);
}

// Effect n at its fixed values through the whole procedure (undo point, engine, put-back,
// copies), and "ratio_to_engine" against its operation alone on the same photo.
void BM_BasicEffect(benchmark::State& state, int n)
{
    MainWindow& w = window();
    SpecialEffects& sfx = w.effects().specialEffects();
    const EngineOperation& operation = sfx.table()[static_cast<std::size_t>(n - 1)].basic.operation;
    std::vector<double> engineTimes;
    {
        PixTwixEngine engine;
        engine.setOverlayPicture(w.effects().runner().picTexture());
        for (int i = 0; i < 3; ++i) {
            engine.setPicture(benchPhoto::photo());
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(operation(engine, false));
            engineTimes.push_back(millisecondsSince(start));
        }
    }
    std::vector<double> times;
    for (auto _ : state) {
        w.picCanvas->setPicture(benchPhoto::photo());
        ownEffectFlags().gPerspectiveDone = false;
        ownToolFlags().gSelectActive = false;
        const Clock::time_point start = Clock::now();
        sfx.ApplyBasicSFX(n);
        times.push_back(millisecondsSince(start));
        state.SetIterationTime(times.back() / 1000.0);
    }
    report(state, times);
    state.counters["ratio_to_engine"] = median(times) / median(engineTimes);
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("SFX/PlainCopy", BM_PlainCopy)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    benchmark::RegisterBenchmark("SFX/AllTwelvePreviews", BM_AllTwelvePreviews)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(7);
    for (int n = 1; n <= 12; ++n)
        benchmark::RegisterBenchmark(("SFX/Basic/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& state) { BM_BasicEffect(state, n); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    return true;
}();

} // namespace
