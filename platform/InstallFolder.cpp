#include "platform/InstallFolder.h"

#include <QCoreApplication>
#include <QDir>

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

QString languageFile()
{
    const QDir dir(path());
    const QStringList candidates = dir.entryList(QDir::Files | QDir::Hidden | QDir::Readable);
    for (const QString& name : candidates) {
        if (name.compare(QStringLiteral("Language.ini"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return dir.filePath(QStringLiteral("Language.ini"));
}

} // namespace installFolder
