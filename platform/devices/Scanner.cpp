#include "platform/devices/Scanner.h"

#include "platform/AppError.h"
#include "platform/DialogRunner.h"
#include "platform/devices/SaneDevice.h"
#include "platform/devices/SaneOptions.h"
#include "platform/devices/ScanJob.h"
#include "platform/devices/ScanProgressWindow.h"
#include "platform/devices/ScannerDialog.h"
#include "platform/devices/ScannerSources.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// How often a wait looks at the other thread's work.
constexpr int kPollMs = 30;

// Runs the program's events (input too when `withInput`) until `done` or the deadline.
// `tick` runs on every look. Returns whether `done` came true.
bool waitFor(const std::function<bool()>& done, QDeadlineTimer deadline, bool withInput,
             const std::function<void()>& tick = {})
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (tick)
            tick();
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    if (!done())
        loop.exec(withInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return done();
}

AppError cancelledError() { return AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("The scan was cancelled.")); }

} // namespace

Scanner::Scanner(QWidget* owner) : m_owner(owner) {}

Scanner::~Scanner()
{
    // A scan still running here has been given up on; it ends by itself.
    if (m_job)
        m_job->cancel();
}

int Scanner::SourceCount() const { return int(scannerSources::sources().size()); }

QString Scanner::SourceName(int index) const
{
    const QList<scannerSources::Source> sources = scannerSources::sources();
    if (index < 0 || index >= sources.size())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    return sources[index].displayName;
}

QString Scanner::deviceName(int index) const
{
    const QList<scannerSources::Source> sources = scannerSources::sources();
    return index >= 0 && index < sources.size() ? sources[index].deviceName : QString();
}

bool Scanner::OpenSource()
{
    m_device.reset();
    m_openIndex = -1;
    const QString name = deviceName(m_sourceIndex);
    if (name.isEmpty())
        return false;
    // Opening may probe the device for a long while: on another thread, with the windows
    // painting meanwhile. A device that does not answer in time is left to the thread.
    struct Opening {
        std::atomic<bool> done{false};
        std::shared_ptr<SaneDevice> device;
        QString failure;
    };
    auto opening = std::make_shared<Opening>();
    std::thread([opening, name] {
        opening->device = SaneDevice::open(name, &opening->failure);
        opening->done.store(true, std::memory_order_release);
    }).detach();
    if (!waitFor([&] { return opening->done.load(std::memory_order_acquire); }, QDeadlineTimer(kOpenTimeoutMs), false))
        return false;
    m_device = opening->device;
    if (m_device)
        m_openIndex = m_sourceIndex;
    return m_device != nullptr;
}

QString Scanner::failureText(const QString& reason) const
{
    return QStringLiteral("The scanner could not scan: %1").arg(reason);
}

void Scanner::cancel()
{
    if (!m_job)
        return;
    m_cancelRequested = true;
    m_job->cancel();
}

void Scanner::Acquire()
{
    m_picture = QImage();
    std::shared_ptr<SaneDevice> device = std::move(m_device);
    m_device.reset();
    if (!device)
        throw AppError(ErrorNumber::DeviceFailure, QStringLiteral("No scanner is open."));

    if (m_showUI) {
        const ScannerChoices choices = saneOptions::read(device->handle());
        ScannerDialog dialog(SourceName(m_openIndex), choices, m_owner);
        DialogRunner::runModal(&dialog);
        if (!dialog.accepted())
            throw cancelledError();
        if (const QString failure = saneOptions::apply(device->handle(), dialog.choices()); !failure.isEmpty())
            throw AppError(ErrorNumber::DeviceFailure, failureText(failure));
    }

    auto job = std::make_shared<ScanJob>(device);
    device.reset(); // the job holds the device until its read comes back
    m_job = job;
    m_cancelRequested = false;
    ScanProgressWindow progress(m_owner);
    progress.setWindowModality(Qt::ApplicationModal);
    connect(&progress, &ScanProgressWindow::cancelled, this, &Scanner::cancel);
    if (m_owner && m_owner->isVisible()) { // over the window the scan was started from
        progress.adjustSize();
        progress.move(m_owner->window()->frameGeometry().center() - progress.rect().center());
    }
    progress.show();
    ScanJob::start(job);

    int lastPercent = -1;
    qint64 lastBytes = -1;
    bool silent = false;
    QElapsedTimer silence;
    silence.start();
    QDeadlineTimer cancelDeadline(QDeadlineTimer::Forever);
    bool stuck = false;
    auto reportProgress = [&] {
        const int percent = job->percent();
        if (percent != lastPercent) {
            lastPercent = percent;
            progress.setPercent(percent);
            emit progressed(percent);
        }
    };
    waitFor([&] { return job->finished() || stuck; }, QDeadlineTimer(QDeadlineTimer::Forever), true, [&] {
        reportProgress();
        if (job->bytesRead() != lastBytes) {
            lastBytes = job->bytesRead();
            silence.restart();
        }
        if (job->finished())
            return;
        if (m_cancelRequested && cancelDeadline.isForever())
            cancelDeadline.setRemainingTime(kCancelGraceMs);
        if (silence.hasExpired(kSilenceTimeoutMs) && cancelDeadline.isForever()) {
            silent = true;
            job->cancel();
            cancelDeadline.setRemainingTime(kCancelGraceMs);
        }
        stuck = cancelDeadline.hasExpired();
    });
    reportProgress(); // the share reached in the last moments
    m_job.reset();
    progress.hide();

    if (silent)
        throw AppError(ErrorNumber::DeviceFailure, failureText(QStringLiteral("the scanner stopped answering.")));
    if (!job->finished()) // the device does not stop: the read is left behind
        throw cancelledError();
    switch (job->outcome()) {
    case ScanJob::Outcome::Picture:
        m_picture = job->picture();
        return;
    case ScanJob::Outcome::Cancelled:
        throw cancelledError();
    case ScanJob::Outcome::Failed:
        throw AppError(ErrorNumber::DeviceFailure, failureText(job->failure()));
    }
}
