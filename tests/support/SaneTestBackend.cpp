#include "support/SaneTestBackend.h"

#include "platform/devices/ScannerSources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

void useSaneTestBackend(const QString& folder, int numberOfDevices)
{
    QDir().mkpath(folder);
    QFile dll(folder + QStringLiteral("/dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write("test\n"); // no other backend: nothing probes USB or the network

    // The system's test.conf carries the defaults the backend needs (without it, the
    // test device scans 0 x 0); only the device count is ours.
    QFile system(QStringLiteral("/etc/sane.d/test.conf"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << "sane test backend configuration missing";
    QString config = QString::fromLatin1(system.readAll());
    config.replace(QRegularExpression(QStringLiteral("(?m)^number_of_devices.*$")),
                   QStringLiteral("number_of_devices %1").arg(numberOfDevices));
    QFile test(folder + QStringLiteral("/test.conf"));
    ASSERT_TRUE(test.open(QIODevice::WriteOnly));
    test.write(config.toLatin1());

    qputenv("SANE_CONFIG_DIR", folder.toLocal8Bit()); // no trailing colon: no system folders
    scannerSources::resetForTests();
}
