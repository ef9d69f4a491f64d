// Copying the 24-megapixel photo in the real main window (C), while another program
// (xclip) takes it, on an X display: the time from C until the other program is told what
// the clipboard offers, until a whole PNG has arrived in it, and how many of the clicks on
// a tool in the second after C the window lost (0 is the goal). The times are also given
// as ratios to a plain copy of the photo in the same run ("x_copy"). Needs the window
// system's clipboard, so it runs only on X, e.g. (one line)
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb
//   ./lumeno_bench --benchmark_filter=ClipboardBetweenPrograms
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/tools/CropTool.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/system/InstallFolder.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Lets the window's events run until `done` or `ms` have passed (the window's own 100 ms
// timers wake the loop at least that often).
void runEventsUntil(const std::function<bool()>& done, int ms)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
    while (!done() && Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The main window with the photo on the canvas, shown, its tools ready.
MainWindow& window()
{
    static QTemporaryDir install;
    static MainWindow* made = [] {
        QFile::copy(QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini"), install.filePath("Language.ini"));
        QFile settings(install.filePath(QStringLiteral("Lumeno.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Welcome]\r\nShow=0\r\n");
        settings.close();
        installFolder::overrideForTests(install.path());
        MainWindow& w = MainWindow::load();
        w.tmrWelcome->stop();
        w.show();
        w.picCanvas->setPicture(benchPhoto::photo());
        ownPhotoFlags().gPhotoLoaded = true;
        runEventsUntil([&w] { return w.cmdTool3->isEnabled() && w.isVisible(); }, 60000);
        return &w;
    }();
    return *made;
}

// Another program asking for the clipboard as `type`; what it got. The window's events
// run meanwhile, as they would.
QByteArray ask(const char* type)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", type, "-o"});
    if (xclip.waitForStarted(30000))
        loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished(10000);
    }
    return xclip.readAllStandardOutput();
}

void report(benchmark::State& state, double seconds)
{
    state.SetIterationTime(seconds);
    state.counters["ms"] = seconds * 1000;
    state.counters["x_copy"] = seconds / benchPhoto::freshCopySeconds();
}

void BM_ClipboardBetweenProgramsOfferedAfterCopy(benchmark::State& state)
{
    if (!onX()) {
        state.SkipWithError("needs an X display (QT_QPA_PLATFORM=xcb)");
        return;
    }
    MainWindow& w = window();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        w.clipboardAndHistory().CopyPhoto();
        while (!ask("TARGETS").contains("image/") && secondsSince(start) < 120) {}
        report(state, secondsSince(start));
    }
}

void BM_ClipboardBetweenProgramsPngArrivedAfterCopy(benchmark::State& state)
{
    if (!onX()) {
        state.SkipWithError("needs an X display (QT_QPA_PLATFORM=xcb)");
        return;
    }
    MainWindow& w = window();
    QByteArray png;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        w.clipboardAndHistory().CopyPhoto();
        png = ask("image/png");
        report(state, secondsSince(start));
    }
    state.counters["MB"] = double(png.size()) / (1024 * 1024);
    state.counters["whole"] = QImage::fromData(png).size() == benchPhoto::photo().size() ? 1 : 0;
}

// Twenty clicks on the crop tool, 50 ms apart from the moment of C on, posted as the window
// system delivers them, while another program pastes the BMP. A click counts as lost
// when the tool did not start; each that did is ended again before the next.
void BM_ClipboardBetweenProgramsClicksLostAfterCopy(benchmark::State& state)
{
    if (!onX()) {
        state.SkipWithError("needs an X display (QT_QPA_PLATFORM=xcb)");
        return;
    }
    MainWindow& w = window();
    constexpr int kClicks = 20;
    int lost = 0;
    for (auto _ : state) {
        lost = 0;
        int posted = 0;
        int checked = 0;
        QTimer clicks;
        clicks.setInterval(50);
        QObject::connect(&clicks, &QTimer::timeout, [&] {
            // The click before had its 50 ms to start the tool.
            if (checked < posted) {
                ++checked;
                if (toolFlags().gCropMode)
                    w.crop().cmdpnlCropExit_Click();
                else
                    ++lost;
            }
            if (posted == kClicks) {
                clicks.stop();
                return;
            }
            const QPointF centre(w.cmdTool3->width() / 2.0, w.cmdTool3->height() / 2.0);
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(w.cmdTool3,
                                            new QMouseEvent(type, centre, w.cmdTool3->mapToGlobal(centre), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                            Qt::NoModifier));
            ++posted;
        });
        QProcess paster;
        const Clock::time_point start = Clock::now();
        clicks.start();
        w.clipboardAndHistory().CopyPhoto();
        paster.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/bmp", "-o"});
        runEventsUntil([&] { return checked == kClicks && paster.state() == QProcess::NotRunning; }, 240000);
        report(state, secondsSince(start));
    }
    state.counters["clicks"] = kClicks;
    state.counters["lost"] = lost;
}

} // namespace

BENCHMARK(BM_ClipboardBetweenProgramsOfferedAfterCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ClipboardBetweenProgramsPngArrivedAfterCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ClipboardBetweenProgramsClicksLostAfterCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
