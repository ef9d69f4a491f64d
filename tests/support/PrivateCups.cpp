#include "support/PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kCupsd = "/usr/sbin/cupsd";
const QString kLpadmin = QStringLiteral("/usr/sbin/lpadmin");
const QString kLpstat = QStringLiteral("/usr/bin/lpstat");

// Waits up to 20 s; `ok` is true only for a normal exit with code 0. The output is stdout followed
// by stderr, and it is returned even on failure or timeout; it is empty if the program could not
// start.
QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Permissions are set after the file is closed, and the result reflects only the open and the
// permission change, not the write.
bool writeText(const QString& path, const QString& text, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text.toUtf8());
    file.close();
    return file.setPermissions(permissions);
}

constexpr QFile::Permissions kReadable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
// Execute rights for group and others let filters that run as another user enter the folders and
// run the filter script.
constexpr QFile::Permissions kRunnable = kReadable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

std::unique_ptr<PrivateCups>& theScheduler()
{
    static std::unique_ptr<PrivateCups> scheduler;
    return scheduler;
}

} // namespace

// Only a started scheduler is kept; a failed one is destroyed here, which cleans up its folder and
// process, so a later call tries again.
PrivateCups* PrivateCups::instance(QString* whyNot)
{
    std::unique_ptr<PrivateCups>& scheduler = theScheduler();
    if (!scheduler) {
        std::unique_ptr<PrivateCups> fresh(new PrivateCups());
        QString reason;
        if (!fresh->start(&reason)) {
            if (whyNot)
                *whyNot = reason;
            return nullptr;
        }
        scheduler = std::move(fresh);
    }
    return scheduler.get();
}

bool PrivateCups::start(QString* whyNot)
{
    if (access(kCupsd, X_OK) != 0) {
        *whyNot = QStringLiteral("cupsd is not installed");
        return false;
    }
    // Outside the test's own temporary folder: the scheduler runs its filters as another
    // user when it runs as root, and they must reach this folder.
    QByteArray pattern("/tmp/lumeno-cups-XXXXXX");
    // mkdtemp fills in the XXXXXX part in place, so `pattern` then holds the folder's name.
    if (!mkdtemp(pattern.data())) {
        *whyNot = QStringLiteral("no folder for the scheduler");
        return false;
    }
    m_dir = QString::fromLocal8Bit(pattern);
    QFile::setPermissions(m_dir, kRunnable);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log"}) {
        QDir(m_dir).mkdir(QString::fromLatin1(sub));
        QFile::setPermissions(m_dir + QLatin1Char('/') + QString::fromLatin1(sub), kRunnable);
    }
    const QString d = m_dir;
    // QString::arg replaces every %1 with the folder.
    const QString files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                         "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\n")
                              .arg(d);
    // The scheduler listens only on a socket in its folder, with no sharing or web interface, and
    // lets any local client do anything.
    const QString conf = QStringLiteral("Listen %1/cups.sock\nBrowsing No\nDefaultShared No\nWebInterface No\n"
                                        "ErrorPolicy abort-job\nLogLevel warn\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                        "  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n")
                             .arg(d);
    // Passes the job's file on unchanged and notes the job: queue, name, copies, options.
    const QString filter = QStringLiteral("#!/bin/sh\n"
                                          "printf '%s|%s|%s|%s\\n' \"$PRINTER\" \"$3\" \"$4\" \"$5\" >> '%1/jobs.log'\n"
                                          "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n")
                               .arg(d);
    // jobs.log is writable by group and others so the filter can append to it when it runs as
    // another user.
    if (!writeText(d + QStringLiteral("/cups-files.conf"), files, kReadable)
        || !writeText(d + QStringLiteral("/cupsd.conf"), conf, kReadable)
        || !writeText(d + QStringLiteral("/passthru"), filter, kRunnable)
        || !writeText(d + QStringLiteral("/jobs.log"), QString(), kReadable | QFile::WriteGroup | QFile::WriteOther)) {
        *whyNot = QStringLiteral("cannot write the scheduler's files");
        return false;
    }

    // The paths are prepared before fork, so the child only calls execl and _exit.
    const QByteArray confPath = (d + QStringLiteral("/cupsd.conf")).toLocal8Bit();
    const QByteArray filesPath = (d + QStringLiteral("/cups-files.conf")).toLocal8Bit();
    const pid_t pid = fork();
    if (pid == 0) {
        // -f keeps cupsd in the foreground, so `pid` stays the scheduler itself and can be
        // signalled and reaped later.
        execl(kCupsd, kCupsd, "-f", "-c", confPath.constData(), "-s", filesPath.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        *whyNot = QStringLiteral("cannot start cupsd");
        return false;
    }
    m_pid = pid;
    const QString socket = d + QStringLiteral("/cups.sock");
    // Set process-wide, so CUPS clients in this process and the tools run below reach this
    // scheduler.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());

    QElapsedTimer waited;
    waited.start();
    // Each check runs lpstat, which can itself take up to 20 s.
    while (!run(kLpstat, {QStringLiteral("-h"), socket, QStringLiteral("-r")}).contains(QStringLiteral("is running"))) {
        int status = 0;
        // A reaped child means cupsd has already exited; m_pid is cleared so the destructor sends
        // it no signal, and cupsd -t is run to capture its configuration complaints.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = 0;
            *whyNot = QStringLiteral("cupsd ended at once: ")
                + run(QString::fromLatin1(kCupsd),
                      {QStringLiteral("-t"), QStringLiteral("-c"), QString::fromLocal8Bit(confPath), QStringLiteral("-s"),
                       QString::fromLocal8Bit(filesPath)});
            return false;
        }
        // m_pid stays set here, so destroying the failed object in instance() stops the scheduler.
        if (waited.elapsed() > 15000) {
            *whyNot = QStringLiteral("cupsd did not come up");
            return false;
        }
        QThread::msleep(10); // the scheduler is another process: nothing to wait on but its socket
    }
    return true;
}

PrivateCups::~PrivateCups()
{
    if (m_pid > 0) {
        // SIGCONT comes first, so a scheduler left stopped by pause() can handle SIGTERM; waitpid
        // then blocks until it has exited.
        kill(m_pid, SIGCONT);
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    // Removes the spool, logs and every queue's output PDF along with it.
    if (!m_dir.isEmpty())
        QDir(m_dir).removeRecursively();
}

// Photo paper is 72 x 96 points, which is 600 x 800 pixels at 600 dpi; A4 is 595 x 842. The file
// name is made from the size and the dpi, so queues with the same paper and dpi share one PPD,
// which is rewritten each time.
QString PrivateCups::writePpd(Paper paper, int dpi) const
{
    const bool a4 = paper == Paper::A4;
    const QString size = a4 ? QStringLiteral("A4") : QStringLiteral("Photo600x800");
    const QString dimension = a4 ? QStringLiteral("595 842") : QStringLiteral("72 96");
    const QString imageable = a4 ? QStringLiteral("18 18 577 824") : QStringLiteral("0 0 72 96");
    // The five arguments fill %1 to %5 in order: the folder (for the filter path), the size name,
    // the dimensions, the imageable area and the dpi.
    QString ppd
        = QStringLiteral(
              "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
              "*LanguageEncoding: ISOLatin1\n*PCFileName: \"LUMENO.PPD\"\n*Manufacturer: \"Lumeno\"\n*Product: \"(Test)\"\n"
              "*ModelName: \"Lumeno Test\"\n*ShortNickName: \"Lumeno Test\"\n*NickName: \"Lumeno Test\"\n"
              "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
              "*FileSystem: False\n*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
              "*cupsFilter: \"application/pdf 0 %1/passthru\"\n*cupsFilter: \"application/postscript 0 %1/passthru\"\n"
              "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: %5dpi\n"
              "*Resolution %5dpi/%5 dpi: \"<</HWResolution[%5 %5]>>setpagedevice\"\n*CloseUI: *Resolution\n"
              "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: %2\n"
              "*PageSize %2/%2: \"<</PageSize[%3]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
              "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: %2\n"
              "*PageRegion %2/%2: \"<</PageSize[%3]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageRegion\n"
              "*DefaultImageableArea: %2\n*ImageableArea %2/%2: \"%4\"\n"
              "*DefaultPaperDimension: %2\n*PaperDimension %2/%2: \"%3\"\n")
              .arg(m_dir, size, dimension, imageable, QString::number(dpi));
    const QString path = m_dir + QStringLiteral("/%1-%2.ppd").arg(size).arg(dpi);
    writeText(path, ppd, kReadable);
    return path;
}

QString PrivateCups::addQueue(Paper paper, bool makeDefault, int dpi)
{
    // Names count up per scheduler: lumeno1, lumeno2 and so on.
    const QString name = QStringLiteral("lumeno%1").arg(++m_queues);
    const QString socket = m_dir + QStringLiteral("/cups.sock");
    bool ok = false;
    const QString said
        = run(kLpadmin,
              {QStringLiteral("-h"), socket, QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
               QStringLiteral("file://") + outputOf(name), QStringLiteral("-P"), writePpd(paper, dpi)},
              &ok);
    // A failed lpadmin is only logged; the name is still returned.
    if (!ok)
        qWarning("lpadmin: %s", qPrintable(said));
    if (makeDefault)
        run(kLpadmin, {QStringLiteral("-h"), socket, QStringLiteral("-d"), name});
    return name;
}

void PrivateCups::removeQueue(const QString& queue)
{
    run(kLpadmin, {QStringLiteral("-h"), m_dir + QStringLiteral("/cups.sock"), QStringLiteral("-x"), queue});
}

QString PrivateCups::outputOf(const QString& queue) const
{
    return m_dir + QLatin1Char('/') + queue + QStringLiteral(".pdf");
}

// Idle means lpstat -o succeeded and listed no jobs. Because each lpstat run can take up to 20 s,
// the total wait can exceed timeoutMs.
bool PrivateCups::waitUntilIdle(int timeoutMs) const
{
    const QString socket = m_dir + QStringLiteral("/cups.sock");
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        bool ok = false;
        const QString pending = run(kLpstat, {QStringLiteral("-h"), socket, QStringLiteral("-o")}, &ok);
        if (ok && pending.trimmed().isEmpty())
            return true;
        QThread::msleep(10);
    }
    return false;
}

QList<PrivateCups::Job> PrivateCups::jobs() const
{
    QList<Job> found;
    QFile log(m_dir + QStringLiteral("/jobs.log"));
    if (!log.open(QIODevice::ReadOnly))
        return found;
    // The filter writes one line per job as queue|name|copies|options. Lines with fewer than four
    // fields, such as the empty one after the last newline, are skipped, and copies that are not a
    // number read as 0.
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('|');
        if (parts.size() < 4)
            continue;
        found.append(
            {QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), parts[2].toInt(), QString::fromUtf8(parts[3])});
    }
    return found;
}

// Both signals go straight to the scheduler process.
void PrivateCups::pause() { kill(m_pid, SIGSTOP); }
void PrivateCups::resume() { kill(m_pid, SIGCONT); }

// The scheduler is paused at once. The watchdog waits up to wakeAfterMs for the scope to end, and
// m_woken is true only if it timed out first; it resumes the scheduler either way.
PrivateCups::Stopped::Stopped(PrivateCups& cups, int wakeAfterMs) : m_cups(cups)
{
    m_cups.pause();
    m_watchdog = std::thread([this, wakeAfterMs] {
        std::unique_lock<std::mutex> guard(m_lock);
        m_woken = !m_ended.wait_for(guard, std::chrono::milliseconds(wakeAfterMs), [this] { return m_scopeEnded; });
        m_cups.resume();
    });
}

PrivateCups::Stopped::~Stopped()
{
    {
        // The flag is set under the lock so the watchdog's predicate cannot miss it, and join
        // keeps the thread from outliving the object it captures.
        const std::lock_guard<std::mutex> guard(m_lock);
        m_scopeEnded = true;
    }
    m_ended.notify_one();
    m_watchdog.join();
}

QString PrivateCups::pdfInfo(const QString& pdf, const QString& field)
{
    // Returns the trimmed text after the first "field:" line, so "Pages:   1" with "Pages" gives
    // "1"; the result is empty if there is no such line or pdfinfo did not run.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QImage PrivateCups::renderPage(const QString& pdf, int dpi)
{
    QTemporaryDir out;
    const QString prefix = out.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm writes prefix.png without a page number; the image is loaded
    // before the temporary folder goes away, and a missing file gives a null image.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int PrivateCups::imagePpi(const QString& pdf)
{
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    // The header and dash lines do not start with a number, so the first real row wins; columns 12
    // and 13 are x-ppi and y-ppi, and the smaller is returned, or 0 if there is no row.
    for (const QString& line : lines) {
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        bool isRow = false;
        columns.value(0).toInt(&isRow);
        if (isRow && columns.size() >= 14)
            return std::min(columns.at(12).toInt(), columns.at(13).toInt());
    }
    return 0;
}

QRect PrivateCups::inkBounds(const QImage& page)
{
    // Bounds start inverted, and a pixel counts as ink unless all three channels are above 245;
    // scanlines are read as 32-bit pixels, as renderPage produces. A single dark pixel at (10, 20)
    // gives a 1 x 1 rectangle there, and a blank page gives an empty QRect.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qRed(row[x]) > 245 && qGreen(row[x]) > 245 && qBlue(row[x]) > 245)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
