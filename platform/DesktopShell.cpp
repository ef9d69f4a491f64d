#include "platform/DesktopShell.h"

#include "platform/AppError.h"

#include <QDesktopServices>
#include <QDir>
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

int openDocument(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return kFileNotFound;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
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
