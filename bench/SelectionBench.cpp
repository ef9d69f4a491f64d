// The image surface's mouse tools on a 24-megapixel photo (6000 x 4000) shown in a
// 1280 x 800 view. A drag step is one mouse move sent to the view plus the paint of what
// it asked to repaint, in ms ("step_ms"); the lasso mask over the whole photo and the turn
// at the release of the rotation handles are given as ratios to copies of the photo
// measured in the same run ("x_copy", "x_warm_copy").
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageView.h"
#include "platform/image/pixels/LassoMask.h"
#include "platform/image/view/MouseModes.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using benchPhoto::kHeight;
using benchPhoto::kWidth;
using benchPhoto::photo;

void reportRatios(benchmark::State& state, double totalSeconds)
{
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["x_copy"] = each / benchPhoto::freshCopySeconds();
    state.counters["x_warm_copy"] = each / benchPhoto::warmCopySeconds();
    state.counters["copy_ms"] = benchPhoto::freshCopySeconds() * 1000;
    state.counters["warm_copy_ms"] = benchPhoto::warmCopySeconds() * 1000;
}

void send(ImageView& view, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// Drags in `mode` (with `shape`), timing each step: the move and the paint of what it
// asked to repaint.
void dragSteps(benchmark::State& state, int mode, int shape)
{
    ImageView view;
    view.resize(1280, 800);
    view.document().setPicture(photo());
    view.document().setSelectionShape(shape);
    view.setMouseMode(mode);
    QImage screen(1280, 800, QImage::Format_RGB32);
    view.render(&screen);
    const int fitsBefore = view.fittedPictureBuilds();
    send(view, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton);
    double total = 0;
    int step = 0;
    for (auto _ : state) {
        // Round and round an oval, as a hand drags.
        ++step;
        const double angle = step * 0.05;
        const QPoint at(640 + static_cast<int>(400 * std::cos(angle)), 400 + static_cast<int>(300 * std::sin(angle)));
        const auto start = std::chrono::steady_clock::now();
        send(view, QEvent::MouseMove, at, Qt::LeftButton);
        const QRegion asked = view.pendingRepaint();
        view.render(&screen, asked.boundingRect().topLeft(), asked);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    send(view, QEvent::MouseButtonRelease, QPoint(640, 400), Qt::NoButton);
    state.counters["step_ms"] = total / static_cast<double>(state.iterations()) * 1000;
    state.counters["refits"] = view.fittedPictureBuilds() - fitsBefore;
}

void BM_DragStepRectangle(benchmark::State& state) { dragSteps(state, mouseMode::kNone, ImageDocument::ShapeRectangle); }
void BM_DragStepEllipse(benchmark::State& state) { dragSteps(state, mouseMode::kNone, ImageDocument::ShapeEllipse); }
void BM_DragStepLasso(benchmark::State& state) { dragSteps(state, mouseMode::kFreehand, ImageDocument::ShapeNone); }
BENCHMARK(BM_DragStepRectangle)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(400);
BENCHMARK(BM_DragStepEllipse)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(400);
BENCHMARK(BM_DragStepLasso)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(400);

// A hand-drawn loop round nearly the whole photo: 4000 points on a wobbly oval that
// touches the edges.
QPolygon wholePhotoLoop()
{
    QPolygon outline;
    for (int i = 0; i < 4000; ++i) {
        const double angle = i * 2 * M_PI / 4000;
        const double wobble = 1 + 0.03 * std::sin(angle * 23);
        outline << QPoint(std::clamp(static_cast<int>(3000 + 3300 * wobble * std::cos(angle)), 0, kWidth - 1),
                          std::clamp(static_cast<int>(2000 + 2200 * wobble * std::sin(angle)), 0, kHeight - 1));
    }
    return outline;
}

void BM_LassoMaskWholePhoto(benchmark::State& state)
{
    const QPolygon outline = wholePhotoLoop();
    benchPhoto::freshCopySeconds();
    benchPhoto::warmCopySeconds();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LassoMask mask(outline);
        benchmark::DoNotOptimize(mask.row(0));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportRatios(state, total);
}
BENCHMARK(BM_LassoMaskWholePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// The turn done once at the release of the rotation handles, for the record.
void BM_TurnWholePhoto(benchmark::State& state)
{
    ImageDocument document;
    benchPhoto::freshCopySeconds();
    benchPhoto::warmCopySeconds();
    double total = 0;
    for (auto _ : state) {
        document.setPicture(photo());
        const auto start = std::chrono::steady_clock::now();
        document.TurnPicture(17.5);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportRatios(state, total);
}
BENCHMARK(BM_TurnWholePhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
