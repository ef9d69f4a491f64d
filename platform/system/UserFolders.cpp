/*
 * Finds the user's home and documents folders as an XDG desktop names them. The documents folder
 * comes from the XDG_DOCUMENTS_DIR line of user-dirs.dirs in the config folder. It falls back to
 * home when that line is missing or relative, or when its folder does not exist.
 */
#include "platform/system/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace userFolders {
namespace {

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, and ~/.config is used instead.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return home() + QStringLiteral("/.config");
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" (or an absolute path).
QString configuredDocuments()
{
    QFile file(configHome() + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression line(QString::fromLatin1(R"re(^\s*XDG_DOCUMENTS_DIR\s*=\s*"(.*)"\s*$)re"));
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch())
            continue;
        QString value = match.captured(1);
        // Only a leading $HOME is expanded, so with home /home/u the value $HOME/Documents gives
        // /home/u/Documents; any other relative value gives up on the file.
        if (value.startsWith(QStringLiteral("$HOME")))
            value = home() + value.mid(5);
        else if (!value.startsWith(QLatin1Char('/')))
            return {};
        // The first matching line decides, and later lines are never read.
        return QDir::cleanPath(value);
    }
    return {};
}

} // namespace

QString home()
{
    const QString fromEnvironment = qEnvironmentVariable("HOME");
    return QDir::cleanPath(fromEnvironment.isEmpty() ? QDir::homePath() : fromEnvironment);
}

QString documents()
{
    const QString configured = configuredDocuments();
    if (!configured.isEmpty() && QFileInfo(configured).isDir())
        return configured;
    const QString homeFolder = home();
    return QFileInfo(homeFolder).isDir() ? homeFolder : QString();
}

} // namespace userFolders
