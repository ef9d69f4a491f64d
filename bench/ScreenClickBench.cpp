// From the child's click or key to the screen, measured from outside: the real program on
// a desktop of its own (Xvfb and openbox, 1024x768), a 24-megapixel JPEG, the input sent
// through the X server by the robot (XTest, taken by the server before the clock starts)
// and the clock stopped when the root window's pixels show the result. Each figure is a
// ratio to djpeg decoding the same file in the same run ("x_djpeg"). The launch starts the
// program with the photo on its command line and stops when the photo shows
// ("preview_x_djpeg" for whatever picture of it shows first, "x_djpeg" once the program
// has painted the photo itself and the screen shows it).
//
// bench/ClickToScreenBench.cpp measures the same roads inside the process; the two sets of
// figures side by side show what the window system adds.
#include "robot/driver/RobotPhotos.h"
#include "robot/driver/RobotSession.h"

#include "BenchPhoto.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Quarters = RobotSession::Quarters;

constexpr QSize kScreen{1024, 768};
constexpr QSize kPhoto{6000, 4000};

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

QString builtProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/lumeno"); }

// The 24-megapixel photo (the robot's colours with a camera's grain), written once, in a
// folder of its own.
const QString& cameraPhoto()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("camera.jpg"));
        if (!robotPhotos::writeJpeg(file, kPhoto))
            throw RoadStopped("cannot write " + file.toStdString());
        return file;
    }();
    return path;
}

// A session whose failures end the benchmark with the reason instead of a test failure.
class ScreenSession : public RobotSession {
public:
    ScreenSession() : RobotSession(builtProgram())
    {
        QString whyNot;
        if (!prepare(&whyNot))
            throw RoadStopped(whyNot.toStdString());
        // The own Open dialog lists the photo's folder.
        settings(QStringLiteral("[Welcome]\r\nShow=0\r\n[MyDocs]\r\nValue=0\r\n[Working Directory]\r\nPath=%1\r\n")
                     .arg(QFileInfo(cameraPhoto()).absolutePath())
                     .toUtf8());
    }

    // What a step that could not go on saw.
    QString lastFailure;

protected:
    void stepFailed(const QString& why) override { lastFailure = why + QLatin1Char('\n') + describeScreen(); }
};

ScreenSession* g_mainSession = nullptr;

// The photo fitted into the canvas keeping its proportions, centred, as the canvas shows it.
QRect fitted(QSize photo, const QRect& canvas)
{
    const double scale = std::min(double(canvas.width()) / photo.width(), double(canvas.height()) / photo.height());
    const QSize size(int(photo.width() * scale), int(photo.height() * scale));
    return QRect(canvas.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

// Polls the screen until it shows the quarters' colours in `picture`; the seconds from
// `start`, or a negative number when they do not come within a minute.
double secondsUntilShown(RobotSession& session, Clock::time_point start, const QRect& picture, const Quarters& colours)
{
    const auto limit = start + std::chrono::seconds(60);
    while (Clock::now() < limit) {
        // Read as quickly as the screen can be read: four small squares.
        if (RobotSession::alike(session.quartersShown(picture, 2), colours))
            return secondsSince(start);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return -1;
}

// The main window with the photo, started once for the click and key figures.
ScreenSession& mainSession()
{
    static const std::unique_ptr<ScreenSession> session = [] {
        auto made = std::make_unique<ScreenSession>();
        g_mainSession = made.get();
        made->startMainWindow(kScreen, {cameraPhoto()});
        made->waitForColours(QStringLiteral("its colours"), RobotSession::photoColours());
        return made;
    }();
    return *session;
}

double djpegSeconds()
{
    static const double seconds = benchPhoto::djpegSeconds(cameraPhoto());
    return seconds;
}

void report(benchmark::State& state, double totalSeconds)
{
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms"] = each * 1000;
    state.counters["djpeg_ms"] = djpegSeconds() * 1000;
    state.counters["x_djpeg"] = each / djpegSeconds();
}

// One figure: `before` (untimed) readies the program, `act` sends the input up to the
// event that sets the work off, whose moment it returns; the clock stops when the
// picture shows the colours `expected` gives.
struct Road {
    std::function<void(ScreenSession&)> before;
    std::function<Clock::time_point(ScreenSession&)> act;
    std::function<QRect(ScreenSession&)> picture;
    std::function<Quarters(ScreenSession&)> expected;
};

void measure(benchmark::State& state, const Road& road)
{
    try {
        ScreenSession& session = mainSession();
        djpegSeconds();
        double total = 0;
        for (auto _ : state) {
            if (road.before)
                road.before(session);
            // As a child looks at the picture a moment before the next click: work the
            // program leaves for later is done by then.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            const QRect picture = road.picture(session);
            const Quarters colours = road.expected(session);
            const Clock::time_point start = road.act(session);
            const double seconds = secondsUntilShown(session, start, picture, colours);
            if (seconds < 0) {
                state.SkipWithError("the screen never showed the result");
                return;
            }
            total += seconds;
        }
        report(state, total);
    } catch (const RoadStopped& stopped) {
        const std::string seen = g_mainSession ? g_mainSession->lastFailure.toStdString() : std::string();
        state.SkipWithError((std::string(stopped.what()) + "\n" + seen).c_str());
    }
}

// The click's release, the event the program acts on, sent with the clock started.
Clock::time_point clickTimed(ScreenSession& session, const QString& name, const QString& window = QString())
{
    session.pointAt(name, window);
    session.robot().pressButton();
    const Clock::time_point start = Clock::now();
    session.robot().releaseButton();
    return start;
}

// The key's release: the program's shortcuts act on it.
Clock::time_point keyTimed(ScreenSession& session, const QString& key)
{
    session.robot().keyDown(key);
    const Clock::time_point start = Clock::now();
    session.robot().keyUp(key);
    return start;
}

QRect currentPicture(ScreenSession& session) { return session.waitForPicture(); }

bool showsInverted(ScreenSession& session)
{
    return RobotSession::alike(session.quartersShown(session.waitForPicture()), RobotSession::photoColours(true));
}

// Opens a floating bar with its tool button. A click on one of its buttons closes the
// bar; the layout report may follow a moment after the screen, so the bar is first seen
// closed.
void openBar(ScreenSession& session, const QString& tool, const QString& bar, const QString& button)
{
    session.waitUntil(bar + QStringLiteral(" is closed"), [&] {
        const auto place = session.layout().place(bar);
        return !place || !place->visible || place->shown.isEmpty();
    });
    session.click(tool);
    session.waitForPlace(button);
}

void openColourModes(ScreenSession& session)
{
    openBar(session, QStringLiteral("cmdTool8"), QStringLiteral("FT3"), QStringLiteral("FT3/keyInvert"));
}

// Brings the photo to `inverted` (untimed), through the bar like a child.
void invertedAs(ScreenSession& session, bool inverted)
{
    if (showsInverted(session) == inverted)
        return;
    openColourModes(session);
    session.click(QStringLiteral("FT3/keyInvert"));
    session.waitForColours(QStringLiteral("inverted or back"), RobotSession::photoColours(inverted));
}

Quarters oppositeOfShown(ScreenSession& session) { return RobotSession::photoColours(!showsInverted(session)); }

void BM_ScreenInvertFromBar(benchmark::State& state)
{
    measure(state,
            {.before = openColourModes,
             .act = [](ScreenSession& s) { return clickTimed(s, QStringLiteral("FT3/keyInvert")); },
             .picture = currentPicture,
             .expected = oppositeOfShown});
}
BENCHMARK(BM_ScreenInvertFromBar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ScreenUndoKey(benchmark::State& state)
{
    measure(state,
            {.before = [](ScreenSession& s) { invertedAs(s, true); },
             .act = [](ScreenSession& s) { return keyTimed(s, QStringLiteral("z")); },
             .picture = currentPicture,
             .expected = [](ScreenSession&) { return RobotSession::photoColours(false); }});
}
BENCHMARK(BM_ScreenUndoKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ScreenRedoKey(benchmark::State& state)
{
    measure(state,
            {.before =
                 [](ScreenSession& s) {
                     invertedAs(s, true);
                     s.press(QStringLiteral("Z"));
                     s.waitForColours(QStringLiteral("back after Z"), RobotSession::photoColours(false));
                 },
             .act = [](ScreenSession& s) { return keyTimed(s, QStringLiteral("y")); },
             .picture = currentPicture,
             .expected = [](ScreenSession&) { return RobotSession::photoColours(true); }});
}
BENCHMARK(BM_ScreenRedoKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A quarter turn clockwise: the photo stands upright, fitted again, each quarter's colour
// one place on clockwise. Eight turns: the photo is back as it was for the next figures.
void BM_ScreenQuarterTurn(benchmark::State& state)
{
    measure(state,
            {.before =
                 [](ScreenSession& s) {
                     openBar(s, QStringLiteral("cmdTool5"), QStringLiteral("FT2"), QStringLiteral("FT2/keyRotate3"));
                 },
             .act = [](ScreenSession& s) { return clickTimed(s, QStringLiteral("FT2/keyRotate3")); },
             .picture =
                 [](ScreenSession& s) {
                     const QRect now = s.waitForPicture();
                     return fitted(QSize(now.height(), now.width()), s.waitForPlace(QStringLiteral("picCanvas")).shown);
                 },
             .expected =
                 [](ScreenSession& s) {
                     const Quarters now = s.quartersShown(s.waitForPicture());
                     // Top left, top right, bottom left, bottom right after the turn.
                     return Quarters{now[2], now[0], now[3], now[1]};
                 }});
}
BENCHMARK(BM_ScreenQuarterTurn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

// The own Open dialog's Open button over a changed photo: the question answered and the
// photo chosen in the list beforehand, the click on Open timed until the photo shows.
void BM_ScreenOpenFromOwnDialog(benchmark::State& state)
{
    measure(
        state,
        {.before =
             [](ScreenSession& s) {
                 // Inverted: the photo opened shows otherwise.
                 invertedAs(s, true);
                 s.click(QStringLiteral("cmdOpen"));
                 s.expectWindow(QStringLiteral("Save"));
                 s.click(QStringLiteral("cmdNo"), QStringLiteral("frmSave2"));
                 s.click(QStringLiteral("File1/camera.jpg"), QStringLiteral("frmSimpleOpen2"));
                 s.waitForPlace(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleOpen2"));
             },
         .act = [](ScreenSession& s) { return clickTimed(s, QStringLiteral("cmdOK"), QStringLiteral("frmSimpleOpen2")); },
         .picture = currentPicture,
         .expected = [](ScreenSession&) { return RobotSession::photoColours(false); }});
}
BENCHMARK(BM_ScreenOpenFromOwnDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The program started with the photo on its command line, on a fresh desktop each time,
// until the screen shows the photo: whatever picture of it comes first, and the photo
// itself (painted, by the program's own report, and on the screen).
void BM_ScreenLaunchToPhoto(benchmark::State& state)
{
    try {
        // Where the photo shows: learnt from a first, untimed start on the same screen.
        const QRect picture = [] {
            ScreenSession first;
            first.startMainWindow(kScreen, {cameraPhoto()});
            return first.waitForPicture();
        }();
        djpegSeconds();
        double firstTotal = 0;
        double sharpTotal = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ScreenSession session;
            session.startDesktop(kScreen);
            state.ResumeTiming();
            const Clock::time_point start = Clock::now();
            session.startProgram({cameraPhoto()});
            const double first = secondsUntilShown(session, start, picture, RobotSession::photoColours());
            session.expectOutputLine(QStringLiteral("photo painted sharp"));
            const double sharp = secondsUntilShown(session, start, picture, RobotSession::photoColours());
            if (first < 0 || sharp < 0) {
                state.SkipWithError("the photo never showed");
                return;
            }
            firstTotal += first;
            sharpTotal += sharp;
        }
        const double runs = static_cast<double>(state.iterations());
        report(state, sharpTotal);
        state.counters["preview_ms"] = firstTotal / runs * 1000;
        state.counters["preview_x_djpeg"] = firstTotal / runs / djpegSeconds();
    } catch (const RoadStopped& stopped) {
        state.SkipWithError(stopped.what());
    }
}
BENCHMARK(BM_ScreenLaunchToPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
