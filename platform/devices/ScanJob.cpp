#include "platform/devices/ScanJob.h"

#include "platform/devices/SaneApi.h"
#include "platform/devices/ScanFrameBytes.h"
#include "platform/devices/ScanLines.h"
#include "platform/image/files/PictureGate.h"

#include <sane/sane.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

// A three-pass scan sends three frames; anything beyond that is not a picture we know.
constexpr int kMostFrames = 3;
constexpr int kUnknownShare = -1; // a hand scanner: how far it is cannot be told

ScanFrame::Channel channelOf(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_RGB:
        return ScanFrame::Channel::Rgb;
    case SANE_FRAME_RED:
        return ScanFrame::Channel::Red;
    case SANE_FRAME_GREEN:
        return ScanFrame::Channel::Green;
    case SANE_FRAME_BLUE:
        return ScanFrame::Channel::Blue;
    default:
        return ScanFrame::Channel::Grey;
    }
}

bool knownFormat(SANE_Frame format)
{
    return format == SANE_FRAME_GRAY || format == SANE_FRAME_RGB || format == SANE_FRAME_RED || format == SANE_FRAME_GREEN
        || format == SANE_FRAME_BLUE;
}

} // namespace

void ScanJob::cancel()
{
    // sane_cancel may be called while another thread is inside sane_read: that is how
    // a read is stopped.
    if (!m_cancelled.exchange(true))
        saneApi().cancel(m_device->handle());
}

AppError ScanJob::cancelled() { return AppError(ErrorNumber::UnexpectedFailure, QStringLiteral("The scan was cancelled.")); }

AppError ScanJob::failed(const QString& reason)
{
    return AppError(ErrorNumber::DeviceFailure, QStringLiteral("The scanner could not scan: %1").arg(reason));
}

AdmittedPicture ScanJob::run()
{
    Outcome outcome = Outcome::Failed;
    try {
        outcome = read();
    } catch (const std::exception&) { // a picture larger than the memory left
        m_picture = AdmittedPicture();
        m_failure = QStringLiteral("There is not enough memory for the scanned picture.");
    }
    saneApi().cancel(m_device->handle()); // ends the scan on the device, whatever happened
    switch (outcome) {
    case Outcome::Picture:
        return std::exchange(m_picture, AdmittedPicture());
    case Outcome::Cancelled:
        throw cancelled();
    case Outcome::Failed:
        break;
    }
    throw failed(m_failure);
}

ScanJob::Outcome ScanJob::read()
{
    SANE_Handle handle = m_device->handle();
    std::vector<ScanFrame> frames;
    auto failed = [this](const QString& why) {
        m_failure = why;
        return Outcome::Failed;
    };
    auto stopped = [this, &failed](SANE_Status status) {
        return status == SANE_STATUS_CANCELLED || m_cancelled ? Outcome::Cancelled : failed(saneStatusText(status));
    };
    for (;;) {
        if (m_cancelled)
            return Outcome::Cancelled;
        if (const SANE_Status status = saneApi().start(handle); status != SANE_STATUS_GOOD)
            return stopped(status);
        SANE_Parameters p{};
        if (const SANE_Status status = saneApi().get_parameters(handle, &p); status != SANE_STATUS_GOOD)
            return stopped(status);
        ScanFrame frame;
        frame.channel = channelOf(p.format);
        frame.depth = p.depth;
        frame.pixelsPerLine = p.pixels_per_line;
        frame.bytesPerLine = p.bytes_per_line;
        if (!knownFormat(p.format) || !frame.readable())
            return failed(QStringLiteral("The scanner sends its picture in a form this program cannot read."));
        // A hand scanner does not know its height beforehand (lines = -1).
        if (p.lines > 0 && !pictureGate::admitsSize(QSize(p.pixels_per_line, p.lines)))
            return failed(QStringLiteral("The scanned picture would be too large (%1 x %2 pixels).")
                              .arg(p.pixels_per_line)
                              .arg(p.lines));
        const int frameNumber = int(frames.size());
        const int framesExpected = p.format == SANE_FRAME_GRAY || p.format == SANE_FRAME_RGB ? 1 : kMostFrames;
        ScanFrameBytes bytes(p.pixels_per_line, p.bytes_per_line, p.lines);
        for (;;) {
            SANE_Int got = 0;
            const SANE_Status status
                = saneApi().read(handle, reinterpret_cast<SANE_Byte*>(bytes.room()), bytes.roomSize(), &got);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                return stopped(status);
            m_bytesRead.fetch_add(std::max<SANE_Int>(got, 0), std::memory_order_relaxed);
            if (!bytes.took(got))
                return failed(QStringLiteral("The scanned picture would be too large."));
            const int framePercent = bytes.percent();
            m_percent.store(framePercent < 0 ? kUnknownShare : (frameNumber * 100 + framePercent) / framesExpected,
                            std::memory_order_relaxed);
            m_news->ring();
        }
        frame.bytes = bytes.take();
        frames.push_back(std::move(frame));
        if (p.last_frame || int(frames.size()) >= kMostFrames)
            break;
    }
    if (m_cancelled)
        return Outcome::Cancelled;
    // Every picture that comes in passes the gate; a scan's lines are put together by the
    // program itself, so only the rules for a made picture apply.
    m_picture = pictureGate::admitMade(scanLines::toPicture(frames));
    if (m_picture.isNull()) {
        const bool noLines = std::all_of(frames.begin(), frames.end(), [](const ScanFrame& f) { return f.lines() == 0; });
        // Nothing scanned is no picture to complain about: it counts as cancelled.
        return noLines ? Outcome::Cancelled : failed(QStringLiteral("The scanned picture could not be put together."));
    }
    m_percent.store(100, std::memory_order_relaxed);
    m_news->ring();
    return Outcome::Picture;
}
