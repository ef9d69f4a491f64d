// Scanning an A4 page at 300 dpi in colour from SANE's test device, and turning the
// scanned lines into the picture. The conversion comes with its ratio to a plain copy of
// the same scanned bytes, measured in the same run: "x_copy" in the output.
#include "platform/devices/ScanLines.h"
#include "platform/devices/Scanner.h"
#include "platform/devices/ScannerSources.h"
#include "platform/image/memory/PictureMemory.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kDpi = 300;
constexpr int kA4Width = 2480;  // 210 mm
constexpr int kA4Height = 3507; // 297 mm: the device counts whole lines

// A private SANE configuration: only the test backend, its device set to an A4 colour page.
struct A4TestDevice {
    QTemporaryDir folder;

    A4TestDevice()
    {
        QFile system(QStringLiteral("/etc/sane.d/test.conf"));
        system.open(QIODevice::ReadOnly);
        QString config = QString::fromLatin1(system.readAll());
        const std::pair<const char*, QString> settings[] = {
            {"number_of_devices", QStringLiteral("1")}, {"mode", QStringLiteral("Color")},
            {"resolution", QString::number(kDpi)},      {"test-picture", QStringLiteral("\"Color pattern\"")},
            {"geometry_max", QStringLiteral("300.0")},  {"br_x", QStringLiteral("210.0")},
            {"br_y", QStringLiteral("297.0")},
        };
        for (const auto& [key, value] : settings)
            config.replace(QRegularExpression(QStringLiteral("(?m)^%1\\s.*$").arg(QLatin1String(key))),
                           QStringLiteral("%1 %2").arg(QLatin1String(key), value));
        QFile dll(QDir(folder.path()).filePath(QStringLiteral("dll.conf")));
        dll.open(QIODevice::WriteOnly);
        dll.write("test\n");
        QFile test(QDir(folder.path()).filePath(QStringLiteral("test.conf")));
        test.open(QIODevice::WriteOnly);
        test.write(config.toLatin1());
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        scannerSources::resetForTests();
    }
};

A4TestDevice& device()
{
    static A4TestDevice instance;
    return instance;
}

// The scanned bytes of an A4 colour page, as the device sends them.
ScanFrame a4Frame()
{
    ScanFrame frame;
    frame.channel = ScanFrame::Channel::Rgb;
    frame.pixelsPerLine = kA4Width;
    frame.bytesPerLine = kA4Width * 3;
    frame.bytes = QByteArray(qsizetype(frame.bytesPerLine) * kA4Height, Qt::Uninitialized);
    for (qsizetype i = 0; i < frame.bytes.size(); ++i)
        frame.bytes[i] = char(i * 7 + (i >> 12));
    return frame;
}

// The reference: the scanned lines copied as they are, one after the other, into a fresh
// picture of the same size from the same allocator.
QImage plainCopy(const ScanFrame& frame)
{
    const int lines = frame.lines();
    QImage copy = pictureMemory::allocate(QSize(frame.pixelsPerLine, lines), QImage::Format_RGB32);
    for (int y = 0; y < lines; ++y)
        std::memcpy(copy.scanLine(y), frame.bytes.constData() + qsizetype(y) * frame.bytesPerLine,
                    size_t(frame.bytesPerLine));
    return copy;
}

template <typename Work> double seconds(Work&& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// Each round times the copy and the conversion one after the other, so both meet the
// same load on the machine.
void BM_ScanLinesToPicture(benchmark::State& state)
{
    const std::vector<ScanFrame> frames{a4Frame()};
    double copyTotal = 0;
    double convertTotal = 0;
    for (auto _ : state) {
        copyTotal += seconds([&] { benchmark::DoNotOptimize(plainCopy(frames[0]).constBits()); });
        convertTotal += seconds([&] { benchmark::DoNotOptimize(scanLines::toPicture(frames).constBits()); });
    }
    state.counters["x_copy"] = convertTotal / copyTotal;
    state.counters["copy_ms"] = copyTotal * 1000 / double(state.iterations());
    state.counters["convert_ms"] = convertTotal * 1000 / double(state.iterations());
}
BENCHMARK(BM_ScanLinesToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole acquisition: open, read with the progress window up, picture made.
void BM_ScanA4From300DpiTestDevice(benchmark::State& state)
{
    device();
    int progressSteps = 0;
    for (auto _ : state) {
        Scanner scanner;
        QObject::connect(&scanner, &Scanner::progressed, [&] { ++progressSteps; });
        scanner.setSourceIndex(0);
        if (!scanner.OpenSource()) {
            state.SkipWithError("the SANE test device did not open");
            return;
        }
        scanner.Acquire();
        if (scanner.Picture().size() != QSize(kA4Width, kA4Height)) {
            const QSize size = scanner.Picture().size();
            static std::string why;
            why = "unexpected picture size " + std::to_string(size.width()) + " x " + std::to_string(size.height());
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["progress_steps"] = double(progressSteps) / double(state.iterations());
}
BENCHMARK(BM_ScanA4From300DpiTestDevice)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
