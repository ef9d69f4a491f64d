#include "shell/basMisc.h"

#include "platform/DesktopShell.h"
#include "platform/IniFile.h"
#include "platform/InstallFolder.h"
#include "platform/UserFolders.h"

QString ReadINIValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue)
{
    return ini::readValue(file, section, key, defaultValue);
}

bool WriteINIValue(const QString& file, const QString& section, const QString& key, const QString& value)
{
    return ini::writeValue(file, section, key, value);
}

QString ReadLanguageText(const QString& section, const QString& defaultText)
{
    return ReadINIValue(installFolder::languageFile(), section, QStringLiteral("Caption"), defaultText);
}

QString GetSpecialFolderPath(int folder)
{
    if (folder == kFolderMyDocuments)
        return userFolders::documents();
    return {};
}

qint32 ShellOpenFile(const QString& path) { return desktopShell::openDocument(path); }

QString readSetting(SettingKey setting, const QString& defaultValue, ini::Freshness freshness)
{
    return ini::readValue(installFolder::settingsFile(), QLatin1String(setting.section), QLatin1String(setting.key),
                          defaultValue, freshness);
}

bool writeSetting(SettingKey setting, const QString& value)
{
    return WriteINIValue(installFolder::settingsFile(), QLatin1String(setting.section), QLatin1String(setting.key), value);
}
