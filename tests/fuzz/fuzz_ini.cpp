// The settings-file parser on any file: reading never fails, and a value written is the
// value read back, while the rest of the file stays as it was.
#include "platform/settings/IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void removeSettingsFile();

QString settingsPath()
{
    static const QString path
        = QStringLiteral("%1/lumeno-fuzz-ini-%2.ini")
              .arg(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp"))
              .arg(getpid());
    // Registered after `path` exists, so it runs before `path` is destroyed.
    static const bool cleanup = std::atexit(removeSettingsFile) == 0;
    (void)cleanup;
    return path;
}

void removeSettingsFile() { QFile::remove(settingsPath()); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = settingsPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString before = ini::readValue(path, QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("-"));
    ini::readValue(path, QStringLiteral("Main"), QStringLiteral("Style"), QString());
    const QString value = QStringLiteral("value %1").arg(size);
    if (ini::writeValue(path, QStringLiteral("Fuzz"), QStringLiteral("Key"), value)) {
        if (ini::readValue(path, QStringLiteral("Fuzz"), QStringLiteral("Key"), QString()) != value)
            __builtin_trap();
        if (ini::readValue(path, QStringLiteral("Other"), QStringLiteral("Kept"), QStringLiteral("-")) != before)
            __builtin_trap();
    }
    // Any one-line text, of any letters, blanks and quotes, reads back as written.
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(std::min<std::size_t>(size, 200)));
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (ini::writeValue(path, QStringLiteral("Fuzz"), QStringLiteral("Text"), text)
        && ini::readValue(path, QStringLiteral("Fuzz"), QStringLiteral("Text"), QString()) != text)
        __builtin_trap();
    return 0;
}
