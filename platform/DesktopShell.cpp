#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>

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

void setOpenerForTests(std::function<bool(const QUrl&)> replacement)
{
    opener() = std::move(replacement);
}

} // namespace desktopShell
