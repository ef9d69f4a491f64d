/*
 * Thin wrappers that route INI reads and writes, language captions, the documents folder and
 * document opening to the platform helpers, plus typed settings reads. Settings live in the
 * install folder's settings file under the section and key a SettingKey names.
 * readWholeNumberSetting turns such a setting into an int within given bounds and falls back to
 * the default text.
 */
#include "shell/basMisc.h"

#include "platform/desktop/DesktopShell.h"
#include "platform/settings/IniFile.h"
#include "platform/system/InstallFolder.h"
#include "platform/system/UserFolders.h"
#include "platform/units/Rounding.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    // Only the documents folder is known; every other number gives an empty string.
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

namespace {
std::optional<int> wholeNumber(const QString& text, int lowest, int highest)
{
    bool isNumber = false;
    // Trimmed and parsed as a double, so " 2.5 " counts as a number; text that does not parse, or
    // is not finite, gives nothing.
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return std::nullopt;
    // Clamped first: far beyond an int, the rounding itself would overflow.
    const long rounded = roundHalfEven(std::clamp(value, -1e12, 1e12));
    // Out of range is treated like unreadable text: with lowest 1 and highest 10, "12" gives
    // nothing rather than 10.
    if (rounded < lowest || rounded > highest)
        return std::nullopt;
    return int(rounded);
}
} // namespace

int readWholeNumberSetting(SettingKey setting, const char* defaultValue, int lowest, int highest)
{
    const QString fallback = QString::fromLatin1(defaultValue);
    // A setting that fails falls back to the default text, read with no bounds, and a default that
    // is not a number gives 0. The default is not checked against lowest and highest.
    return wholeNumber(readSetting(setting, fallback), lowest, highest)
        .value_or(wholeNumber(fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0));
}
