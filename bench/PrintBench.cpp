// Printing the 24-megapixel bench photo fitted on an A4 page, through a private CUPS
// scheduler whose printer prints at 600 dpi, until CUPS has taken the job. Figures as
// ratios to a plain copy of the photo measured in the same run ("x_copy"), the growth of
// the process's peak memory while printing, in full-size pictures ("peak_pictures"), and
// the resolution of the picture in the job ("job_ppi").
#include "platform/devices/PrintingImageBox.h"
#include "platform/devices/PrinterList.h"
#include "support/PrivateCups.h"
#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <sys/resource.h>

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_PrintPhotoOnA4At600Dpi(benchmark::State& state)
{
    QString whyNot;
    PrivateCups* cups = PrivateCups::instance(&whyNot);
    if (!cups) {
        state.SkipWithError(qPrintable(whyNot));
        return;
    }
    static const QString queue = cups->addQueue(PrivateCups::Paper::A4, true, 600);
    PrinterList::setProviderForTests(nullptr);
    const QImage& photo = benchPhoto::photo();
    PrintingImageBox box;
    box.setPictureHandle(photo);
    box.setLandscape(1);
    box.setCenterImage(true);
    box.setFitToPage(true);
    box.setDocumentName(QStringLiteral("Lumeno"));

    const long peakBefore = peakKilobytes();
    double printMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        box.PrintImage();
        printMs += clock.nsecsElapsed() / 1e6;
        state.PauseTiming();
        cups->waitUntilIdle();
        state.ResumeTiming();
    }
    const long peakGrowth = peakKilobytes() - peakBefore;

    const double copyMs = benchPhoto::freshCopySeconds() * 1000;
    const double perPrintMs = printMs / state.iterations();
    state.counters["print_ms"] = perPrintMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["x_copy"] = perPrintMs / copyMs;
    state.counters["peak_pictures"] = (peakGrowth * 1024.0) / photo.sizeInBytes();
    state.counters["job_ppi"] = PrivateCups::imagePpi(cups->outputOf(queue));
}

} // namespace

BENCHMARK(BM_PrintPhotoOnA4At600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
