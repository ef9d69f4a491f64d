#pragma once

#include "platform/AppError.h"
#include "platform/devices/SaneDevice.h"
#include "platform/image/files/AdmittedPicture.h"
#include "platform/threads/WorkOffUiThread.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

// One acquisition read off the user-interface thread: every frame the device sends
// (one for a single-pass scan, three for a three-pass one), then the picture made of
// them. run() is the work of a BackgroundTask; it rings `news` as the device sends, and
// may be cancelled from any thread at any time. A job whose device stops answering can be
// left behind: it holds the device open until the read comes back.
class ScanJob {
public:
    ScanJob(std::shared_ptr<SaneDevice> device, std::shared_ptr<Doorbell> news)
        : m_device(std::move(device)), m_news(std::move(news))
    {
    }

    // Reads the scan, on the thread of the task that runs it: the picture, or cancelled()
    // or failed() thrown.
    AdmittedPicture run();

    // A scan that ends without a picture (Cancel, or nothing scanned): UnexpectedFailure,
    // which callers pass over without a message.
    static AppError cancelled();
    // A scan the device or the picture let down, in words for the user.
    static AppError failed(const QString& reason);

    // Any thread: asks the device to stop; the read ends with cancelled().
    void cancel();

    // 0 to 100; -1 while a device that does not tell its height sends.
    int percent() const { return m_percent.load(std::memory_order_relaxed); }
    // Grows while the device sends; a device that has stopped sending leaves it still.
    qint64 bytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

private:
    enum class Outcome { Picture, Cancelled, Failed };
    Outcome read();

    std::shared_ptr<SaneDevice> m_device;
    std::shared_ptr<Doorbell> m_news;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_percent{0};
    std::atomic<qint64> m_bytesRead{0};
    AdmittedPicture m_picture;
    QString m_failure;
};
