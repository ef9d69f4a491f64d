/*
 * Turns the joined command line into a StartupRoad. Switches and the empty line are matched on a
 * lowercased copy, while any path keeps its own case. For example, "/A" starts Advanced, and the
 * arguments ["My", "Photo.jpg"] join back to "My Photo.jpg".
 */
#include "app/StartupRoad.h"

#include <QFileInfo>

QString joinCommandLine(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

StartupRoad decideStartupRoad(const QString& commandLine)
{
    const QString lower = commandLine.toLower();
    if (lower == QLatin1String("/s"))
        return {StartupRoad::Kind::Simple, {}};
    if (lower == QLatin1String("/a"))
        return {StartupRoad::Kind::Advanced, {}};
    if (lower.isEmpty())
        return {StartupRoad::Kind::Splash, {}};

    QString path = commandLine;
    path.remove(QLatin1Char('"'));
    const QFileInfo info(path);
    if (!path.isEmpty() && info.exists() && info.isFile() && !info.isHidden())
        return {StartupRoad::Kind::AdvancedWithPhoto, path};
    if (!path.isEmpty() && info.isDir())
        return {StartupRoad::Kind::Folder, path};
    return {StartupRoad::Kind::Nothing, path};
}
