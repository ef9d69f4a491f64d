#include "platform/DesktopShell.h"

#include "platform/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace desktopShell {
namespace {
std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> instance;
    return instance;
}
} // namespace

namespace {

// How long xdg-open has to say it found no program. It looks through the desktop's
// associations and a list of browsers in well under this; a viewer it starts may keep it
// running for as long as the document is shown.
constexpr int kVerdictMilliseconds = 2000;

// xdg-open itself rather than QDesktopServices, which starts it detached and so never
// hears that nothing could open the file. The wait lets windows repaint; clicks wait.
bool openWithDesktop(const QString& path)
{
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QEventLoop wait;
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    QTimer::singleShot(kVerdictMilliseconds, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        // A viewer is showing the document; the process goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

} // namespace

int openDocument(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kFileNotFound;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = opener() ? opener()(url) : openWithDesktop(info.absoluteFilePath());
    return opened ? kOpened : kNoAssociation;
}

void startProgram(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        throw AppError(ErrorNumber::FileNotFound,
                       QStringLiteral("File not found: %1").arg(QDir::toNativeSeparators(path)));
    QProcess process;
    process.setProgram(info.absoluteFilePath());
    process.setWorkingDirectory(info.absolutePath());
    if (!process.startDetached())
        throw AppError(ErrorNumber::PathNotFound,
                       QStringLiteral("cannot start %1: %2").arg(QDir::toNativeSeparators(path), process.errorString()));
}

void setOpenerForTests(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace desktopShell
