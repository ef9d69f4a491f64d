#include "platform/devices/PrintJob.h"

#include "platform/AppError.h"
#include "platform/devices/PrintSystem.h"
#include "platform/devices/PrinterList.h"
#include "platform/devices/PrinterResolution.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>

namespace printJobs {
namespace {

// The choices the system print dialog leaves for CUPS (sides, page set, ...): Qt keeps them
// on its CUPS engine under this key, as name and value pairs.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// What the job's thread and the waiting thread share. The waiting side may give up and
// leave; the job's thread then finishes on its own and sends nothing.
struct JobState {
    JobState() { sinceSignOfLife.start(); }

    std::atomic<bool> done{false};
    std::atomic<bool> givenUp{false};
    std::atomic<double> percent{-1};
    std::atomic<qint64> lastSignOfLifeMs{0};
    QElapsedTimer sinceSignOfLife; // read by both threads, started before either runs
    std::exception_ptr error;

    void signOfLife() { lastSignOfLifeMs = sinceSignOfLife.elapsed(); }
    qint64 silentForMs() const { return sinceSignOfLife.elapsed() - lastSignOfLifeMs; }
};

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

void submit(const printSystem::Connection& connection, const JobState& state, const Submission& job)
{
    cups_option_t* options = nullptr;
    int count = 0;
    for (qsizetype i = 0; i + 1 < job.dialogOptions.size(); i += 2)
        count = cupsAddOption(job.dialogOptions[i].toUtf8().constData(), job.dialogOptions[i + 1].toUtf8().constData(),
                              count, &options);
    count = cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
    if (!job.media.isEmpty())
        count = cupsAddOption("media", job.media.toUtf8().constData(), count, &options);

    const int jobId = cupsPrintFile2(connection.http(), job.printerName.toUtf8().constData(),
                                     job.file.toLocal8Bit().constData(), job.title.toUtf8().constData(), count, options);
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    cupsFreeOptions(count, options);
    if (jobId == 0 && !state.givenUp)
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("The printer did not take the job: %1").arg(reason));
}

void runJob(JobState& state, const JobSettings& settings, std::unique_ptr<QPrinter> printer, const PagePainter& paint)
{
    if (!printer)
        printer = printerFor(settings);
    state.signOfLife();
    if (state.givenUp)
        return;

    Submission job;
    job.printerName = printer->printerName();
    job.title = printer->docName();
    job.copies = std::max(1, printer->copyCount());
    job.dialogOptions = printer->printEngine()->property(kCupsOptionsKey).toStringList();
    const QPageLayout layout = printer->pageLayout();
    job.media = layout.pageSize().key();

    const printSystem::Connection connection([&state] { return state.givenUp.load(); });
    const int resolution = printerResolution::choose(printerResolution::supported(connection.http(), job.printerName));
    state.signOfLife();
    if (state.givenUp)
        return;

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/lumeno-print-XXXXXX.pdf"));
    if (!pdf.open())
        throw AppError(ErrorNumber::FileWriteFailed, QStringLiteral("The page could not be prepared: %1").arg(pdf.errorString()));
    job.file = pdf.fileName();

    // The page goes to a file first; the printer's paper, margins and resolution stay.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(job.file);
    printer->setPageLayout(layout);
    printer->setResolution(resolution);
    printer->setCopyCount(1); // the copies are the print system's to make

    QPainter dc;
    if (!dc.begin(printer.get()))
        throw AppError(ErrorNumber::PrinterError, QStringLiteral("The page could not be started."));
    const QSize printable(printer->width(), printer->height());
    try {
        paint(dc, printable, [&state](double percent) {
            state.percent = percent;
            state.signOfLife();
        });
    } catch (...) {
        dc.end(); // the unfinished page stays in the private file, which goes unsent
        throw;
    }
    dc.end();
    state.signOfLife();
    if (state.givenUp)
        return;
    submit(connection, state, job);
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
    const JobSettings job = configured ? settings : withPrinterChosen(settings);
    auto state = std::make_shared<JobState>();
    // Handed over whole to the job's thread, which ends its life there.
    auto printer = std::make_shared<std::unique_ptr<QPrinter>>(std::move(configured));
    printSystem::startDetached([state, job, printer, paint] {
        try {
            runJob(*state, job, std::move(*printer), paint);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
    });

    double shown = -1;
    // Only silence counts: a large page may take long to paint while it reports progress.
    printSystem::waitTurningEvents(
        [&] {
            if (state->done)
                return true;
            const double percent = state->percent;
            if (percent >= 0 && percent != shown && progress) {
                shown = percent;
                progress(percent);
            }
            if (state->silentForMs() > printSystem::answerTimeoutMs())
                state->givenUp = true;
            return state->givenUp.load();
        },
        std::numeric_limits<int>::max());

    if (!state->done) {
        state->givenUp = true;
        throw printSystem::notAnswering();
    }
    if (state->error)
        std::rethrow_exception(state->error);
    if (progress)
        progress(100);
}

} // namespace printJobs
