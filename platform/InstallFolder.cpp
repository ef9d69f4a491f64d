#include "platform/InstallFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

#include <ctime>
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

// When the folder's entries last changed; creating, renaming or deleting a file in it
// changes this.
std::optional<timespec> entriesChanged(const QString& folder)
{
    struct stat info{};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return std::nullopt;
    return info.st_mtim;
}

} // namespace

QString languageFile()
{
    // Every caption asks for the file: the folder is listed again only when its entries
    // have changed since.
    struct Found {
        QString folder;
        timespec changed{};
        QString file;
    };
    static QMutex mutex;
    static std::optional<Found> found;

    const QString folder = path();
    const std::optional<timespec> changed = entriesChanged(folder);
    const QMutexLocker lock(&mutex);
    if (changed && found && found->folder == folder && found->changed.tv_sec == changed->tv_sec
        && found->changed.tv_nsec == changed->tv_nsec)
        return found->file;
    const QString file = findLanguageFile(folder);
    // Kept once the stamp has settled: entries changed twice within the file system's
    // clock tick would show the same stamp.
    constexpr time_t kSettleSeconds = 2;
    if (changed && changed->tv_sec + kSettleSeconds < std::time(nullptr))
        found = Found{folder, *changed, file};
    return file;
}

} // namespace installFolder
