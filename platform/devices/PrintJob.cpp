#include "platform/devices/PrintJob.h"

#include "platform/AppError.h"
#include "platform/devices/CupsApi.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "platform/devices/PrinterResolution.h"

#include <QDir>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

namespace printJobs {
namespace {

// The choices the system print dialog leaves for CUPS (sides, page set, ...): Qt keeps them
// on its CUPS engine under this key, as name and value pairs.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::unique_ptr<QPrinter> printerFor(const JobSettings& settings)
{
    const QString& name = settings.printerName;
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("The printer \"%1\" is not available.").arg(name));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(name);
    // Qt keeps its own paper when it changes printers: the printer's own paper, with the
    // margins it needs and no more.
    const QPageSize paper = QPrinterInfo::printerInfo(name).defaultPageSize();
    if (paper.isValid())
        printer->setPageSize(paper);
    QPageLayout layout = printer->pageLayout();
    layout.setMargins(layout.minimumMargins());
    printer->setPageLayout(layout);
    printer->setPageOrientation(settings.orientation);
    printer->setCopyCount(std::max(1, settings.copies));
    printer->setDocName(settings.documentName);
    return printer;
}

struct Submission {
    QString printerName;
    QString file;
    QString title;
    int copies = 1;
    QString media;
    QStringList dialogOptions;
};

// The page on its way: the printer set up to paint it into a private PDF, and the
// connection and file it is sent with. Held whole by whichever thread uses it last: a
// print-system call given up on may still hold it when the page is done with.
struct Page {
    std::unique_ptr<QPrinter> printer;
    Submission job;
    std::unique_ptr<QTemporaryFile> pdf;
    std::shared_ptr<std::atomic<bool>> givenUp = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<printSystem::Connection> connection;
};

// Runs on a print-system call's thread: a call given up on gives up its waits on the
// scheduler too.
class GiveUpWhenStopped {
public:
    GiveUpWhenStopped(std::stop_token stop, const Page& page)
        : m_onStop(std::move(stop), [flag = page.givenUp] { *flag = true; })
    {
    }

private:
    std::stop_callback<std::function<void()>> m_onStop;
};

// On a print-system call's thread: the printer's resolution, and the printer turned to a
// private PDF with the paper, margins and resolution it will print with.
std::shared_ptr<Page> prepare(std::shared_ptr<Page> page)
{
    QPrinter& printer = *page->printer;
    Submission& job = page->job;
    job.printerName = printer.printerName();
    job.title = printer.docName();
    job.copies = std::max(1, printer.copyCount());
    job.dialogOptions = printer.printEngine()->property(kCupsOptionsKey).toStringList();
    const QPageLayout layout = printer.pageLayout();
    job.media = layout.pageSize().key();

    page->connection = std::make_unique<printSystem::Connection>([flag = page->givenUp] { return flag->load(); });
    const int resolution
        = printerResolution::choose(printerResolution::supported(page->connection->http(), job.printerName));

    page->pdf = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/lumeno-print-XXXXXX.pdf"));
    if (!page->pdf->open())
        throw AppError(ErrorNumber::FileWriteFailed,
                       QStringLiteral("The page could not be prepared: %1").arg(page->pdf->errorString()));
    job.file = page->pdf->fileName();

    // The page goes to a file first; the printer's paper, margins and resolution stay.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(job.file);
    printer.setPageLayout(layout);
    printer.setResolution(resolution);
    printer.setCopyCount(1); // the copies are the print system's to make
    return page;
}

// Paints the page into the private PDF; our own work, which always ends.
void paintPage(QPrinter& printer, const PagePainter& paint, const Progress& report)
{
    QPainter dc;
    if (!dc.begin(&printer))
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("The page could not be started."));
    const QSize printable(printer.width(), printer.height());
    try {
        paint(dc, printable, report);
    } catch (...) {
        dc.end(); // the unfinished page stays in the private file, which goes unsent
        throw;
    }
    dc.end();
}

// On a print-system call's thread: hands the painted page to the scheduler.
void submit(const Page& page)
{
    const Submission& job = page.job;
    const CupsApi& cups = cupsApi();
    cups_option_t* options = nullptr;
    int count = 0;
    for (qsizetype i = 0; i + 1 < job.dialogOptions.size(); i += 2)
        count = cups.cupsAddOption(job.dialogOptions[i].toUtf8().constData(), job.dialogOptions[i + 1].toUtf8().constData(),
                                   count, &options);
    count = cups.cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
    if (!job.media.isEmpty())
        count = cups.cupsAddOption("media", job.media.toUtf8().constData(), count, &options);

    const int jobId
        = cups.cupsPrintFile2(page.connection->http(), job.printerName.toUtf8().constData(),
                              job.file.toLocal8Bit().constData(), job.title.toUtf8().constData(), count, options);
    const QString reason = QString::fromUtf8(cups.cupsLastErrorString());
    cups.cupsFreeOptions(count, options);
    if (jobId == 0 && !*page.givenUp)
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("The printer did not take the job: %1").arg(reason));
}

// Paints the page on a thread of its own while this thread shows its progress and keeps
// the window's events running; waits for the painting whatever happens, for it uses the
// caller's painter and picture. True when the program is leaving meanwhile.
bool paintOffThisThread(QPrinter& printer, const PagePainter& paint, const Progress& progress)
{
    QObject here;
    std::atomic<double> percent{-1};
    const auto news = std::make_shared<Doorbell>();
    news->listen(&here, [&] {
        if (progress)
            progress(percent);
    });
    BackgroundTask<void> painting;
    painting.start([&] {
        paintPage(printer, paint, [&](double reached) {
            percent = reached;
            news->ring();
        });
    });
    const bool leaving = !painting.waitWithEvents();
    news->stopListening();
    painting.take(); // waits for the painting when the program is leaving
    return leaving;
}

// The printer a job without a system-dialog printer goes to, read from the printer list
// on the caller's thread.
JobSettings withPrinterChosen(const JobSettings& settings)
{
    const PrinterSnapshot printers = PrinterList::instance().snapshot();
    if (printers.names.isEmpty())
        throw AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("No printer found attached to this computer."));
    JobSettings chosen = settings;
    if (chosen.printerName.isEmpty())
        chosen.printerName = printers.defaultPrinter;
    return chosen;
}

} // namespace

void printPage(const JobSettings& settings, std::unique_ptr<QPrinter> configured, const PagePainter& paint,
               const Progress& progress)
{
    auto page = std::make_shared<Page>();
    if (configured) {
        page->printer = std::move(configured);
    } else {
        page->printer = printSystem::callWithTimeLimit<std::unique_ptr<QPrinter>>(
            [job = withPrinterChosen(settings)] { return printerFor(job); });
    }
    page = printSystem::callWithTimeLimit<std::shared_ptr<Page>>([page](std::stop_token stop) {
        const GiveUpWhenStopped giveUp(std::move(stop), *page);
        return prepare(page);
    });
    if (paintOffThisThread(*page->printer, paint, progress))
        throw printSystem::notAnswering(); // nothing is sent while the program leaves
    printSystem::callWithTimeLimit<void>([page](std::stop_token stop) {
        const GiveUpWhenStopped giveUp(std::move(stop), *page);
        submit(*page);
    });
    if (progress)
        progress(100);
}

} // namespace printJobs
