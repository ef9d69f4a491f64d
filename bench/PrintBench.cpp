// Printing a 24-megapixel photo (6000 x 4000, made here) fitted on an A4 page at 600 dpi,
// through a private CUPS scheduler, until CUPS has taken the job. Figures as ratios to a
// plain copy of the photo measured in the same run ("x_copy"), and the growth of the
// process's peak memory while printing, in full-size pictures ("peak_pictures").
#include "platform/devices/PrintingImageBox.h"
#include "platform/devices/PrinterList.h"
#include "support/PrivateCups.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QPainter>

#include <random>
#include <sys/resource.h>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

QImage makePhoto()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 noise(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = qRgb((x * 255) / kWidth, (y * 255) / kHeight, static_cast<int>(noise() & 63) + 96);
    }
    return picture;
}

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
    static const QString queue = cups->addQueue(PrivateCups::Paper::A4, true);
    PrinterList::setProviderForTests(nullptr);
    const QImage photo = makePhoto();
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

    double copyMs = 0;
    constexpr int kCopies = 5;
    for (int i = 0; i < kCopies; ++i) {
        QElapsedTimer clock;
        clock.start();
        QImage copy = photo.copy();
        benchmark::DoNotOptimize(copy.constBits());
        copyMs += clock.nsecsElapsed() / 1e6;
    }
    copyMs /= kCopies;
    const double perPrintMs = printMs / state.iterations();
    state.counters["print_ms"] = perPrintMs;
    state.counters["copy_ms"] = copyMs;
    state.counters["x_copy"] = perPrintMs / copyMs;
    state.counters["peak_pictures"] = (peakGrowth * 1024.0) / photo.sizeInBytes();
}

} // namespace

BENCHMARK(BM_PrintPhotoOnA4At600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
