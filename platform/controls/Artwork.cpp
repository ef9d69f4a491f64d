#include "platform/controls/Artwork.h"

#include "platform/controls/SvgIconEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSvgRenderer>
#include <QtDebug>

namespace artwork {

QString folder() { return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath(); }

namespace {
QString fullPath(const QString& relativePath) { return QDir(folder()).filePath(relativePath); }
} // namespace

bool isValid(const QString& relativePath)
{
    const QString path = fullPath(relativePath);
    return QFileInfo(path).isFile() && QSvgRenderer(path).isValid();
}

namespace {
// Emptied when the application object goes, so no pixmap outlives it.
QHash<QString, QIcon>& loadedIcons()
{
    static QHash<QString, QIcon>* icons = [] {
        auto* created = new QHash<QString, QIcon>;
        qAddPostRoutine([] { loadedIcons().clear(); });
        return created;
    }();
    return *icons;
}
} // namespace

QIcon icon(const QString& relativePath)
{
    QHash<QString, QIcon>& loaded = loadedIcons();
    if (const auto found = loaded.constFind(relativePath); found != loaded.constEnd())
        return *found;

    const QString path = fullPath(relativePath);
    QIcon result;
    // Parsed when first drawn (the engine warns then if it cannot be read).
    if (QFileInfo(path).isFile())
        result = QIcon(new SvgIconEngine(path));
    else
        qWarning("Picture missing: %s", qPrintable(path));
    loaded.insert(relativePath, result);
    return result;
}

} // namespace artwork
