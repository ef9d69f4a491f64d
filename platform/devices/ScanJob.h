#pragma once

#include "platform/WorkOffUiThread.h"
#include "platform/devices/SaneDevice.h"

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
    enum class Outcome { Picture, Cancelled, Failed };

    ScanJob(std::shared_ptr<SaneDevice> device, std::shared_ptr<Doorbell> news)
        : m_device(std::move(device)), m_news(std::move(news)) {}

    // Reads the scan, on the thread of the task that runs it.
    void run();

    // Any thread: asks the device to stop; the read ends with Cancelled.
    void cancel();

    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // 0 to 100; -1 while a device that does not tell its height sends.
    int percent() const { return m_percent.load(std::memory_order_relaxed); }
    // Grows while the device sends; a device that has stopped sending leaves it still.
    qint64 bytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

    // Valid once finished.
    Outcome outcome() const { return m_outcome; }
    const QImage& picture() const { return m_picture; }
    const QString& failure() const { return m_failure; } // what went wrong, for the user

private:
    Outcome read();
    void finish(Outcome outcome);

    std::shared_ptr<SaneDevice> m_device;
    std::shared_ptr<Doorbell> m_news;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_percent{0};
    std::atomic<qint64> m_bytesRead{0};
    Outcome m_outcome = Outcome::Failed;
    QImage m_picture;
    QString m_failure;
};
