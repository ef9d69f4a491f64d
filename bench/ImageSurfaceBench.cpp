// The image surface on a 24-megapixel photo (6000 x 4000, made here). Each figure comes
// with its ratio to Qt's own full-size JPEG decode of the same file (libjpeg-turbo),
// measured in the same run: "x_decode" in the output. Loading is also measured against the
// command-line decoders of each format's own library, run by the benchmark on the same
// files: "x_tool" (djpeg for JPEG; pngtopnm, tifftopnm and bmptopnm from netpbm).
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageView.h"
#include "platform/image/memory/PictureMemory.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QProcess>
#include <QStandardPaths>
#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A scene with smooth sky, a sun, textured ground and fine noise, as a camera gives:
// JPEG and PNG costs depend on the detail in the picture.
QImage makePhoto()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kHeight * 0.6);
    sky.setColorAt(0, QColor(40, 90, 200));
    sky.setColorAt(1, QColor(190, 215, 245));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight * 0.6), sky);
    QRadialGradient sun(kWidth * 0.75, kHeight * 0.2, kHeight * 0.12);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(1, QColor(255, 200, 80, 0));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight * 0.6), sun);
    std::mt19937 random(7);
    for (int i = 0; i < 4000; ++i) {
        const QColor leaf(40 + random() % 80, 100 + random() % 100, 20 + random() % 50);
        painter.setBrush(leaf);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random() % kWidth, kHeight * 0.55 + random() % (kHeight * 45 / 100)),
                            20 + random() % 120, 10 + random() % 60);
    }
    painter.end();
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int n = static_cast<int>(random() % 7) - 3;
            row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                          std::clamp(qBlue(row[x]) + n, 0, 255));
        }
    }
    return picture;
}

struct BenchPhoto {
    QTemporaryDir folder;
    QString jpegPath;
    double decodeSeconds = 0; // the reference: Qt's full-size decode of jpegPath

    BenchPhoto()
    {
        jpegPath = QDir(folder.path()).filePath(QStringLiteral("photo.jpg"));
        const QImage made = makePhoto();
        made.save(jpegPath, "jpeg", 90);
        made.save(output("photo.png"), "png", 80);
        made.save(output("photo.tif"), "tiff");
        made.save(output("photo.bmp"), "bmp");
        decodeSeconds = 1e9;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            QImageReader reader(jpegPath);
            const QImage decoded = reader.read();
            benchmark::DoNotOptimize(decoded.constBits());
            decodeSeconds = std::min(decodeSeconds, timer.nsecsElapsed() / 1e9);
        }
    }

    QString output(const char* name) const { return QDir(folder.path()).filePath(QLatin1String(name)); }
};

const BenchPhoto& photo()
{
    static const BenchPhoto instance;
    return instance;
}

QImage loadedPhoto()
{
    static const QImage picture = [] {
        ImageDocument document;
        document.LoadFile(photo().jpegPath);
        return document.Picture();
    }();
    return picture;
}

// Times `body` per iteration by the wall clock and reports its ratio to the decode.
template <typename Body> void timed(benchmark::State& state, Body&& body)
{
    photo(); // made before the clock starts
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_decode"] = total / static_cast<double>(state.iterations()) / photo().decodeSeconds;
    state.counters["decode_ms"] = photo().decodeSeconds * 1000;
}

void BM_JpegDecodeReference(benchmark::State& state)
{
    timed(state, [] {
        QImageReader reader(photo().jpegPath);
        const QImage decoded = reader.read();
        benchmark::DoNotOptimize(decoded.constBits());
    });
}
BENCHMARK(BM_JpegDecodeReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The best of a few runs of a command-line decoder writing to /dev/null; 0 when the tool
// is not installed.
double toolSeconds(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return 0;
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return 0;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// LoadFile of `path` against `tool` decoding the same file: "x_tool".
void loadAgainstTool(benchmark::State& state, const QString& path, const QString& tool, QStringList arguments)
{
    const double reference = toolSeconds(tool, arguments << path);
    ImageDocument document;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        document.LoadFile(path);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["x_decode"] = mean / photo().decodeSeconds;
    state.counters[tool.toStdString() + "_ms"] = reference * 1000;
    if (reference > 0)
        state.counters["x_tool"] = mean / reference;
}

void BM_LoadFile(benchmark::State& state)
{
    loadAgainstTool(state, photo().jpegPath, QStringLiteral("djpeg"),
                    {QStringLiteral("-outfile"), QStringLiteral("/dev/null")});
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// An open with no kept picture memory to reuse (fresh memory from the system). The very
// first picture of a process on a virtual machine pays more than this: the host backs the
// machine's memory on its first touch, which no allocator in the program can avoid.
void BM_LoadFileColdMemory(benchmark::State& state)
{
    photo();
    double total = 0;
    for (auto _ : state) {
        pictureMemory::releaseKeptBuffers();
        ImageDocument document;
        const auto start = std::chrono::steady_clock::now();
        document.LoadFile(photo().jpegPath);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_decode"] = total / static_cast<double>(state.iterations()) / photo().decodeSeconds;
}
BENCHMARK(BM_LoadFileColdMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPng(benchmark::State& state)
{
    loadAgainstTool(state, photo().output("photo.png"), QStringLiteral("pngtopnm"), {});
}
void BM_LoadTiff(benchmark::State& state)
{
    loadAgainstTool(state, photo().output("photo.tif"), QStringLiteral("tifftopnm"), {});
}
void BM_LoadBmp(benchmark::State& state)
{
    loadAgainstTool(state, photo().output("photo.bmp"), QStringLiteral("bmptopnm"), {});
}
BENCHMARK(BM_LoadPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LoadTiff)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LoadBmp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Open and first view together, as a child sees it: LoadFile, then the fitted picture for
// a 1280 x 800 window. "view_ms" is the part after LoadFile.
void BM_LoadAndFirstView(benchmark::State& state)
{
    photo();
    ImageView view;
    view.resize(1280, 800);
    QImage screen(1280, 800, QImage::Format_RGB32);
    double viewSeconds = 0;
    timed(state, [&] {
        view.document().LoadFile(photo().jpegPath);
        const auto loaded = std::chrono::steady_clock::now();
        view.render(&screen);
        viewSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
    });
    state.counters["view_ms"] = viewSeconds * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadAndFirstView)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fitting the photo into a 1280 x 800 view: the first paint after a change makes the
// fitted picture (here forced by a change of view height every time).
void BM_ViewFirstPaint(benchmark::State& state)
{
    photo();
    ImageView view;
    view.document().setPicture(loadedPhoto());
    QImage screen(1280, 800, QImage::Format_RGB32);
    bool narrow = false;
    timed(state, [&] {
        narrow = !narrow;
        view.resize(1280, narrow ? 799 : 800);
        view.render(&screen);
    });
    state.counters["fits"] = view.fittedPictureBuilds();
}
BENCHMARK(BM_ViewFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every later paint of the same picture reuses the fitted one.
void BM_ViewRepaint(benchmark::State& state)
{
    ImageView view;
    view.document().setPicture(loadedPhoto());
    view.resize(1280, 800);
    QImage screen(1280, 800, QImage::Format_RGB32);
    view.render(&screen);
    timed(state, [&] { view.render(&screen); });
    state.counters["fits"] = view.fittedPictureBuilds();
}
BENCHMARK(BM_ViewRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveUndoPoint(benchmark::State& state)
{
    ImageDocument document;
    document.setPicture(loadedPhoto());
    timed(state, [&] { document.SaveUndoPoint(); });
    state.counters["bytes_held_MB"] = document.history().bytesHeld() / 1e6;
}
BENCHMARK(BM_SaveUndoPoint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_UndoRedo(benchmark::State& state)
{
    ImageDocument document;
    document.setPicture(loadedPhoto());
    document.SaveUndoPoint();
    document.ResizeImage(640, 0);
    timed(state, [&] {
        document.Undo();
        document.Redo();
    });
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ResizeTo640Wide(benchmark::State& state)
{
    ImageDocument document;
    timed(state, [&] {
        document.setPicture(loadedPhoto());
        document.ResizeImage(640, 0);
    });
}
BENCHMARK(BM_ResizeTo640Wide)->Unit(benchmark::kMillisecond)->UseRealTime();

void saveAs(benchmark::State& state, const char* name)
{
    ImageDocument document;
    document.setPicture(loadedPhoto());
    const QString path = photo().output(name);
    timed(state, [&] { document.SaveFile(path); });
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}

void BM_SaveJpeg(benchmark::State& state) { saveAs(state, "out.jpg"); }
void BM_SavePng(benchmark::State& state) { saveAs(state, "out.png"); }
void BM_SaveGif(benchmark::State& state) { saveAs(state, "out.gif"); }
void BM_SaveBmp(benchmark::State& state) { saveAs(state, "out.bmp"); }
void BM_SaveTga(benchmark::State& state) { saveAs(state, "out.tga"); }
void BM_SaveTiff(benchmark::State& state) { saveAs(state, "out.tif"); }
BENCHMARK(BM_SaveJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_SaveGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTga)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTiff)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
