#include "output/slideshow/SlideShow.h"
#include "output/slideshow/frmSlideShow.h"
#include "platform/DialogRunner.h"
#include "platform/FileDialogs.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

// A slide show of camera photos: each appears at its tick without waiting for a decode.
// The tick is measured against the plain full-size decode that loading each photo at
// its tick would cost.
namespace {

constexpr int kPhotoWidth = 6000; // 24 megapixels
constexpr int kPhotoHeight = 4000;
const QSize kScreen(1920, 1080);

// A folder of three camera-sized JPEG photos, made once.
const QTemporaryDir& photoFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
        for (int y = 0; y < kPhotoHeight; ++y) {
            auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < kPhotoWidth; ++x)
                row[x] = qRgb((x * 255) / kPhotoWidth, (y * 255) / kPhotoHeight, ((x ^ y) * 7) & 0xFF);
        }
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            imageFiles::write(photo, QDir(dir.path()).filePath(QString::fromLatin1(name)));
        made = true;
    }
    return dir;
}

} // namespace

static void BM_SlideShowTickWithPhotoDecodedAhead(benchmark::State& state)
{
    const QString folder = photoFolder().path();
    QWidget owner;
    QListWidget list;
    QTimer timer;
    QString path;
    const QString delay = QStringLiteral("3");
    SlideShow show(SlideShowParts{&owner, &list, &timer, &path, &delay});
    FileDialogs::setHandler([&folder](const FileDialogs::Request&) { return FileDialogs::Result{true, folder, 0}; });
    DialogRunner::setHandler([](QWidget& window) { window.setGeometry(QRect(QPoint(0, 0), kScreen)); });
    show.StartSlideShow();
    FileDialogs::setHandler(nullptr);
    DialogRunner::setHandler(nullptr);
    ImageSurface& XShow1 = *show.window()->XShow1;

    for (auto _ : state) {
        state.PauseTiming();
        show.nextPhoto().waitWithEvents(); // the interval between two photos
        state.ResumeTiming();
        show.tmrSlideShow_Timer();
        XShow1.Repaint();
    }
    state.counters["shown_px"] = double(XShow1.ImageWidth()) * XShow1.ImageHeight();
    show.EndSlideShow();
}
BENCHMARK(BM_SlideShowTickWithPhotoDecodedAhead)->Unit(benchmark::kMillisecond)->Iterations(9);

// The reference: the whole photo decoded at the tick, as loading the file there would.
static void BM_SlideShowReferenceFullDecode(benchmark::State& state)
{
    const QString photo = QDir(photoFolder().path()).filePath(QStringLiteral("a.jpg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(imageFiles::read(photo));
}
BENCHMARK(BM_SlideShowReferenceFullDecode)->Unit(benchmark::kMillisecond)->Iterations(5);

// The decode ahead itself, off the screen's thread: at screen size.
static void BM_SlideShowScaledDecode(benchmark::State& state)
{
    const QString photo = QDir(photoFolder().path()).filePath(QStringLiteral("a.jpg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(imageFiles::readScaled(photo, kScreen));
}
BENCHMARK(BM_SlideShowScaledDecode)->Unit(benchmark::kMillisecond)->Iterations(5);
