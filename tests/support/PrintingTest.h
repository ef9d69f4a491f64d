#pragma once

#include "support/PrivateCups.h"
#include "support/WindowsTest.h"

// For tests that print for real: a private CUPS scheduler with one fresh queue, the
// default printer, for the test; the program's printer list reads the scheduler.
class PrintingTest : public WindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds another queue (not the default) and refreshes the program's printer list.
    QString addQueue(PrivateCups::Paper paper = PrivateCups::Paper::A4, bool makeDefault = false, int dpi = 600);
    // The queue's jobs, once the scheduler has run them all.
    QList<PrivateCups::Job> finishedJobs(const QString& queue);
    QString output(const QString& queue) const { return cups->outputOf(queue); }
    // Waits (events running) until every thread that called the print system has ended.
    static bool printThreadsEnded();

    PrivateCups* cups = nullptr;
    QString queue;                                     // the test's own queue, the default printer
    PrivateCups::Paper paper = PrivateCups::Paper::A4; // set before SetUp for another page
};
