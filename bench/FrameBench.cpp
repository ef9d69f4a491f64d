// A frame and the adjustments on a 24-megapixel photo in the main window: the whole frame
// procedure (working copy, engine, undo point, put-back) against the engine's frame alone
// ("ratio_to_engine") and against a plain copy of the photo measured in the same run
// ("ratio_to_copy"; "ratio_to_warm_copy" against a copy into memory already touched, the
// steadier reference where fresh memory costs more in page faults than in copying); the
// same for a toolbar brightness step, and the three adjustment previews every click of
// their tool button builds.
#include "app/mainwindow/MainWindow.h"
#include "effects/Adjustments.h"
#include "effects/Frames.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/tools/ToolFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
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

double timeOf(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return millisecondsSince(start);
}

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

// `engineAlone` is the engine operation by itself on a fresh load of the photo.
void report(benchmark::State& state, const std::vector<double>& times,
            const std::function<void(PixTwixEngine&)>& engineAlone)
{
    std::vector<double> engineTimes;
    PixTwixEngine engine;
    for (int i = 0; i < 3; ++i) {
        engine.setPicture(benchPhoto::photo());
        engineTimes.push_back(timeOf([&] { engineAlone(engine); }));
    }
    const double ms = median(times);
    state.counters["ms"] = ms;
    state.counters["ratio_to_copy"] = ms / (benchPhoto::freshCopySeconds() * 1e3);
    state.counters["ratio_to_warm_copy"] = ms / (benchPhoto::warmCopySeconds() * 1e3);
    state.counters["engine_ratio_to_warm_copy"] = median(engineTimes) / (benchPhoto::warmCopySeconds() * 1e3);
    state.counters["ratio_to_engine"] = ms / median(engineTimes);
}

void BM_PlainCopy(benchmark::State& state)
{
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(timeOf([] {
            QImage copy = benchPhoto::photo().copy();
            benchmark::DoNotOptimize(copy.constBits());
        }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["ms"] = median(times);
    state.counters["warm_copy_ms"] = (benchPhoto::warmCopySeconds() * 1e3);
}

void reportFrame(benchmark::State& state, const std::vector<double>& times)
{
    const QImage strip = window().frames().PF(4);
    report(state, times, [&](PixTwixEngine& engine) {
        engine.setOverlayPicture(strip);
        benchmark::DoNotOptimize(engine.ApplyFrame(false));
    });
}

// A frame on the photo as it was opened: the memory of the result before is free again, as
// for the engine alone.
void BM_Frame(benchmark::State& state)
{
    MainWindow& w = window();
    std::vector<double> times;
    for (auto _ : state) {
        w.picCanvas->setPicture(benchPhoto::photo());
        w.picThumb->setPicture(benchPhoto::photo());
        times.push_back(timeOf([&] { w.frames().fFramePicture(4); }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    reportFrame(state, times);
}

// One frame after another: the undo history keeps every framed photo, so each result takes
// memory never touched before (the page faults a plain copy pays too).
void BM_SuccessiveFrames(benchmark::State& state)
{
    MainWindow& w = window();
    w.picThumb->setPicture(benchPhoto::photo());
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(timeOf([&] { w.frames().fFramePicture(4); }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    reportFrame(state, times);
}

// The copy frames start from is stale by a change of size (a tenth smaller each way), so
// it is brought to the canvas's size first (a 19-megapixel resample on top of the frame).
void BM_FrameAfterStaleCopy(benchmark::State& state)
{
    MainWindow& w = window();
    const QImage smaller = benchPhoto::photo().scaled(benchPhoto::kWidth * 9 / 10, benchPhoto::kHeight * 9 / 10);
    std::vector<double> times;
    for (auto _ : state) {
        w.picCanvas->setPicture(benchPhoto::photo());
        w.picThumb->setPicture(smaller);
        times.push_back(timeOf([&] { w.frames().fFramePicture(4); }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    w.picThumb->setPicture(benchPhoto::photo());
    reportFrame(state, times);
}

void BM_ToolbarBrightness(benchmark::State& state)
{
    MainWindow& w = window();
    ownToolFlags().gSelectActive = false;
    std::vector<double> times;
    for (auto _ : state) {
        w.picCanvas->setPicture(benchPhoto::photo());
        times.push_back(timeOf([&] { w.adjustments().ApplyBasicBrightness(); }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    report(state, times, [](PixTwixEngine& engine) { benchmark::DoNotOptimize(engine.Brightness(50, false)); });
}

void BM_AdjustmentPreviews(benchmark::State& state)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(benchPhoto::photo());
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(timeOf([&] { w.adjustments().CreateBCSSFX(); }));
        state.SetIterationTime(times.back() / 1000.0);
    }
    state.counters["ms"] = median(times);
    state.counters["ratio_to_warm_copy"] = median(times) / (benchPhoto::warmCopySeconds() * 1e3);
}

[[maybe_unused]] const bool registered = [] {
    for (const auto& [name, bench] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"Frames/PlainCopy", BM_PlainCopy},
             {"Frames/Frame", BM_Frame},
             {"Frames/SuccessiveFrames", BM_SuccessiveFrames},
             {"Frames/FrameAfterStaleCopy", BM_FrameAfterStaleCopy},
             {"Adjust/ToolbarBrightness", BM_ToolbarBrightness},
             {"Adjust/Previews", BM_AdjustmentPreviews}})
        benchmark::RegisterBenchmark(name, bench)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    return true;
}();

} // namespace
