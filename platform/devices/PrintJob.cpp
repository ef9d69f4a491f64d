#include "platform/devices/PrintJob.h"

#include "platform/AppError.h"

#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

namespace printJobs {
namespace {

constexpr int kDefaultAnswerTimeoutMs = 30000;
constexpr int kPollIntervalMs = 15;
// The choices the system print dialog leaves for CUPS (sides, page set, ...): Qt keeps them
// on its CUPS engine under this key, as name and value pairs.
constexpr auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::atomic<int> g_answerTimeoutMs{0};
std::atomic<int> g_runningJobs{0};

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// What the job's thread and the waiting thread share. The waiting side may give up and
// leave; the job's thread then finishes on its own and sends nothing.
struct JobState {
    std::atomic<bool> done{false};
    std::atomic<bool> givenUp{false};
    std::atomic<double> percent{-1};
    std::atomic<qint64> lastSignOfLifeMs{nowMs()};
    std::exception_ptr error;

    void signOfLife() { lastSignOfLifeMs = nowMs(); }
};

AppError notAnswering()
{
    return AppError(ErrorNumber::PrinterError,
                    QStringLiteral("The printer does not answer. Please check that it is switched on and try again."));
}

int chooseResolution(const QList<int>& supported)
{
    int best = 0;
    for (int dpi : supported) {
        if (dpi <= kMaxResolution && dpi > best)
            best = dpi;
    }
    if (best == 0 && !supported.isEmpty())
        best = *std::min_element(supported.begin(), supported.end());
    return best > 0 ? best : kMaxResolution;
}

std::unique_ptr<QPrinter> printerFor(const JobSettings& settings)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("No printer found attached to this computer."));
    const QString name = settings.printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : settings.printerName;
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

// Keeps libcups waiting for the scheduler until the waiting side gives up.
int keepWaiting(http_t*, void* state) { return static_cast<JobState*>(state)->givenUp ? 0 : 1; }

struct Submission {
    QString printerName;
    QString file;
    QString title;
    int copies = 1;
    QString media;
    QStringList dialogOptions;
};

void submit(JobState& state, const Submission& job)
{
    cups_option_t* options = nullptr;
    int count = 0;
    for (qsizetype i = 0; i + 1 < job.dialogOptions.size(); i += 2)
        count = cupsAddOption(job.dialogOptions[i].toUtf8().constData(), job.dialogOptions[i + 1].toUtf8().constData(),
                              count, &options);
    count = cupsAddOption("copies", QByteArray::number(job.copies).constData(), count, &options);
    if (!job.media.isEmpty())
        count = cupsAddOption("media", job.media.toUtf8().constData(), count, &options);

    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, answerTimeoutMs(),
                                nullptr);
    if (!http) {
        cupsFreeOptions(count, options);
        throw notAnswering();
    }
    httpSetTimeout(http, 0.2, keepWaiting, &state);
    const int jobId = cupsPrintFile2(http, job.printerName.toUtf8().constData(), job.file.toLocal8Bit().constData(),
                                     job.title.toUtf8().constData(), count, options);
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    httpClose(http);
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
    const int resolution = chooseResolution(printer->supportedResolutions());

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
    submit(state, job);
}

} // namespace

int answerTimeoutMs()
{
    const int forTests = g_answerTimeoutMs;
    return forTests > 0 ? forTests : kDefaultAnswerTimeoutMs;
}

void setAnswerTimeoutForTests(int milliseconds) { g_answerTimeoutMs = milliseconds; }

int runningJobs() { return g_runningJobs; }

void printPage(const JobSettings& settings, std::unique_ptr<QPrinter> configured, const PagePainter& paint,
               const Progress& progress)
{
    auto state = std::make_shared<JobState>();
    ++g_runningJobs;
    std::thread([state, settings, printer = std::move(configured), paint]() mutable {
        try {
            runJob(*state, settings, std::move(printer), paint);
        } catch (...) {
            state->error = std::current_exception();
        }
        printer.reset();
        --g_runningJobs;
        state->done = true;
    }).detach();

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollIntervalMs);
    double shown = -1;
    bool gaveUp = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (state->done) {
            loop.quit();
            return;
        }
        const double percent = state->percent;
        if (percent >= 0 && percent != shown && progress) {
            shown = percent;
            progress(percent);
        }
        if (nowMs() - state->lastSignOfLifeMs > answerTimeoutMs()) {
            state->givenUp = true;
            gaveUp = true;
            loop.quit();
        }
    });
    poll.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    poll.stop();

    if (gaveUp)
        throw notAnswering();
    if (state->error)
        std::rethrow_exception(state->error);
    if (progress)
        progress(100);
}

} // namespace printJobs
