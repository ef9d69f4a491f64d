// The turns of the rotation tool on a 24-megapixel photo (6000 x 4000) in the main window,
// each as a ratio to a plain copy of the photo measured in the same run ("x_copy", into fresh
// memory; "x_warm_copy", a memcpy into memory already touched):
// - the engine's quarter turn and flip alone, and the whole turn from the toolbar (engine,
//   undo point, put-back, copies, fit and status line), which should keep the engine's ratio;
// - free rotation: one step of a handle drag on the 1280 x 800 canvas (the move and the
//   paint it asks for, "step_ms", aim under 16 ms) and the release, which turns the full
//   photo once and refreshes its copies (aim under 10x a plain copy).
#include "app/mainwindow/MainWindow.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Rotation.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "canvas/PhotoFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchPhoto::photo;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void report(benchmark::State& state, double totalSeconds)
{
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["x_copy"] = each / benchPhoto::freshCopySeconds();
    state.counters["x_warm_copy"] = each / benchPhoto::warmCopySeconds();
    state.counters["copy_ms"] = benchPhoto::freshCopySeconds() * 1000;
    state.counters["warm_copy_ms"] = benchPhoto::warmCopySeconds() * 1000;
}

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        made->picCanvas->view()->resize(1280, 800);
        ownPhotoFlags().gPhotoLoaded = true;
        return made;
    }();
    return *w;
}

void engineAlone(benchmark::State& state, bool (EffectEngine::*turn)())
{
    benchPhoto::freshCopySeconds();
    benchPhoto::warmCopySeconds();
    PixTwixEngine engine;
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine.setPicture(photo());
        benchmark::DoNotOptimize((engine.*turn)());
        QImage result = engine.Picture();
        benchmark::DoNotOptimize(result.constBits());
        total += secondsSince(start);
    }
    report(state, total);
}

// The history's budget (1 GiB) holds ten 24-megapixel pictures.
constexpr int kTurnsToFillHistory = 12;

void wholeTurn(benchmark::State& state, void (Rotation::*turn)())
{
    benchPhoto::freshCopySeconds();
    benchPhoto::warmCopySeconds();
    MainWindow& w = window();
    w.picCanvas->setPicture(photo());
    // Every turn keeps an undo point of the photo. Until the history has filled its memory
    // budget each turn also pays the first touches of memory the history then keeps (on
    // this kind of machine as much as a fresh copy); measured once the history is full, as
    // during a long session, the turn's own cost remains.
    for (int i = 0; i < kTurnsToFillHistory; ++i)
        (w.rotation().*turn)();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        (w.rotation().*turn)();
        total += secondsSince(start);
    }
    report(state, total);
}

void BM_EngineRotate90(benchmark::State& state) { engineAlone(state, &EffectEngine::Rotate90); }
void BM_EngineRotate180(benchmark::State& state) { engineAlone(state, &EffectEngine::Rotate180); }
void BM_EngineRotate270(benchmark::State& state) { engineAlone(state, &EffectEngine::Rotate270); }
void BM_RotatePic90(benchmark::State& state) { wholeTurn(state, &Rotation::RotatePic90); }
void BM_RotatePic180(benchmark::State& state) { wholeTurn(state, &Rotation::RotatePic180); }
void BM_RotatePic270(benchmark::State& state) { wholeTurn(state, &Rotation::RotatePic270); }
BENCHMARK(BM_EngineRotate90)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_RotatePic90)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_EngineRotate180)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_RotatePic180)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_EngineRotate270)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_RotatePic270)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void send(ImageView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Free rotation begun from the toolbar on a fresh copy of the photo; the press on the
// top-left handle.
ImageView& freeRotationPressed(QPoint& handle)
{
    MainWindow& w = window();
    w.picCanvas->setPicture(photo());
    w.rotation().StartFreeRotation();
    ImageView& view = *w.picCanvas->view();
    handle = view.pictureRect().topLeft() + QPoint(2, 2);
    send(view, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    return view;
}

void BM_FreeRotationDragStep(benchmark::State& state)
{
    QPoint handle;
    ImageView& view = freeRotationPressed(handle);
    QImage screen(view.size(), QImage::Format_RGB32);
    view.render(&screen);
    const int fitsBefore = view.fittedPictureBuilds();
    double total = 0;
    int step = 0;
    for (auto _ : state) {
        ++step; // the handle swept round the centre, a little further each step
        const double angle = step * 0.01;
        const QPointF centre = QRectF(view.pictureRect()).center();
        const QPointF from = QPointF(handle) - centre;
        const QPoint at = (centre
                           + QPointF(from.x() * std::cos(angle) - from.y() * std::sin(angle),
                                     from.x() * std::sin(angle) + from.y() * std::cos(angle)))
                              .toPoint();
        const auto start = Clock::now();
        send(view, QEvent::MouseMove, at, Qt::LeftButton);
        const QRegion asked = view.pendingRepaint();
        view.render(&screen, asked.boundingRect().topLeft(), asked);
        total += secondsSince(start);
    }
    send(view, QEvent::MouseButtonRelease, handle, Qt::NoButton); // back where it began: no turn
    state.counters["step_ms"] = total / static_cast<double>(state.iterations()) * 1000;
    state.counters["refits"] = view.fittedPictureBuilds() - fitsBefore;
}
BENCHMARK(BM_FreeRotationDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(300);

void BM_FreeRotationRelease(benchmark::State& state)
{
    benchPhoto::freshCopySeconds();
    benchPhoto::warmCopySeconds();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPoint handle;
        ImageView& view = freeRotationPressed(handle);
        const QPoint at = handle + QPoint(120, -40);
        send(view, QEvent::MouseMove, at, Qt::LeftButton);
        state.ResumeTiming();
        const auto start = Clock::now();
        send(view, QEvent::MouseButtonRelease, at, Qt::NoButton);
        total += secondsSince(start);
    }
    report(state, total);
    state.counters["turned_width"] = window().picCanvas->ImageWidth();
}
BENCHMARK(BM_FreeRotationRelease)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
