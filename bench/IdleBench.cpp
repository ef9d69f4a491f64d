// A 24-megapixel photo open in the real program, on Xvfb with openbox at 1024x768, and
// nobody using it, measured from outside the process once the window has settled:
//   cpu_percent         processor time over 10 s (/proc/<pid>/task/*/schedstat), in % of one
//                       core, in a second, untraced run at the same time after the photo showed;
//   wakeups_per_s       the times its threads went to sleep and were woken, in that run;
//   reference_*         the same two for a bare Qt window with two 100 ms timers that do
//                       nothing (the floor for a window that follows its state ten times
//                       a second), measured next on the same display; cpu_to_reference
//                       is the program's processor time as a ratio to it;
//   x_writes_per_s      writes to the X server per second (a run under strace, 10 s);
//   x_requests_per_s    the requests in them; round_trips_per_s those of the core protocol
//                       that are answered (the program waits for the answer);
//   screen_puts_per_s   pictures put to the screen (PutImage, MIT-SHM PutImage);
//   fs_calls_per_s      calls that name a file (open, stat, access, readlink, ...);
//   settled             1 when a whole second passed with none of these before the count
//                       began (else the count began 20 s after the photo showed).
// The label lists the requests by kind. LUMENO_BENCH_PROGRAM_DIR names another build folder
// whose program to measure (an older build, for a before-and-after figure).
#include "BenchPhoto.h"

#include "support/PrivateDisplay.h"
#include "support/ProgramTrace.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr double kSeconds = 10.0;
// A bare window has shown and settled well within this.
constexpr double kReferenceSettleSeconds = 3.0;

// What each of the process's threads has used so far: processor time in nanoseconds (the
// scheduler's own account, far finer than the 10 ms ticks of /proc/<pid>/stat) and the
// times it was put to sleep and woken again, each wake-up a cost on a laptop's battery.
struct ThreadUse {
    long long cpuNs = 0;
    long long wakeups = 0;
};

QHash<QString, ThreadUse> threadUse(qint64 pid)
{
    QHash<QString, ThreadUse> threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadUse& use = threads[task];
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            use.cpuNs = schedstat.readAll().split(' ').value(0).toLongLong();
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                use.wakeups = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return threads;
}

// What the threads alive at both readings used between them: a pool thread that ends for
// want of work in between takes its whole account with it, and would make the sum fall.
ThreadUse usedBetween(const QHash<QString, ThreadUse>& before, const QHash<QString, ThreadUse>& after)
{
    ThreadUse used;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto was = before.constFind(it.key());
        if (was == before.cend())
            continue;
        used.cpuNs += it->cpuNs - was->cpuNs;
        used.wakeups += it->wakeups - was->wakeups;
    }
    return used;
}

// The core requests that have a reply, by their major opcode.
int roundTrips(const QMap<QString, int>& kinds)
{
    static const QSet<QString> answered = [] {
        QSet<QString> set{QStringLiteral("GetSelectionOwner")};
        for (const int major : {3,  14, 15, 16, 17, 20, 21, 26, 31, 38, 39,  40,  43,  44,  47,  48,  49,  50,  52, 73,
                                83, 84, 85, 86, 87, 91, 92, 97, 98, 99, 101, 103, 106, 108, 110, 116, 117, 118, 119})
            set.insert(QString::number(major));
        return set;
    }();
    int count = 0;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        if (answered.contains(it.key()))
            count += it.value();
    return count;
}

void waitSeconds(double seconds)
{
    const double until = ProgramTrace::now() + seconds;
    while (ProgramTrace::now() < until)
        QThread::msleep(50);
}

// Starts `command` and waits until the program reports its photo painted sharp.
bool startAndWaitForPhoto(QProcess& process, const QString& command, const QStringList& arguments,
                          const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(command, arguments);
    process.waitForStarted(30000);
    bool sharp = false;
    const QDeadlineTimer shown(180000);
    while (!sharp && process.state() == QProcess::Running && !shown.hasExpired()) {
        process.waitForReadyRead(1000);
        while (process.canReadLine())
            sharp = sharp || process.readLine().trimmed() == "photo painted sharp";
    }
    return sharp;
}

void stop(QProcess& process, qint64 pid)
{
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
    }
}

void BM_IdleWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        PrivateDisplay display;
        QString whyNot;
        if (!display.start(&whyNot, QSize(1024, 768))) {
            state.SkipWithError(qPrintable(whyNot));
            return;
        }
        QProcess windowManager;
        windowManager.setProcessEnvironment(display.environment());
        windowManager.start(QStringLiteral("openbox"), {});
        windowManager.waitForStarted(10000);

        const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
        benchPhoto::photo().save(photo, "JPG", 90);
        const QString install = folder.filePath(QStringLiteral("install"));
        const QString programDir = qEnvironmentVariableIsEmpty("LUMENO_BENCH_PROGRAM_DIR")
            ? QCoreApplication::applicationDirPath()
            : qEnvironmentVariable("LUMENO_BENCH_PROGRAM_DIR");
        if (!makeInstallation(install, programDir, "[Welcome]\r\nShow=0\r\n[Display Message]\r\nValue=0\r\n", &whyNot)) {
            state.SkipWithError(qPrintable(whyNot));
            return;
        }
        const QString program = install + QStringLiteral("/lumeno");
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("LUMENO_REPORT_PHOTO_PAINT"), QStringLiteral("1"));

        // What it asks of the X server and the file system: started under strace, which sees
        // its connections made.
        const QString traceFile = folder.filePath(QStringLiteral("trace.txt"));
        ProgramTrace trace(traceFile);
        QProcess traced;
        if (!startAndWaitForPhoto(traced, QStringLiteral("strace"),
                                  ProgramTrace::straceArguments(traceFile) << program << photo, environment)) {
            stop(traced, trace.tracedPid());
            state.SkipWithError("the program never showed its photo under strace");
            return;
        }
        const double shownAt = ProgramTrace::now();
        const std::optional<double> quiet = trace.quietFor(1.0, 20000);
        const double from = quiet.value_or(ProgramTrace::now());
        waitSeconds(from + kSeconds + 0.5 - ProgramTrace::now());
        const ProgramTrace::Counts counts = trace.between(from, from + kSeconds);
        if (!counts.nothing())
            std::fprintf(stderr, "idle window: %s\n", qPrintable(counts.describe()));
        stop(traced, trace.tracedPid());

        // Its processor time, untraced, from the same moment after the photo showed.
        QProcess lumeno;
        if (!startAndWaitForPhoto(lumeno, program, {photo}, environment)) {
            stop(lumeno, 0);
            state.SkipWithError("the program never showed its photo");
            return;
        }
        waitSeconds(from - shownAt);
        const QHash<QString, ThreadUse> before = threadUse(lumeno.processId());
        waitSeconds(kSeconds);
        const ThreadUse used = usedBetween(before, threadUse(lumeno.processId()));
        stop(lumeno, 0);

        // The floor, on the same display in the same run: a bare Qt window and two timers.
        QProcess reference;
        reference.setProcessEnvironment(display.environment());
        reference.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lumeno_idle_reference"), {});
        if (!reference.waitForStarted(30000)) {
            windowManager.kill();
            state.SkipWithError("the bare reference window would not start");
            return;
        }
        waitSeconds(kReferenceSettleSeconds);
        const QHash<QString, ThreadUse> referenceBefore = threadUse(reference.processId());
        waitSeconds(kSeconds);
        const ThreadUse floor = usedBetween(referenceBefore, threadUse(reference.processId()));
        stop(reference, 0);
        windowManager.kill();
        windowManager.waitForFinished(10000);

        const double cpuPercent = double(used.cpuNs) / 1e9 / kSeconds * 100.0;
        const double floorPercent = double(floor.cpuNs) / 1e9 / kSeconds * 100.0;
        state.counters["cpu_percent"] = cpuPercent;
        state.counters["wakeups_per_s"] = double(used.wakeups) / kSeconds;
        state.counters["reference_cpu_percent"] = floorPercent;
        state.counters["reference_wakeups_per_s"] = double(floor.wakeups) / kSeconds;
        state.counters["cpu_to_reference"] = floorPercent > 0 ? cpuPercent / floorPercent : 0;
        state.counters["x_writes_per_s"] = counts.xWrites / kSeconds;
        state.counters["x_requests_per_s"] = counts.xRequests / kSeconds;
        state.counters["round_trips_per_s"] = roundTrips(counts.requestKinds) / kSeconds;
        state.counters["screen_puts_per_s"] = (counts.requestKinds.value(QStringLiteral("PutImage"))
                                               + counts.requestKinds.value(QStringLiteral("ShmPutImage")))
            / kSeconds;
        state.counters["fs_calls_per_s"] = counts.fileCalls / kSeconds;
        state.counters["settled"] = quiet ? 1 : 0;
        QStringList kinds;
        for (auto it = counts.requestKinds.cbegin(); it != counts.requestKinds.cend(); ++it)
            kinds << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
        state.SetLabel(kinds.join(QLatin1Char(' ')).toStdString());
    }
}
BENCHMARK(BM_IdleWindow)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
