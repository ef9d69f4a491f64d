// The launch beside its floors, in one run on a private desktop (Xvfb at 1280x1024 with
// openbox): the real program started with a 24-megapixel JPEG on its command line, a bare
// Qt window painted one colour (reference/BareWindow.cpp), and djpeg decoding the same
// file, taken in turn, several times each (LUMENO_BENCH_LAUNCH_RUNS, 9 unless set); every
// figure is the median of its runs, in ms from the moment the process is started:
//   probe_ms           until the photo's pixels are on the screen (the middle of the screen,
//                      read from the X server every millisecond);
//   preview_ms         until the program reports its canvas painted with the quick reduced
//                      picture; sharp_ms with the photo itself;
//   bare_ms            until the bare window's colour is on the screen; djpeg_ms;
//   probe_x_bare, probe_over_bare_ms, probe_x_djpeg, preview_x_djpeg, sharp_x_djpeg
//                      the program's figures against those floors;
//   load               the machine's load average over a minute, as the run began.
// LUMENO_BENCH_BEFORE_DIR names another build folder whose program takes its turn too (an
// older build, for a before-and-after figure in the same run): its figures are before_*.
// Where the start's time goes, from the program's own trace (LUMENO_REPORT_START), is
// written to standard error: each mark's median time after the start, and the step from
// the mark before.
#include "BenchPhoto.h"

#include "robot/driver/PrivateDesktop.h"
#include "robot/driver/XConnection.h"
#include "support/ProgramTrace.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSize kScreen(1280, 1024);
constexpr int kLimitMs = 60000;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A row of pixels across the middle of the screen: what the probe looks at.
constexpr int kProbeWidth = 5;
using ProbeRow = std::array<unsigned long, kProbeWidth>;

bool bareColour(const ProbeRow& row)
{
    return std::all_of(row.begin(), row.end(), [](unsigned long pixel) { return (pixel & 0xffffff) == 0xff00ff; });
}

// The photo's middle: red and green near half (its ramps), and grain from one pixel to the
// next, which no plain face of a window has.
bool photoPixels(const ProbeRow& row)
{
    const auto middling = [](unsigned long channel) { return channel >= 64 && channel <= 192; };
    const unsigned long centre = row[kProbeWidth / 2];
    const bool varied = std::any_of(row.begin(), row.end(), [&](unsigned long pixel) { return pixel != centre; });
    return varied && middling((centre >> 16) & 0xff) && middling((centre >> 8) & 0xff);
}

// Reads the row every millisecond on a thread of its own, until it shows what is looked for.
class ScreenProbe {
public:
    ScreenProbe(const QString& display, std::function<bool(const ProbeRow&)> looked) : m_looked(std::move(looked))
    {
        m_thread = std::thread([this, display] { watch(display); });
    }
    ~ScreenProbe()
    {
        m_stop = true;
        m_thread.join();
    }
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    std::optional<Clock::time_point> seenAt() const
    {
        if (!m_seen)
            return std::nullopt;
        return m_at;
    }

private:
    void watch(const QString& display)
    {
        XConnection connection(display);
        if (!connection)
            return;
        Display* x = connection.get();
        const Window root = DefaultRootWindow(x);
        const int left = kScreen.width() / 2 - kProbeWidth / 2;
        const int top = kScreen.height() / 2;
        while (!m_stop) {
            if (XImage* image = XGetImage(x, root, left, top, kProbeWidth, 1, AllPlanes, ZPixmap)) {
                ProbeRow row{};
                for (int i = 0; i < kProbeWidth; ++i)
                    row[std::size_t(i)] = XGetPixel(image, i, 0);
                XDestroyImage(image);
                if (m_looked(row)) {
                    m_at = Clock::now();
                    m_seen = true;
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::function<bool(const ProbeRow&)> m_looked;
    Clock::time_point m_at;
    std::atomic<bool> m_seen = false;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// Whether the middle of the screen shows neither floor's picture (the last window gone).
bool screenClear(const QString& display)
{
    const QDeadlineTimer limit(kLimitMs);
    while (!limit.hasExpired()) {
        bool clear = false;
        {
            XConnection connection(display);
            Display* x = connection.get();
            if (XImage* image = x ? XGetImage(x, DefaultRootWindow(x), kScreen.width() / 2 - kProbeWidth / 2,
                                              kScreen.height() / 2, kProbeWidth, 1, AllPlanes, ZPixmap)
                                  : nullptr) {
                ProbeRow row{};
                for (int i = 0; i < kProbeWidth; ++i)
                    row[std::size_t(i)] = XGetPixel(image, i, 0);
                XDestroyImage(image);
                clear = !bareColour(row) && !photoPixels(row);
            }
        }
        if (clear)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// One start of a program, in ms from the moment it was started.
struct Launch {
    double probe = 0;
    double first = 0; // its first "painted" line
    double last = 0;  // the line that ends the wait
    QMap<QString, double> marks;
};

struct Program {
    QString path;
    QStringList arguments;
    QProcessEnvironment environment;
    std::function<bool(const ProbeRow&)> looked;
    QByteArray paintedPrefix; // the lines that report a painted picture
    QByteArray lastLine;      // the one that ends the wait
};

qint64 monotonicMicros(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
}

std::optional<Launch> launch(const PrivateDesktop& desktop, const Program& program)
{
    if (!screenClear(desktop.display()))
        return std::nullopt;
    ScreenProbe probe(desktop.display(), program.looked);
    QProcess process;
    process.setProcessEnvironment(program.environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Launch result;
    const auto start = Clock::now();
    process.start(program.path, program.arguments);
    const QDeadlineTimer limit(kLimitMs);
    bool ended = false;
    while (!(ended && probe.seenAt()) && !limit.hasExpired() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(2);
        while (process.canReadLine()) {
            const QByteArray line = process.readLine().trimmed();
            const double at = msBetween(start, Clock::now());
            if (line.startsWith("start ")) {
                // "start <clock> <what>": the clock is the one this process reads as steady.
                const int blank = line.indexOf(' ', 6);
                const double markMs = double(line.mid(6, blank - 6).toLongLong() - monotonicMicros(start)) / 1000;
                result.marks.insert(QString::fromUtf8(line.mid(blank + 1)), markMs);
            } else if (line.startsWith(program.paintedPrefix)) {
                if (result.first == 0)
                    result.first = at;
                result.marks.insert(QString::fromUtf8(line) + QStringLiteral(" (heard)"), at);
                if (line == program.lastLine) {
                    result.last = at;
                    ended = true;
                }
            }
        }
    }
    const std::optional<Clock::time_point> seen = probe.seenAt();
    process.kill();
    process.waitForFinished(kLimitMs);
    if (!ended || !seen)
        return std::nullopt;
    result.probe = msBetween(start, *seen);
    result.marks.insert(QStringLiteral("photo pixels on the screen (probe)"), result.probe);
    return result;
}

double djpegMs(const QString& photo)
{
    QProcess djpeg;
    djpeg.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    djpeg.start(QStringLiteral("djpeg"), {photo});
    djpeg.waitForFinished(kLimitMs);
    return msBetween(start, Clock::now());
}

double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readLine().split(' ').value(0).toDouble() : 0;
}

// The program's runs: their figures, and each mark's times.
struct Runs {
    std::vector<double> probe, first, sharp;
    QMap<QString, std::vector<double>> marks;

    void add(const Launch& run)
    {
        probe.push_back(run.probe);
        first.push_back(run.first);
        sharp.push_back(run.last);
        for (auto it = run.marks.cbegin(); it != run.marks.cend(); ++it)
            marks[it.key()].push_back(it.value());
    }
};

// Each mark's median, in the order they come, with the step from the one before.
void writeBreakdown(const char* title, const Runs& runs)
{
    std::vector<std::pair<double, QString>> order;
    for (auto it = runs.marks.cbegin(); it != runs.marks.cend(); ++it)
        order.emplace_back(median(it.value()), it.key());
    std::sort(order.begin(), order.end());
    std::fprintf(stderr, "%s: where the start's time goes (median ms after the start, step from the mark before)\n", title);
    double before = 0;
    for (const auto& [at, what] : order) {
        std::fprintf(stderr, "  %8.1f  %+7.1f  %s\n", at, at - before, qPrintable(what));
        before = at;
    }
}

Program lumenoFrom(const QString& buildFolder, const QString& folder, const QString& photo,
                   const QProcessEnvironment& desktop, QString* whyNot)
{
    const QString install = folder + QStringLiteral("/install");
    if (!makeInstallation(install, buildFolder, "[Welcome]\r\nShow=0\r\n[Display Message]\r\nValue=0\r\n", whyNot))
        return {};
    QProcessEnvironment environment = desktop;
    const QString home = folder + QStringLiteral("/home");
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("LUMENO_REPORT_PHOTO_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LUMENO_REPORT_START"), QStringLiteral("1"));
    return {install + QStringLiteral("/lumeno"), {photo}, environment, photoPixels, "photo painted", "photo painted sharp"};
}

void BM_LaunchBesideBareWindow(benchmark::State& state)
{
    const int runs = qEnvironmentVariableIsEmpty("LUMENO_BENCH_LAUNCH_RUNS")
        ? 9
        : std::max(1, qEnvironmentVariableIntValue("LUMENO_BENCH_LAUNCH_RUNS"));
    for (auto _ : state) {
        const double load = loadAverage();
        QTemporaryDir folder;
        PrivateDesktop desktop;
        QString whyNot;
        if (!desktop.start(kScreen, kLimitMs, &whyNot)) {
            state.SkipWithError(qPrintable(whyNot));
            return;
        }
        const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
        benchPhoto::grainyPhoto().save(photo, "JPG", 90);

        const QProcessEnvironment environment = desktop.environment();
        const Program bare{QCoreApplication::applicationDirPath() + QStringLiteral("/lumeno_bare_window"),
                           {},
                           environment,
                           bareColour,
                           "window painted",
                           "window painted"};
        std::vector<std::pair<Program, Runs>> lumenos;
        lumenos.emplace_back(lumenoFrom(QCoreApplication::applicationDirPath(), folder.filePath(QStringLiteral("now")),
                                        photo, environment, &whyNot),
                             Runs{});
        if (!qEnvironmentVariableIsEmpty("LUMENO_BENCH_BEFORE_DIR"))
            lumenos.emplace_back(lumenoFrom(qEnvironmentVariable("LUMENO_BENCH_BEFORE_DIR"),
                                            folder.filePath(QStringLiteral("before")), photo, environment, &whyNot),
                                 Runs{});
        for (const auto& [program, unused] : lumenos)
            if (program.path.isEmpty()) {
                state.SkipWithError(qPrintable(whyNot));
                return;
            }

        // In turn, each run beginning with another of them: what the machine does meanwhile
        // falls on all alike.
        std::vector<double> bareMs, djpegRuns;
        std::vector<std::function<bool()>> turns;
        turns.push_back([&] {
            djpegRuns.push_back(djpegMs(photo));
            return true;
        });
        turns.push_back([&] {
            const std::optional<Launch> run = launch(desktop, bare);
            if (run)
                bareMs.push_back(run->probe);
            return run.has_value();
        });
        for (auto& [program, results] : lumenos)
            turns.push_back([&, &program = program, &results = results] {
                const std::optional<Launch> run = launch(desktop, program);
                if (run)
                    results.add(*run);
                return run.has_value();
            });
        for (int run = 0; run < runs; ++run)
            for (std::size_t turn = 0; turn < turns.size(); ++turn)
                if (!turns[(turn + std::size_t(run)) % turns.size()]()) {
                    state.SkipWithError("a program never showed its picture");
                    return;
                }

        const double bareFloor = median(bareMs);
        const double djpeg = median(djpegRuns);
        state.counters["load"] = load;
        state.counters["bare_ms"] = bareFloor;
        state.counters["djpeg_ms"] = djpeg;
        for (const auto& [program, results] : lumenos) {
            const std::string prefix = &results == &lumenos.front().second ? "" : "before_";
            const double probe = median(results.probe);
            state.counters[prefix + "probe_ms"] = probe;
            state.counters[prefix + "preview_ms"] = median(results.first);
            state.counters[prefix + "sharp_ms"] = median(results.sharp);
            state.counters[prefix + "probe_x_bare"] = probe / bareFloor;
            state.counters[prefix + "probe_over_bare_ms"] = probe - bareFloor;
            state.counters[prefix + "probe_x_djpeg"] = probe / djpeg;
            state.counters[prefix + "preview_x_djpeg"] = median(results.first) / djpeg;
            state.counters[prefix + "sharp_x_djpeg"] = median(results.sharp) / djpeg;
            writeBreakdown(prefix.empty() ? "now" : "before", results);
        }
    }
}
BENCHMARK(BM_LaunchBesideBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
