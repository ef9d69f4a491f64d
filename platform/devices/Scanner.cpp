#include "platform/devices/Scanner.h"

#include "platform/AppError.h"
#include "platform/devices/SaneDevice.h"
#include "platform/devices/SaneOptions.h"
#include "platform/devices/ScanJob.h"
#include "platform/devices/ScanProgressWindow.h"
#include "platform/devices/ScannerDialog.h"
#include "platform/devices/ScannerSources.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/image/files/PictureGate.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QTimer>

#include <cmath>

namespace {

// The picture marked with the resolution it was scanned at; a device that does not say
// leaves the picture's own.
QImage withResolution(QImage picture, const ScanResolution& dpi)
{
    constexpr double kMetresPerInch = 0.0254;
    if (picture.isNull())
        return picture;
    if (dpi.across >= 1)
        picture.setDotsPerMeterX(int(std::nearbyint(dpi.across / kMetresPerInch)));
    if (dpi.down >= 1)
        picture.setDotsPerMeterY(int(std::nearbyint(dpi.down / kMetresPerInch)));
    return picture;
}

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
    BackgroundTask<std::shared_ptr<SaneDevice>> opening;
    opening.start([name] {
        QString failure;
        return SaneDevice::open(name, &failure);
    });
    if (!opening.waitWithEvents(QDeadlineTimer(kOpenTimeoutMs))) {
        opening.leaveBehind();
        return false;
    }
    m_device = opening.take();
    if (m_device)
        m_openIndex = m_sourceIndex;
    return m_device != nullptr;
}

void Scanner::cancel()
{
    if (!m_job)
        return;
    m_cancelRequested = true;
    m_job->cancel();
    if (m_scanWait)
        m_scanWait->wake();
}

void Scanner::Acquire()
{
    m_picture = AdmittedPicture();
    std::shared_ptr<SaneDevice> device = std::move(m_device);
    m_device.reset();
    if (!device)
        throw AppError(ErrorNumber::DeviceFailure, QStringLiteral("No scanner is open."));

    const QString deviceKey = deviceName(m_openIndex);
    if (const auto last = m_lastChoices.constFind(deviceKey); last != m_lastChoices.constEnd()) {
        // What the device no longer takes stays as the device has it: no reason to refuse
        // the scan.
        saneOptions::apply(device->handle(), saneOptions::withValuesOf(saneOptions::read(device->handle()), *last));
    }
    if (m_showUI) {
        const ScannerChoices choices = saneOptions::read(device->handle());
        ScannerDialog dialog(SourceName(m_openIndex), choices, m_owner);
        DialogRunner::runModal(&dialog);
        if (!dialog.accepted())
            throw ScanJob::cancelled();
        if (const QString failure = saneOptions::apply(device->handle(), dialog.choices()); !failure.isEmpty())
            throw ScanJob::failed(failure);
        m_lastChoices.insert(deviceKey, dialog.choices());
    }
    const ScanResolution resolution = saneOptions::resolution(device->handle());

    auto news = std::make_shared<Doorbell>();
    auto job = std::make_shared<ScanJob>(device, news);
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

    // The progress window takes clicks (its Cancel) while the scan runs. The wait looks
    // again whenever the device has sent something, the read has ended, Cancel was asked
    // for or a time limit has passed.
    EventWait wait(QEventLoop::AllEvents);
    news->listen(&wait, [&wait] { wait.wake(); });
    BackgroundTask<AdmittedPicture> reading;
    reading.whenFinished(&wait, [&wait] { wait.wake(); });
    QTimer silence;     // restarted by every byte the device sends
    QTimer cancelGrace; // how long a cancelled device has to stop
    for (QTimer* timer : {&silence, &cancelGrace}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, &wait, &EventWait::wake);
    }
    int lastPercent = -1;
    qint64 lastBytes = -1;
    bool silent = false;
    bool cancelling = false;
    auto reportProgress = [&] {
        const int percent = job->percent();
        if (percent != lastPercent) {
            lastPercent = percent;
            progress.setPercent(percent);
            emit progressed(percent);
        }
    };
    m_scanWait = &wait;
    reading.start([job] { return job->run(); });
    silence.start(kSilenceTimeoutMs);
    wait.until([&] {
        reportProgress();
        if (job->bytesRead() != lastBytes) {
            lastBytes = job->bytesRead();
            if (!cancelling)
                silence.start(kSilenceTimeoutMs);
        }
        if (reading.isFinished())
            return true;
        if (!cancelling && (m_cancelRequested || !silence.isActive())) {
            silent = !m_cancelRequested;
            if (silent)
                job->cancel();
            cancelling = true;
            cancelGrace.start(kCancelGraceMs);
        }
        return cancelling && !cancelGrace.isActive(); // the device does not stop
    });
    m_scanWait = nullptr;
    news->stopListening();
    reportProgress(); // the share reached in the last moments
    m_job.reset();
    progress.hide();

    const bool ended = reading.isFinished();
    if (!ended)
        reading.leaveBehind(); // the device does not stop: its read finishes on its own
    if (silent)
        throw ScanJob::failed(QStringLiteral("the scanner stopped answering."));
    if (!ended)
        throw ScanJob::cancelled();
    // The job admitted what the device sent; stamped with the resolution it was scanned at,
    // the picture passes the gate once more (a copy of shared data, no pixel work).
    m_picture = pictureGate::admitMade(withResolution(reading.take().picture(), resolution));
}
