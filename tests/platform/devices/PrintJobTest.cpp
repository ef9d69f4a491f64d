#include "platform/AppError.h"
#include "platform/devices/PictureDrawing.h"
#include "platform/devices/PrintJob.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "platform/devices/PrintingImageBox.h"
#include "platform/devices/PrinterResolution.h"
#include "support/PrintingTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

class PrintJobTest : public PrintingTest {
protected:
    static QImage photo(int width, int height) { return gradient(width, height); }
};

// The drawing and placement maths need no printer.
class PrintDrawingTest : public WindowsTest {};

TEST_F(PrintJobTest, PrinterListShowsTheSchedulersQueues)
{
    const QString other = addQueue();
    const PrinterSnapshot printers = PrinterList::instance().snapshot();
    EXPECT_TRUE(printers.names.contains(queue));
    EXPECT_TRUE(printers.names.contains(other));
    EXPECT_EQ(printers.defaultPrinter, queue);
}

TEST_F(PrintJobTest, ImageBoxPrintsOnePageWithItsNameCopiesAndOrientation)
{
    struct Case {
        int landscape;
        const char* pageSize;
    };
    for (const Case& c : {Case{1, "842 x 595 pts (A4)"}, Case{0, "595 x 842 pts (A4)"}}) {
        SCOPED_TRACE(c.landscape);
        PrintingImageBox box;
        box.setPictureHandle(photo(320, 240));
        box.setLandscape(c.landscape);
        box.setCopies(3);
        box.setDocumentName(QStringLiteral("Lumeno"));
        box.setCenterImage(true);
        box.setFitToPage(true);
        box.PrintImage();

        const QList<PrivateCups::Job> jobs = finishedJobs(queue);
        ASSERT_FALSE(jobs.isEmpty());
        EXPECT_EQ(jobs.last().title, QStringLiteral("Lumeno"));
        EXPECT_EQ(jobs.last().copies, 3);
        EXPECT_EQ(PrivateCups::pdfInfo(output(queue), QStringLiteral("Pages")), QStringLiteral("1"));
        EXPECT_EQ(PrivateCups::pdfInfo(output(queue), QStringLiteral("Page size")), QString::fromLatin1(c.pageSize));
    }
}

TEST_F(PrintJobTest, ImageBoxPrintsOnTheIndexedPrinterAndResetForgetsTheSettings)
{
    const QString other = addQueue();
    PrintingImageBox box;
    box.setPictureHandle(photo(40, 30));
    box.setPrinterIndex(PrinterList::instance().snapshot().names.indexOf(other));
    box.setCopies(2);
    box.PrintImage();
    ASSERT_EQ(finishedJobs(other).size(), 1);
    EXPECT_EQ(finishedJobs(other).first().copies, 2);

    box.Reset();
    EXPECT_EQ(box.PrinterIndex(), PrintingImageBox::kNoPrinter);
    EXPECT_EQ(box.Copies(), 1);
    EXPECT_FALSE(box.ShowPrintDialog());
    EXPECT_FALSE(box.PictureHandle().isNull()) << "the picture stays";
    box.PrintImage();
    ASSERT_EQ(finishedJobs(queue).size(), 1) << "unset: the default printer";
    EXPECT_EQ(finishedJobs(queue).first().copies, 1);
}

TEST_F(PrintJobTest, ImageBoxRefusesWhatItCannotPrint)
{
    PrintingImageBox box;
    EXPECT_THROW(box.PrintImage(), AppError) << "no picture";
    box.setPictureHandle(photo(10, 10));
    box.setPrinterIndex(99);
    try {
        box.PrintImage();
        ADD_FAILURE() << "a printer that is not installed";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
    }
    PrinterList::setProviderForTests([] { return PrinterSnapshot{}; });
    box.setPrinterIndex(PrintingImageBox::kNoPrinter);
    try {
        box.PrintImage();
        ADD_FAILURE() << "no printer at all";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::UnexpectedFailure);
        EXPECT_EQ(error.description(), QStringLiteral("No printer found attached to this computer."));
    }
    EXPECT_TRUE(finishedJobs(queue).isEmpty());
}

TEST_F(PrintDrawingTest, PicturePlacementOnThePrintableArea)
{
    struct Case {
        QSize picture;
        double pictureDpi;
        bool centre;
        bool fit;
        QRect expected;
    };
    const QSize page(600, 800);
    const Case cases[] = {
        {{300, 100}, 96, true, true, {0, 300, 600, 200}}, // fitted, centred
        {{300, 100}, 96, false, true, {0, 0, 600, 200}},  // fitted, top left
        {{96, 48}, 96, true, false, {250, 375, 100, 50}}, // own size: one inch at 100 dpi
        {{96, 48}, 96, false, false, {0, 0, 100, 50}},
        {{1920, 960}, 96, true, false, {0, 250, 600, 300}}, // too large for the page: shrunk
        {{101, 100}, 96, true, true, {0, 103, 600, 594}},   // 102.97 and 594.06 rounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " fit " << c.fit);
        EXPECT_EQ(PrintingImageBox::placement(c.picture, c.pictureDpi, page, 100, c.centre, c.fit), c.expected);
    }
}

TEST_F(PrintDrawingTest, BandsJoinIntoTheWholeScaledPictureWithoutSeams)
{
    const QImage picture = gradient(300, 97);
    const QSize target(451, 700);
    const QImage whole = scaledBand(picture, target, 0, target.height());
    QImage joined(target, QImage::Format_RGB32);
    QPainter painter(&joined);
    for (int row = 0; row < target.height(); row += 64) {
        const int rows = std::min(64, target.height() - row);
        painter.drawImage(0, row, scaledBand(picture, target, row, rows));
    }
    painter.end();
    EXPECT_EQ(joined, whole);
    // Smooth: a pixel between two source rows lies between their values.
    const QRgb top = picture.pixel(150, 0), next = picture.pixel(150, 1), between = whole.pixel(225, 7);
    EXPECT_GE(qGreen(between), std::min(qGreen(top), qGreen(next)));
    EXPECT_LE(qGreen(between), std::max(qGreen(top), qGreen(next)));
}

TEST_F(PrintJobTest, FailureWhilePaintingSendsNothing)
{
    const auto failing = [](QPainter& dc, const QSize&, const printJobs::Progress&) {
        dc.fillRect(0, 0, 100, 100, Qt::black); // half a page...
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory"));
    };
    try {
        printJobs::printPage({queue, QPageLayout::Portrait, 1, QStringLiteral("Half")}, nullptr, failing);
        ADD_FAILURE() << "the painter's error reaches the caller";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::OutOfMemory);
    }
    printJobs::printPage({queue, QPageLayout::Portrait, 1, QStringLiteral("Whole")}, nullptr,
                         [](QPainter& dc, const QSize&, const printJobs::Progress&) { dc.fillRect(0, 0, 10, 10, Qt::red); });
    const QList<PrivateCups::Job> jobs = finishedJobs(queue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs.first().title, QStringLiteral("Whole"));
}

TEST_F(PrintJobTest, PrinterThatDoesNotAnswerFailsWithAMessage)
{
    PrinterList::instance().snapshot(); // the list as it was before the scheduler stopped
    printSystem::setAnswerTimeoutForTests(400);
    cups->pause();
    int timerTicks = 0;
    QTimer window; // stands for the main window's timers, which keep running meanwhile
    QObject::connect(&window, &QTimer::timeout, [&] { ++timerTicks; });
    window.start(20);
    try {
        printJobs::printPage(
            {queue, QPageLayout::Portrait, 1, QStringLiteral("Stuck")}, nullptr,
            [](QPainter& dc, const QSize&, const printJobs::Progress&) { dc.fillRect(0, 0, 9, 9, Qt::red); });
        ADD_FAILURE() << "no answer, no success";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PrinterError);
        EXPECT_TRUE(error.description().contains(QStringLiteral("does not answer"))) << error.description().toStdString();
    }
    EXPECT_GT(timerTicks, 5) << "the window's events ran while waiting";
    cups->resume();
    EXPECT_TRUE(printThreadsEnded());
    EXPECT_TRUE(finishedJobs(queue).isEmpty()) << "a job given up on is not sent when the printer wakes";
}

// The program asked to end while a page is painted (its event loops all end): the painter
// works on the caller's picture and painter, so the call returns only once the painting
// has ended, and nothing is sent while the program leaves.
TEST_F(PrintJobTest, TheProgramLeavingWhileAPageIsPaintedWaitsForThePainting)
{
    std::mutex lock;
    std::condition_variable changed;
    bool leaving = false;
    bool callReturned = false;
    std::atomic<bool> paintingEnded{false};
    const auto painter = [&](QPainter& dc, const QSize&, const printJobs::Progress& progress) {
        progress(10); // the window hears of it, and the program leaves
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return leaving; });
        // Still painting: until the call has come back, or for a second at most.
        changed.wait_for(guard, std::chrono::seconds(1), [&] { return callReturned; });
        dc.fillRect(0, 0, 10, 10, Qt::red);
        paintingEnded = true;
    };
    const auto progress = [&](double percent) {
        if (percent < 10 || percent >= 100)
            return;
        QCoreApplication::exit(0);
        const std::lock_guard guard(lock);
        leaving = true;
        changed.notify_all();
    };
    EXPECT_THROW(
        printJobs::printPage({queue, QPageLayout::Portrait, 1, QStringLiteral("Leaving")}, nullptr, painter, progress),
        AppError);
    EXPECT_TRUE(paintingEnded) << "the call came back while the page was still painted";
    {
        const std::lock_guard guard(lock);
        callReturned = true;
        changed.notify_all();
    }
    // The program's main loop can run again (the test goes on).
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_TRUE(printThreadsEnded());
    EXPECT_TRUE(finishedJobs(queue).isEmpty()) << "nothing is sent while the program leaves";
}

TEST_F(PrintDrawingTest, PagesArePaintedAtThePrintersFinestResolutionUpTo600Dpi)
{
    struct Case {
        QList<int> supported;
        int chosen;
    };
    const Case cases[] = {
        {{300}, 300}, {{150, 300, 1200}, 300}, {{600, 300}, 600}, {{1200}, 600}, // the printer scales up itself
        {{}, 600},                                                               // the printer does not say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.supported.size() << " resolutions");
        EXPECT_EQ(printerResolution::choose(c.supported), c.chosen);
    }
}

// The picture in the job is as fine as the printer's driver says it prints, not Qt's 72 dpi.
TEST_F(PrintJobTest, PictureReachesTheJobAtThePrintersResolution)
{
    for (const int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const QString printer = addQueue(PrivateCups::Paper::Photo600x800, false, dpi);
        PrintingImageBox box;
        box.setPictureHandle(photo(150, 200));
        box.setPrinterIndex(PrinterList::instance().snapshot().names.indexOf(printer));
        box.setFitToPage(true);
        box.PrintImage();
        ASSERT_EQ(finishedJobs(printer).size(), 1);
        const int ppi = PrivateCups::imagePpi(output(printer));
        EXPECT_GE(ppi, dpi * 97 / 100);
        EXPECT_LE(ppi, dpi * 103 / 100);
    }
}

// Reading the printer list never waits on the caller's thread: the first answer comes
// later, and a print system that stays silent ends the wait with a message in its limit.
// Nothing is left in Qt's thread pool, which the program waits for when it leaves.
TEST_F(PrintJobTest, StoppedPrintSystemNeitherHoldsTheListNorTheLeaving)
{
    // A wait would last the whole answer limit: half of it tells a wait from a call that a
    // busy machine merely ran late.
    printSystem::setAnswerTimeoutForTests(2000);
    PrinterList::setProviderForTests(nullptr);
    PrivateCups::Stopped stopped(*cups, 8000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(PrinterList::instance().latest().has_value()) << "nothing read yet";
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);

    int timerTicks = 0;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] { ++timerTicks; });
    window.start(20);
    try {
        PrinterList::instance().snapshot();
        ADD_FAILURE() << "no answer, no list";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PrinterError);
        EXPECT_TRUE(error.description().contains(QStringLiteral("does not answer"))) << error.description().toStdString();
    }
    EXPECT_FALSE(stopped.woken()) << "the time limit ended the wait";
    EXPECT_GT(timerTicks, 5) << "the window's events ran while waiting";
}

// A call left behind is waited for by counting it: it counts from the moment it is handed
// to its thread, before the thread first runs, so a thread the system has not run yet is
// not mistaken for one that ended (it would then reach the print system while the process
// ends, and Qt's printer support is torn down under it). The call's copy, made as it is handed over, sees
// the count; it is released after the call was given up on.
TEST_F(PrintDrawingTest, ACallIsCountedAsRunningFromItsHandOverUntilItsWorkEnds)
{
    struct Probe {
        std::shared_ptr<std::atomic<int>> countSeen = std::make_shared<std::atomic<int>>(0);
        std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
        Probe() = default;
        Probe(const Probe& other) : countSeen(other.countSeen), released(other.released) { note(); }
        Probe(Probe&& other) noexcept : countSeen(other.countSeen), released(other.released) { note(); }
        void note() const { *countSeen = std::max(countSeen->load(), printSystem::runningCalls()); }
        int operator()() const
        {
            while (!*released)
                std::this_thread::yield();
            return 0;
        }
    };
    ASSERT_EQ(printSystem::runningCalls(), 0);
    printSystem::setAnswerTimeoutForTests(1);
    const Probe probe;
    EXPECT_THROW(printSystem::callWithTimeLimit<int>(Probe(probe)), AppError);
    EXPECT_EQ(*probe.countSeen, 1) << "counted as it was handed over";
    EXPECT_EQ(printSystem::runningCalls(), 1) << "a call given up on still runs";
    *probe.released = true;
    QElapsedTimer waited;
    waited.start();
    while (printSystem::runningCalls() > 0 && waited.elapsed() < 15000)
        std::this_thread::yield();
    EXPECT_EQ(printSystem::runningCalls(), 0) << "the count ends with the work";
    printSystem::setAnswerTimeoutForTests(0);
}

} // namespace
