// A 24-megapixel photo open in the real program, on Xvfb with openbox at 1024x768, and
// nobody using it, measured from outside the process once the window has settled:
//   cpu_percent         processor time over 10 s (/proc/<pid>/stat), in % of one core, in a
//                       second, untraced run at the same time after the photo showed;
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
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr double kSeconds = 10.0;

// User and system ticks the process has used so far.
long long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the program's name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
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
        const long long before = cpuTicks(lumeno.processId());
        waitSeconds(kSeconds);
        const long long after = cpuTicks(lumeno.processId());
        stop(lumeno, 0);
        windowManager.kill();
        windowManager.waitForFinished(10000);

        state.counters["cpu_percent"] = double(after - before) / double(::sysconf(_SC_CLK_TCK)) / kSeconds * 100.0;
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
