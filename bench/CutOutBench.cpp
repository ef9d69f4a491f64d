// The crop and the two cut-outs on a 24-megapixel photo (6000 x 4000), as the tools run
// them on the canvas's document: the new picture made on all cores, the undo point, the
// picture put back. The lasso is the diamond through the middles of the edges: it covers
// half the photo and its box is the whole photo. Times are given as ratios to a plain copy
// of the photo measured in the same run ("x_copy").
#include "platform/image/pixels/CutOut.h"
#include "platform/image/document/ImageDocument.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPolygon>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchPhoto::kHeight;
using benchPhoto::kWidth;
using benchPhoto::photo;
constexpr QRgb kBack = 0xffffffff;

// A fresh document holding the photo with the half-covering lasso drawn.
std::unique_ptr<ImageDocument> document()
{
    auto doc = std::make_unique<ImageDocument>();
    doc->setPicture(photo());
    doc->SetFreehandSelection(QPolygon(
        {QPoint(kWidth / 2, 0), QPoint(kWidth - 1, kHeight / 2), QPoint(kWidth / 2, kHeight - 1), QPoint(0, kHeight / 2)}));
    return doc;
}

void run(benchmark::State& state, const std::function<QImage(ImageDocument&)>& work)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ImageDocument> fresh = document();
        ImageDocument& doc = *fresh;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QImage result = work(doc);
        doc.SaveUndoPoint();
        doc.setPicture(result);
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    const double each = total / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["copy_ms"] = benchPhoto::freshCopySeconds() * 1000;
    state.counters["x_copy"] = each / benchPhoto::freshCopySeconds();
}

QRect lassoBox(const ImageDocument& doc)
{
    int left = 0, top = 0, width = 0, height = 0;
    doc.GetSelection(left, top, width, height);
    return QRect(left, top, width + 1, height + 1);
}

void BM_DeleteBackgroundHalfLasso(benchmark::State& state)
{
    run(state, [](ImageDocument& doc) {
        const QRect box = lassoBox(doc);
        return cutOut::keptInside(doc.Picture(), doc.FreehandMask(), box, box.adjusted(0, 0, -1, -1), kBack);
    });
}

void BM_DeleteSelectionHalfLasso(benchmark::State& state)
{
    run(state,
        [](ImageDocument& doc) { return cutOut::paintedInside(doc.Picture(), doc.FreehandMask(), lassoBox(doc), kBack); });
}

void BM_CropThreeQuarters(benchmark::State& state)
{
    run(state, [](ImageDocument& doc) {
        return cutOut::cropped(doc.Picture(), QRect(kWidth / 8, kHeight / 8, kWidth * 3 / 4, kHeight * 3 / 4));
    });
}

} // namespace

BENCHMARK(BM_DeleteBackgroundHalfLasso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_DeleteSelectionHalfLasso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_CropThreeQuarters)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
