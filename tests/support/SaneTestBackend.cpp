#include "support/SaneTestBackend.h"

#include "platform/devices/ScannerSources.h"
#include "support/LeakCheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

// SANE's test backend lets its reader thread be cancelled at any instruction. Cancelled
// inside malloc, the thread takes the sanitizer allocator's lock with it, and the next
// allocation of the test process waits forever (a scan that fails at once cancels the
// reader just as it allocates its buffer). Here cancellation stays deferred: the reader
// stops at its next read or write, where it holds no lock. The test programs export this
// definition, so the backend, loaded later, binds to it rather than to the C library's.
extern "C" __attribute__((visibility("default"), used)) int pthread_setcanceltype(int, int* oldType)
{
    if (oldType)
        *oldType = PTHREAD_CANCEL_DEFERRED;
    return 0;
}

void useSaneTestBackend(const QString& folder, int numberOfDevices, const QMap<QString, QString>& settings)
{
    leakCheck::skipAtExit();
    QDir().mkpath(folder);
    QFile dll(folder + QStringLiteral("/dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    // No other backend: nothing probes USB or the network. No devices at all means no
    // backend either (the test backend cannot be told to have none).
    dll.write(numberOfDevices > 0 ? "test\n" : "");
    dll.close(); // on disk before the search below reads it

    // The system's test.conf carries the defaults the backend needs (without it, the
    // test device scans 0 x 0); the device count and the given settings are ours.
    QFile system(QStringLiteral("/etc/sane.d/test.conf"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << "sane test backend configuration missing";
    QString config = QString::fromLatin1(system.readAll());
    config.replace(QRegularExpression(QStringLiteral("(?m)^number_of_devices.*$")),
                   QStringLiteral("number_of_devices %1").arg(numberOfDevices));
    for (auto setting = settings.begin(); setting != settings.end(); ++setting) {
        const QRegularExpression line(QStringLiteral("(?m)^%1\\s.*$").arg(QRegularExpression::escape(setting.key())));
        const QString replacement = setting.key() + QLatin1Char(' ') + setting.value();
        if (config.contains(line))
            config.replace(line, replacement);
        else
            config += QLatin1Char('\n') + replacement + QLatin1Char('\n');
    }
    QFile test(folder + QStringLiteral("/test.conf"));
    ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    test.write(config.toLatin1());
    test.close();

    // The test backend leaves a read buffer behind on every scan. Kept loaded, its frames
    // can be named, and the leak checker passes over them as over other system libraries'
    // one-off allocations; SANE unloads it on every exit otherwise.
    static const bool keptLoaded = [] {
        for (const char* folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane", "/usr/lib/sane"})
            if (dlopen(QByteArray(folder).append("/libsane-test.so.1").constData(), RTLD_NOW | RTLD_NODELETE))
                return true;
        return false;
    }();
    (void)keptLoaded;

    qputenv("SANE_CONFIG_DIR", folder.toLocal8Bit()); // no trailing colon: no system folders
    scannerSources::resetForTests();
    // Searched at once, as on a machine whose search ended before the window loaded; the
    // late arrival has tests of its own.
    scannerSources::sources();
}
