// Memory around the edits of a 24-megapixel photo in the main window, counted in full-size
// pictures (96 MB each) so the figures hold on any machine:
// - "peak_pictures": how far the resident memory rises above what the window held before
//   an effect, at the effect's peak (the aim: three pictures at most);
// - "settled_GB" and "steps": the resident memory and the undo steps after a session of
//   twenty effects, with the history's budget ("budget_GB", a quarter of the machine);
// - "step_pictures": what one undo step of an effect limited to a 1000 x 1000 selection
//   keeps.
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "effects/EffectMember.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace {

const double kPictureBytes = double(benchPhoto::kWidth) * benchPhoto::kHeight * 4;

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() * 1024;
    return 0;
}

// Starts the peak of resident memory over from what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool invertOn(EffectEngine& engine, bool regionOnly) { return engine.Invert(true, true, true, regionOnly); }
const EffectMember kInvert{.name = "ApplyInvert", .operation = invertOn, .refreshesSmallCopy = true};

MainWindow& window()
{
    static std::unique_ptr<MainWindow> w = [] {
        auto made = std::make_unique<MainWindow>();
        made->picCanvas->view()->resize(1280, 800);
        made->picCanvas->setPicture(benchPhoto::photo().copy());
        ownPhotoFlags().gPhotoLoaded = true;
        return made;
    }();
    return *w;
}

void BM_EffectPeakMemory(benchmark::State& state)
{
    MainWindow& w = window();
    ownToolFlags().gSelectActive = false;
    w.effects().runner().run(kInvert); // the buffers an effect keeps are there before measuring
    double worst = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const double before = statusBytes("VmRSS:");
        resetPeak();
        w.effects().runner().run(kInvert);
        w.picCanvas->view()->grab();
        worst = std::max(worst, (statusBytes("VmHWM:") - before) / kPictureBytes);
    }
    state.counters["peak_pictures"] = worst;
}
BENCHMARK(BM_EffectPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

void BM_SessionSettles(benchmark::State& state)
{
    MainWindow& w = window();
    ownToolFlags().gSelectActive = false;
    for (auto _ : state)
        for (int i = 0; i < 20; ++i)
            w.effects().runner().run(kInvert);
    state.counters["settled_GB"] = statusBytes("VmRSS:") / 1e9;
    state.counters["steps"] = w.picCanvas->history().undoCount();
    state.counters["history_GB"] = double(w.picCanvas->history().bytesHeld()) / 1e9;
    state.counters["budget_GB"] = double(w.picCanvas->history().byteBudget()) / 1e9;
}
BENCHMARK(BM_SessionSettles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_SelectionEffectUndoStep(benchmark::State& state)
{
    MainWindow& w = window();
    double kept = 0;
    for (auto _ : state) {
        w.picCanvas->history().setByteBudget(qint64(1) << 40);
        const qint64 before = w.picCanvas->history().bytesHeld();
        w.picCanvas->SetSelection(2000, 1500, 1000, 1000);
        ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
        ownToolFlags().gSelectActive = true;
        w.effects().runner().run(kInvert);
        kept = double(w.picCanvas->history().bytesHeld() - before) / kPictureBytes;
    }
    ownToolFlags().gSelectActive = false;
    state.counters["step_pictures"] = kept;
}
BENCHMARK(BM_SelectionEffectUndoStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
