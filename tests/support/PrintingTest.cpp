/*
 * Sets up a test that prints through a real private CUPS scheduler: SetUp runs the base fixture,
 * fetches the shared PrivateCups, adds a default queue with `paper`, and makes the printer list
 * read that scheduler. The base SetUp must run first, because it installs an empty printer
 * provider that this then replaces with nullptr. TearDown waits for print-system threads to end
 * before clearing the current printer and tearing down the base.
 */
#include "support/PrintingTest.h"

#include "platform/devices/PrintJob.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"

#include <QElapsedTimer>

void PrintingTest::SetUp()
{
    WindowsTest::SetUp();
    QString whyNot;
    cups = PrivateCups::instance(&whyNot);
    // Without cupsd the test stops here and reports the reason.
    ASSERT_NE(cups, nullptr) << whyNot.toStdString();
    queue = cups->addQueue(paper, true);
    PrinterList::setProviderForTests(nullptr); // the scheduler's printers, read afresh
    PrinterList::instance().snapshot();
}

void PrintingTest::TearDown()
{
    EXPECT_TRUE(printThreadsEnded()) << "a print-system call outlives its test";
    printSystem::setAnswerTimeoutForTests(0);
    PrinterList::instance().setCurrentPrinter(QString());
    WindowsTest::TearDown();
}

QString PrintingTest::addQueue(PrivateCups::Paper queuePaper, bool makeDefault, int dpi)
{
    const QString name = cups->addQueue(queuePaper, makeDefault, dpi);
    PrinterList::setProviderForTests(nullptr);
    PrinterList::instance().snapshot();
    return name;
}

bool PrintingTest::printThreadsEnded()
{
    QElapsedTimer waited;
    waited.start();
    // Polls every 10 ms for up to 15 s while processing events, so calls that need the event loop
    // can finish.
    while (printSystem::runningCalls() > 0 && waited.elapsed() < 15000)
        processEvents(10);
    return printSystem::runningCalls() == 0;
}

QList<PrivateCups::Job> PrintingTest::finishedJobs(const QString& name)
{
    // Waits until the scheduler's queue is empty, then keeps only the logged jobs whose queue name
    // matches.
    EXPECT_TRUE(cups->waitUntilIdle());
    QList<PrivateCups::Job> found;
    for (const PrivateCups::Job& job : cups->jobs()) {
        if (job.queue == name)
            found << job;
    }
    return found;
}
