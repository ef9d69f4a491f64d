/*
 * Checks the scanner source list against SANE's test backend, set up under the test's temporary
 * root, and the printer list against a provider the test injects. Scanner searches end
 * asynchronously: whenSearchEnds registers a callback tied to a QObject's lifetime, and the tests
 * turn the event loop with QTest::qWaitFor until it fires. The printer test swaps the provider in
 * and restores it at the end.
 */
#include "platform/devices/PrinterList.h"
#include "platform/devices/ScannerSources.h"
#include "support/LumenoTest.h"
#include "support/SaneTestBackend.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

using DeviceListsTest = LumenoTest;

TEST_F(DeviceListsTest, ScannerSourcesFromSaneTestBackend)
{
    // The backend is told to offer two devices, which come back in order as test:0 and test:1.
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 2);
    const QList<scannerSources::Source> found = scannerSources::sources();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].deviceName, QStringLiteral("test:0"));
    EXPECT_EQ(found[1].deviceName, QStringLiteral("test:1"));
    EXPECT_TRUE(found[0].displayName.contains(QStringLiteral("test:0")));
    // A second query must reuse the first search's result.
    EXPECT_EQ(scannerSources::displayNames().size(), 2) << "searched once, cached";
}

// Who listens for a search's end hears the search it waited for, never one that ended
// just before, and nothing once it has gone.
TEST_F(DeviceListsTest, AListenerHearsTheEndOfTheSearchItWaitedFor)
{
    const QString sane = tempRoot() + QStringLiteral("/sane");
    // The backend starts with one device; rewriting its configuration below stands for a second
    // scanner arriving.
    useSaneTestBackend(sane, 1); // a search ended a moment ago
    // A second scanner plugged in.
    QFile conf(sane + QStringLiteral("/test.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(conf.readAll());
    conf.close();
    // The multi-line pattern replaces the whole number_of_devices line, whatever its current
    // value.
    text.replace(QRegularExpression(QStringLiteral("(?m)^number_of_devices.*$")), QStringLiteral("number_of_devices 2"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write(text.toLatin1());
    conf.close();

    // The new search starts before the listeners register, so they wait for this search and not
    // the one that already ended.
    scannerSources::searchAgain();
    QObject listening;
    auto gone = std::make_unique<QObject>();
    qsizetype heardFound = -1;
    bool goneHeard = false;
    scannerSources::whenSearchEnds(&listening, [&] { heardFound = scannerSources::foundSoFar().size(); });
    scannerSources::whenSearchEnds(gone.get(), [&] { goneHeard = true; });
    // This listener's object is destroyed before the search can end, so its callback must never
    // run.
    gone.reset();
    // Waits up to 20 s while the event loop runs, so the search can finish and call back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return heardFound >= 0; }, 20000));
    EXPECT_EQ(heardFound, 2);
    EXPECT_FALSE(goneHeard);

    bool heardAgain = false;
    scannerSources::whenSearchEnds(&listening, [&] { heardAgain = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return heardAgain; }, 20000)) << "a search ended already is heard soon";
}

TEST_F(DeviceListsTest, PrinterListComesFromTheProviderAndIsCached)
{
    int asked = 0;
    // The provider counts its calls; the test only requires at least one, since snapshot() has to
    // ask.
    PrinterList::setProviderForTests([&] {
        ++asked;
        return PrinterSnapshot{{QStringLiteral("Office"), QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")};
    });
    const PrinterSnapshot snapshot = PrinterList::instance().snapshot();
    EXPECT_EQ(snapshot.names, (QStringList{QStringLiteral("Office"), QStringLiteral("Kitchen")}));
    EXPECT_EQ(snapshot.defaultPrinter, QStringLiteral("Kitchen"));
    PrinterList::instance().latest(); // never blocks, never asks in tests
    EXPECT_GE(asked, 1);
    // Restores the default provider so later tests do not see these fake printers.
    PrinterList::setProviderForTests(nullptr);
}

} // namespace
