#include "support/PrintingTest.h"

#include "platform/devices/PrintJob.h"
#include "platform/devices/PrinterList.h"

void PrintingTest::SetUp()
{
    WindowsTest::SetUp();
    QString whyNot;
    cups = PrivateCups::instance(&whyNot);
    ASSERT_NE(cups, nullptr) << whyNot.toStdString();
    queue = cups->addQueue(paper, true);
    PrinterList::setProviderForTests(nullptr); // the scheduler's printers, read afresh
}

void PrintingTest::TearDown()
{
    printJobs::setAnswerTimeoutForTests(0);
    PrinterList::instance().setCurrentPrinter(QString());
    WindowsTest::TearDown();
}

QString PrintingTest::addQueue(PrivateCups::Paper queuePaper, bool makeDefault)
{
    const QString name = cups->addQueue(queuePaper, makeDefault);
    PrinterList::setProviderForTests(nullptr);
    return name;
}

QList<PrivateCups::Job> PrintingTest::finishedJobs(const QString& name)
{
    EXPECT_TRUE(cups->waitUntilIdle());
    QList<PrivateCups::Job> found;
    for (const PrivateCups::Job& job : cups->jobs()) {
        if (job.queue == name)
            found << job;
    }
    return found;
}
