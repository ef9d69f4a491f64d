#pragma once

#include "platform/devices/SaneOptions.h"
#include "platform/image/files/AdmittedPicture.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class EventWait;
class SaneDevice;
class ScanJob;
class QWidget;

// The scanner component: the SANE devices on this machine as numbered sources, one of
// which is opened and scanned from.
//
// Acquire blocks its caller until the picture is in, but the read runs on a thread of its
// own: the program's windows keep painting, and a small progress window shows how far the
// scan has come and offers Cancel. With ShowUI set, the scanner's settings window comes
// first. Failures are thrown as AppError; a scan that ends without a picture (Cancel in
// either window, or nothing scanned) throws UnexpectedFailure, which callers pass over
// without a message.
class Scanner : public QObject {
    Q_OBJECT
public:
    explicit Scanner(QWidget* owner = nullptr);
    ~Scanner() override;

    int SourceCount() const;
    QString SourceName(int index) const; // throws InvalidPropertyValue outside the list

    void setSourceIndex(int index) { m_sourceIndex = index; }
    int SourceIndex() const { return m_sourceIndex; }

    // Opens the source chosen by SourceIndex (closing one opened before); false when
    // there is no such source or the device does not answer in time.
    bool OpenSource();

    void setShowUI(bool show) { m_showUI = show; }
    bool ShowUI() const { return m_showUI; }

    // Kept for callers that ask for a blocking acquisition: Acquire always blocks.
    void setSyncAcquire(bool sync) { m_syncAcquire = sync; }
    bool SyncAcquire() const { return m_syncAcquire; }

    // Scans from the open source; the source is closed afterwards. The settings last
    // chosen in the settings window for this source are set again first, on either road
    // (the device forgets them once closed; a scanner's own software keeps them).
    void Acquire();

    // The last scanned picture, carrying the resolution it was scanned at (so that it
    // prints at the size scanned); null before the first scan and after a failed one.
    AdmittedPicture Picture() const { return m_picture; }

    // Stops a running scan, as the progress window's Cancel does.
    void cancel();

    // How long a device may take to open, and to stop after Cancel before the scan is
    // given up on and left to finish by itself.
    static constexpr int kOpenTimeoutMs = 30000;
    static constexpr int kCancelGraceMs = 3000;
    // A device that sends nothing for this long is taken as stuck.
    static constexpr int kSilenceTimeoutMs = 120000;

signals:
    // On the UI thread, as the scan goes: 0 to 100, or -1 from a device that does not
    // tell its height beforehand.
    void progressed(int percent);

private:
    QString deviceName(int index) const;

    QPointer<QWidget> m_owner;
    int m_sourceIndex = -1;
    int m_openIndex = -1;
    bool m_showUI = false;
    bool m_syncAcquire = false;
    std::shared_ptr<SaneDevice> m_device;
    std::shared_ptr<ScanJob> m_job;  // the running scan
    EventWait* m_scanWait = nullptr; // its wait, woken by Cancel
    bool m_cancelRequested = false;
    AdmittedPicture m_picture;
    QHash<QString, ScannerChoices> m_lastChoices; // by device name: the settings window's last Scan
};
