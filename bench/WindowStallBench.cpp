// How long the window's thread goes without running its events while a long step works
// on a 24-megapixel photo in the main window: a 1 ms timer of the window notes every tick,
// and the longest gap between two ticks (or between the click and the first tick, or the
// last tick and the step's end) is given against the whole step ("stall_share": 1 means
// the window froze for all of it). The window repaints and shows the progress only when it
// runs its events, so a small share is what a child sees as a window that keeps up.
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "effects/Effects.h"
#include "effects/sfx/SpecialEffects.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        ownPhotoFlags().gPhotoLoaded = true;
        return made;
    }();
    return *w;
}

// Times `step` with the window's 1 ms ticks noted; `prepare` (untimed) sets the photo up.
void measure(benchmark::State& state, const std::function<void(MainWindow&)>& prepare,
             const std::function<void(MainWindow&)>& step)
{
    MainWindow& w = window();
    double longestShare = 0;
    double longestGap = 0;
    double total = 0;
    for (auto _ : state) {
        w.picCanvas->setPicture(benchPhoto::photo());
        prepare(w);
        Clock::time_point last = Clock::now();
        double gap = 0;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const Clock::time_point now = Clock::now();
            gap = std::max(gap, millisecondsBetween(last, now));
            last = now;
        });
        ticks.start(1);
        const Clock::time_point start = last = Clock::now();
        step(w);
        const Clock::time_point end = Clock::now();
        ticks.stop();
        gap = std::max(gap, millisecondsBetween(last, end));
        const double whole = millisecondsBetween(start, end);
        total += whole;
        longestGap = std::max(longestGap, gap);
        longestShare = std::max(longestShare, gap / whole);
        state.SetIterationTime(whole / 1000.0);
    }
    state.counters["ms"] = total / static_cast<double>(state.iterations());
    state.counters["stall_ms"] = longestGap;
    state.counters["stall_share"] = longestShare;
}

void nothing(MainWindow&) {}

QPolygon diamond()
{
    using benchPhoto::kHeight;
    using benchPhoto::kWidth;
    return QPolygon(
        {QPoint(kWidth / 2, 0), QPoint(kWidth - 1, kHeight / 2), QPoint(kWidth / 2, kHeight - 1), QPoint(0, kHeight / 2)});
}

[[maybe_unused]] const bool registered = [] {
    const auto add = [](const char* name, std::function<void(MainWindow&)> prepare, std::function<void(MainWindow&)> step) {
        benchmark::RegisterBenchmark(name, [prepare, step](benchmark::State& state) { measure(state, prepare, step); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    };
    add("Stall/OilPainting", nothing, [](MainWindow& w) { w.effects().specialEffects().ApplyBasicSFX(5); });
    add(
        "Stall/DeleteSelection",
        [](MainWindow& w) {
            w.crop().cmdCropCut_Click();
            w.picCanvas->SetFreehandSelection(diamond());
        },
        [](MainWindow& w) { w.crop().InverseDelete(); });
    add(
        "Stall/ColourFocus", [](MainWindow& w) { w.colourFocus().cmdTool11_Click(); },
        [](MainWindow& w) { w.colourFocus().cmdApplyColourFocus_Click(); });
    add("Stall/FreeTurn", nothing, [](MainWindow& w) { w.picCanvas->TurnPicture(17.5); });
    return true;
}();

} // namespace
