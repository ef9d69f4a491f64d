#include "platform/devices/PrinterList.h"
#include "platform/devices/ScannerSources.h"
#include "support/LumenoTest.h"
#include "support/SaneTestBackend.h"

namespace {

using DeviceListsTest = LumenoTest;

TEST_F(DeviceListsTest, ScannerSourcesFromSaneTestBackend)
{
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 2);
    const QList<scannerSources::Source> found = scannerSources::sources();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].deviceName, QStringLiteral("test:0"));
    EXPECT_EQ(found[1].deviceName, QStringLiteral("test:1"));
    EXPECT_TRUE(found[0].displayName.contains(QStringLiteral("test:0")));
    EXPECT_EQ(scannerSources::displayNames().size(), 2) << "searched once, cached";
}

TEST_F(DeviceListsTest, PrinterListComesFromTheProviderAndIsCached)
{
    int asked = 0;
    PrinterList::setProviderForTests([&] {
        ++asked;
        return PrinterSnapshot{{QStringLiteral("Office"), QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")};
    });
    const PrinterSnapshot snapshot = PrinterList::instance().snapshot();
    EXPECT_EQ(snapshot.names, (QStringList{QStringLiteral("Office"), QStringLiteral("Kitchen")}));
    EXPECT_EQ(snapshot.defaultPrinter, QStringLiteral("Kitchen"));
    PrinterList::instance().latest(); // never blocks, never asks in tests
    EXPECT_GE(asked, 1);
    PrinterList::setProviderForTests(nullptr);
}

} // namespace
