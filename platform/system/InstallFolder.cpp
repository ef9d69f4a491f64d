#include "platform/system/InstallFolder.h"

#include "platform/system/FileStamp.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace installFolder {
namespace {
QString& overridden()
{
    static QString folder;
    return folder;
}
} // namespace

QString path()
{
    if (!overridden().isEmpty())
        return overridden();
    return QCoreApplication::applicationDirPath();
}

void overrideForTests(const QString& folder) { overridden() = folder; }

QString settingsFile() { return path() + QStringLiteral("/Lumeno.ini"); }

namespace {

QString findLanguageFile(const QString& folder)
{
    const QDir dir(folder);
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::Readable);
    for (const QString& name : candidates) {
        if (name.compare(QStringLiteral("Language.ini"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return dir.filePath(QStringLiteral("Language.ini"));
}

} // namespace

QString languageFile()
{
    // Every caption asks for the file: the folder is listed again only when its stamp has
    // changed since (creating, renaming or deleting a file in it changes it).
    struct Found {
        QString folder;
        FileStamp stamp;
        QString file;
    };
    static QMutex mutex;
    static std::optional<Found> found;

    const QString folder = path();
    const std::optional<FileStamp> stamp = FileStamp::of(folder);
    const QMutexLocker lock(&mutex);
    if (stamp && found && found->folder == folder && found->stamp == *stamp)
        return found->file;
    const QString file = findLanguageFile(folder);
    if (stamp && stamp->settled())
        found = Found{folder, *stamp, file};
    return file;
}

} // namespace installFolder
