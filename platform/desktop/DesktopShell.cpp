#include "platform/desktop/DesktopShell.h"

#include "platform/AppError.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

namespace desktopShell {
namespace {
std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> instance;
    return instance;
}
} // namespace

namespace {

// How long the caller waits for xdg-open to say it found no program. A viewer it starts
// may keep it running for as long as the document is shown, so the wait cannot be for
// its end; a slow search of the desktop's associations (seconds on a busy machine) ends
// later, and its verdict still counts for a while.
constexpr int kVerdictMilliseconds = 2000;
constexpr qint64 kLateVerdictMilliseconds = 60'000;
// xdg-open's exit code when nothing could open the document.
constexpr int kNoMethod = 3;

// xdg-open itself rather than QDesktopServices, which starts it detached and so never
// hears that nothing could open the file. The wait lets windows repaint; clicks wait.
bool openWithDesktop(const QString& path, const std::function<void()>& failedLater, const std::function<void()>& ended)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    EventWait wait;
    QObject::connect(process, &QProcess::finished, &wait, &EventWait::wake);
    QObject::connect(process, &QProcess::errorOccurred, &wait, &EventWait::wake);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        if (ended)
            ended();
        return false;
    }
    if (!wait.until([process] { return process->state() == QProcess::NotRunning; }, QDeadlineTimer(kVerdictMilliseconds))) {
        // A viewer is showing the document, or the search is still going on; the process
        // goes when it ends.
        QElapsedTimer since;
        since.start();
        QObject::connect(process, &QProcess::finished, process,
                         [process, failedLater, ended, since](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (ended)
                                 ended();
                             if (failedLater && status == QProcess::NormalExit && code == kNoMethod
                                 && since.elapsed() < kLateVerdictMilliseconds)
                                 failedLater();
                         });
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    if (ended)
        ended();
    return opened;
}

} // namespace

int openDocument(const QString& path, const std::function<void()>& failedLater, const std::function<void()>& ended)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kFileNotFound;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    bool opened = false;
    if (opener()) {
        opened = opener()(url);
        if (ended)
            ended();
    } else {
        opened = openWithDesktop(info.absoluteFilePath(), failedLater, ended);
    }
    return opened ? kOpened : kNoAssociation;
}

void startProgram(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setWorkingDirectory(info.absolutePath());
    if (!process.startDetached())
        throw AppError(ErrorNumber::PathNotFound,
                       QStringLiteral("cannot start %1: %2").arg(QDir::toNativeSeparators(path), process.errorString()));
}

void setOpenerForTests(std::function<bool(const QUrl&)> replacement) { opener() = std::move(replacement); }

} // namespace desktopShell
