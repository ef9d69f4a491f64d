// From the child's click to the painted frame, on a 24-megapixel JPEG in the real main window
// (advanced mode, built by the start-up road as the program builds it): the click or key is
// posted to the window and the time runs until the canvas has painted the changed photo.
// Each figure is given as a ratio to djpeg decoding the same file in the same run
// ("x_djpeg") and, where there is one, to the engine doing the same work alone
// ("x_engine"). The launch figure starts the real program with the photo on its command
// line and stops when it reports the first painted photo ("preview_x_djpeg" for a quick
// reduced picture, "x_djpeg" for the sharp photo).
#include "app/basMain.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/system/InstallFolder.h"
#include "canvas/PhotoFlags.h"
#include "shell/MainForm.h"

#include "BenchPhoto.h"
#include "PaintProbe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace {

using Clock = PaintProbe::Clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The photo as a JPEG file (quality 90) in a folder of its own, with the program's
// install folder beside it: the shipped language file and settings without the welcome
// window.
struct Setting {
    QTemporaryDir folder;
    QString photoPath;

    Setting()
    {
        photoPath = folder.filePath(QStringLiteral("photo.jpg"));
        benchPhoto::grainyPhoto().save(photoPath, "JPG", 90);
        const QString install = folder.filePath(QStringLiteral("install"));
        QDir().mkpath(install);
        QFile::copy(QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini"), install + QStringLiteral("/Language.ini"));
        QFile settings(install + QStringLiteral("/Lumeno.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Welcome]\r\nShow=0\r\n");
        installFolder::overrideForTests(install);
    }
};

const Setting& setting()
{
    static const Setting made;
    return made;
}

// djpeg decoding the photo to nothing, as a whole process; the median of seven runs.
double djpegSeconds()
{
    static const double seconds = benchPhoto::djpegSeconds(setting().photoPath);
    return seconds;
}

// The engine alone doing the click's work on the photo, from picture in to picture out.
double engineSeconds(const std::function<bool(EffectEngine&)>& operation)
{
    PixTwixEngine engine;
    return benchPhoto::medianSeconds([&] {
        engine.setPicture(benchPhoto::photo());
        benchmark::DoNotOptimize(operation(engine));
        QImage result = engine.Picture();
        benchmark::DoNotOptimize(result.constBits());
    });
}

double engineInvertSeconds()
{
    static const double seconds = engineSeconds([](EffectEngine& e) { return e.Invert(true, true, true, false); });
    return seconds;
}

double engineTurnSeconds()
{
    static const double seconds = engineSeconds([](EffectEngine& e) { return e.Rotate90(); });
    return seconds;
}

void settle(int ms = 60)
{
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The main window as the command line "lumeno photo.jpg" builds it, with the photo shown.
MainWindow& window()
{
    static MainWindow* made = [] {
        setting();
        basMain::Main(setting().photoPath);
        MainWindow* w = MainWindow::loaded();
        for (int i = 0; i < 400 && !photoFlags().gPhotoLoaded; ++i)
            settle(10);
        settle(200);
        return w;
    }();
    return *made;
}

void click(QWidget& widget, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QCoreApplication::postEvent(
            &widget,
            new QMouseEvent(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier));
    }
}

// As the keyboard sends it: to the control with the focus, or to the window.
void key(QWidget& window, Qt::Key which)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == &window ? focus : &window;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, which, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, which, Qt::NoModifier));
}

int buttonIndex(const asxToolbar& bar, const char* key)
{
    for (int i = 1; i <= bar.ButtonCount(); ++i)
        if (bar.ButtonKey(i) == QLatin1String(key))
            return i;
    return 0;
}

// Opens a floating bar with its tool button (not timed: it builds the bar's previews).
void openBar(QWidget& toolButton, asxToolbar& bar)
{
    for (int tries = 0; tries < 2 && bar.isHidden(); ++tries) {
        click(toolButton, QPoint(toolButton.width() / 2, toolButton.height() / 2));
        settle();
    }
}

void clickBarButton(asxToolbar& bar, const char* key) { click(bar, bar.buttonRect(buttonIndex(bar, key)).center()); }

void report(benchmark::State& state, double totalSeconds, double engineSeconds)
{
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["djpeg_ms"] = djpegSeconds() * 1000;
    state.counters["x_djpeg"] = each / djpegSeconds();
    if (engineSeconds > 0) {
        state.counters["engine_ms"] = engineSeconds * 1000;
        state.counters["x_engine"] = each / engineSeconds;
    }
}

// Times `act` (which posts the input) until the changed frame is painted; `before` runs
// first, untimed.
void clickToScreen(benchmark::State& state, const std::function<void(MainWindow&)>& before,
                   const std::function<void(MainWindow&)>& act, double engineSeconds)
{
    djpegSeconds();
    MainWindow& w = window();
    PaintProbe probe(*w.picCanvas->view());
    double total = 0;
    for (auto _ : state) {
        if (before)
            before(w);
        // A child looks at the picture a moment before the next click; work the program
        // leaves to the background meanwhile is done by then.
        settle(400);
        probe.arm();
        const auto start = Clock::now();
        act(w);
        if (!probe.waitForFrame()) {
            state.SkipWithError("the changed photo was never painted");
            return;
        }
        total += secondsSince(start);
    }
    report(state, total, engineSeconds);
}

void openColourModes(MainWindow& w) { openBar(*w.cmdTool8, *w.FT3); }
void invertFromBar(MainWindow& w) { clickBarButton(*w.FT3, "keyInvert"); }

// An invert, untimed, with its frame painted.
void invertShown(MainWindow& w)
{
    openColourModes(w);
    PaintProbe probe(*w.picCanvas->view());
    probe.arm();
    invertFromBar(w);
    probe.waitForFrame();
}

void BM_InvertClickToScreen(benchmark::State& state)
{
    clickToScreen(state, openColourModes, invertFromBar, engineInvertSeconds());
}
BENCHMARK(BM_InvertClickToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_UndoKeyToScreen(benchmark::State& state)
{
    clickToScreen(
        state, invertShown, [](MainWindow& w) { key(w, Qt::Key_Z); }, 0);
}
BENCHMARK(BM_UndoKeyToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_RedoKeyToScreen(benchmark::State& state)
{
    clickToScreen(
        state,
        [](MainWindow& w) {
            invertShown(w);
            PaintProbe probe(*w.picCanvas->view());
            probe.arm();
            key(w, Qt::Key_Z);
            probe.waitForFrame();
        },
        [](MainWindow& w) { key(w, Qt::Key_Y); }, 0);
}
BENCHMARK(BM_RedoKeyToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TurnClickToScreen(benchmark::State& state)
{
    clickToScreen(
        state, [](MainWindow& w) { openBar(*w.cmdTool5, *w.FT2); },
        [](MainWindow& w) { clickBarButton(*w.FT2, "keyRotate1"); }, engineTurnSeconds());
}
BENCHMARK(BM_TurnClickToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The longest effect at its toolbar values, Oil Painting, from its button on the special
// effects' bar; the photo is brought back by an undo (untimed) before each click.
double engineOilPaintSeconds()
{
    static const double seconds = engineSeconds([](EffectEngine& e) { return e.OilPaint(6, false); });
    return seconds;
}

void BM_OilPaintClickToScreen(benchmark::State& state)
{
    clickToScreen(
        state,
        [](MainWindow& w) {
            if (w.picCanvas->history().undoCount() > 0) {
                PaintProbe probe(*w.picCanvas->view());
                probe.arm();
                key(w, Qt::Key_Z);
                probe.waitForFrame();
            }
            openBar(*w.cmdTool10, *w.FT4);
        },
        [](MainWindow& w) { clickBarButton(*w.FT4, "keySFX5"); }, engineOilPaintSeconds());
}
BENCHMARK(BM_OilPaintClickToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The end of the open road: the chosen file handed to the window's load, until it shows.
void BM_OpenPhotoToScreen(benchmark::State& state)
{
    clickToScreen(
        state, nullptr,
        [](MainWindow& w) {
            w.holders.txtSimplePath = setting().photoPath;
            w.photo().tmrLoadPhoto_Timer();
        },
        0);
}
BENCHMARK(BM_OpenPhotoToScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The real program started with the photo on its command line, until its canvas reports
// the painted photo: first whatever picture of the photo comes first, then the sharp one.
void BM_LaunchToPhoto(benchmark::State& state)
{
    djpegSeconds();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/lumeno");
    double firstTotal = 0;
    double sharpTotal = 0;
    for (auto _ : state) {
        QProcess lumeno;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUMENO_REPORT_PHOTO_PAINT"), QStringLiteral("1"));
        lumeno.setProcessEnvironment(environment);
        const auto start = Clock::now();
        lumeno.start(program, {setting().photoPath});
        double first = 0;
        double sharp = 0;
        while (sharp == 0 && lumeno.waitForReadyRead(20000)) {
            while (lumeno.canReadLine()) {
                const QByteArray line = lumeno.readLine().trimmed();
                if (!line.startsWith("photo painted"))
                    continue;
                if (first == 0)
                    first = secondsSince(start);
                if (line.endsWith("sharp"))
                    sharp = secondsSince(start);
            }
        }
        lumeno.kill();
        lumeno.waitForFinished();
        if (sharp == 0) {
            state.SkipWithError("the program never reported its painted photo");
            return;
        }
        firstTotal += first;
        sharpTotal += sharp;
    }
    const double runs = static_cast<double>(state.iterations());
    report(state, sharpTotal, 0);
    state.counters["preview_ms"] = firstTotal / runs * 1000;
    state.counters["preview_x_djpeg"] = firstTotal / runs / djpegSeconds();
}
BENCHMARK(BM_LaunchToPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
