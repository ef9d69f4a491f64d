#include "platform/image/files/QtReader.h"

#include "platform/AppError.h"
#include "platform/WorkOffUiThread.h"
#include "platform/image/files/ClaimedLengths.h"
#include "platform/image/files/DataCoverage.h"
#include "platform/image/files/FileCompleteness.h"
#include "platform/image/files/GifScreen.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/RowBands.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <cmath>

namespace qtReader {
namespace {

using imageFiles::FileType;

// How often the estimate of a long decoding's progress moves.
constexpr int kEstimateStepMs = 30;

const char* formatName(FileType type)
{
    switch (type) {
    case FileType::Bmp:
        return "bmp";
    case FileType::Gif:
        return "gif";
    case FileType::Png:
        return "png";
    case FileType::Tiff:
        return "tiff";
    case FileType::Tga:
        return "tga";
    case FileType::Jpeg:
        return "jpeg";
    }
    return "";
}

bool isComplete(FileType type, const QByteArray& bytes)
{
    switch (type) {
    case FileType::Gif:
        return fileCompleteness::gifIsComplete(bytes);
    case FileType::Bmp:
        return fileCompleteness::bmpIsComplete(bytes);
    // Qt's PNG and TIFF readers refuse cut-off files themselves, but only after taking
    // the whole picture's memory.
    case FileType::Png:
        return dataCoverage::pngCanHoldPicture(bytes);
    case FileType::Tiff:
        return dataCoverage::tiffCanHoldPicture(bytes);
    default:
        return true;
    }
}

[[noreturn]] void damaged() { throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete")); }

struct Decoded {
    QImage picture;
    QString error;
    bool outOfMemory = false; // decoded, but no memory for the working format's copy
};

Decoded decodeWhole(const QByteArray& bytes, FileType type)
{
    QByteArray shared = bytes; // the worker's own handle on the same bytes
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(type));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    Decoded result;
    // Qt's readers decode into the picture they are given when its size and format are the
    // ones they would make: so the picture's memory comes from the picture allocator. Not
    // where a GIF's frame and screen disagree: the picture made is not the size told.
    const QSize size = reader.size();
    const bool sizeIsTheResult = type != FileType::Gif || gifScreen::largestPicture(bytes) == size;
    if (size.isValid() && sizeIsTheResult && imageLimits::fits(size.width(), size.height()))
        result.picture = pictureMemory::allocate(size, reader.imageFormat(),
                                                 type == FileType::Bmp ? pictureMemory::Pages::ClearedAsWritten
                                                                       : pictureMemory::Pages::TouchedAsWritten);
    if (!reader.read(&result.picture) || result.picture.isNull()) {
        // A reader that fails half-way may leave its half picture behind.
        result.picture = QImage();
        result.error = reader.errorString();
        return result;
    }
    // Brought to the working format here, so that a large picture's conversion also runs
    // while the window keeps painting.
    try {
        result.picture = imageFiles::toWorkingFormat(result.picture);
    } catch (const AppError& error) {
        result.picture = QImage();
        result.error = error.description();
        result.outOfMemory = true;
    }
    return result;
}

// A GIF frame in a corner of a large screen: the frame read alone, laid on the screen
// filled with the background colour on all cores.
Decoded decodeFrameOnScreen(const QByteArray& bytes, const gifScreen::Layout& layout)
{
    Decoded frame = decodeWhole(gifScreen::frameWithSpareBackground(bytes, layout), FileType::Gif);
    if (frame.picture.isNull())
        return frame;
    const QRgb background = frame.picture.pixel(gifScreen::spareBackgroundPixel(layout));
    Decoded result;
    result.picture = pictureMemory::allocate(layout.screen, QImage::Format_RGB32, pictureMemory::Pages::TouchedAsWritten);
    if (result.picture.isNull()) {
        result.outOfMemory = true;
        return result;
    }
    uchar* const bits = result.picture.bits();
    const qsizetype stride = result.picture.bytesPerLine();
    const uchar* const frameBits = frame.picture.constBits();
    const qsizetype frameStride = frame.picture.bytesPerLine();
    const QRect at = layout.frame;
    rowBands::run(layout.screen.height(), layout.screen.width(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row, row + layout.screen.width(), background);
            if (y >= at.top() && y <= at.bottom())
                std::memcpy(row + at.left(), frameBits + (y - at.top()) * frameStride,
                            std::size_t(at.width()) * sizeof(QRgb));
        }
    });
    return result;
}

Decoded decode(const QByteArray& bytes, FileType type)
{
    if (type == FileType::Gif)
        if (const std::optional<gifScreen::Layout> layout = gifScreen::smallFrame(bytes))
            return decodeFrameOnScreen(bytes, *layout);
    return decodeWhole(bytes, type);
}

// Qt's readers report nothing while they work. For a picture large enough to take a
// while, the decoding runs on a worker thread and this thread reports an estimate from
// the time taken so far, rising towards 90 and never reaching it.
Decoded decodeReportingProgress(const QByteArray& bytes, FileType type, qint64 pixels,
                                const std::function<void(int)>& progress)
{
    BackgroundTask<Decoded> job; // waited for also when a report throws: it reads `bytes`
    job.start([&bytes, type] { return decode(bytes, type); });
    const double expectedMs = std::max(50.0, double(pixels) * 20e-6); // about 20 ns a pixel
    QElapsedTimer clock;
    clock.start();
    int last = -1;
    // Reported at once, however quick the decoding turns out.
    auto report = [&](int percent) {
        if (percent != last) {
            last = percent;
            progress(percent);
        }
    };
    report(0);
    // The estimate moves on a clock; the decoding's end is seen at once.
    while (!job.waitFor(QDeadlineTimer(kEstimateStepMs)))
        report(static_cast<int>(90.0 * (1.0 - std::exp(-double(clock.elapsed()) / expectedMs))));
    return job.take();
}

} // namespace

QImage read(const QByteArray& bytes, FileType type, const ReadHooks& hooks)
{
    // Before the library sees the bytes: even asking it for the size reads (and takes
    // memory for) the chunks before the pixel data.
    if (type == FileType::Png && !claimedLengths::pngChunksFit(bytes))
        damaged();
    QSize size;
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        // This type's reader and no other, whatever the bytes look like to Qt.
        QImageReader reader(&buffer, formatName(type));
        reader.setAutoDetectImageFormat(false);
        reader.setAutoTransform(true);
        if (!reader.canRead())
            damaged();
        // Qt's GIF reader tells the first frame's size, but paints that frame on the
        // logical screen (grown to hold the frame where a side of it is 0).
        size = type == FileType::Gif ? gifScreen::largestPicture(bytes).value_or(QSize()) : reader.size();
        if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            size.transpose();
    }
    // No pixel memory for a picture of a size not heard.
    if (!size.isValid() || size.isEmpty())
        damaged();
    if (hooks.sizeKnown)
        hooks.sizeKnown(size);
    if (!isComplete(type, bytes))
        damaged();

    const qint64 pixels = qint64(size.width()) * size.height();
    const Decoded decoded = hooks.progress && pixels >= imageLimits::kProgressPixels
        ? decodeReportingProgress(bytes, type, pixels, hooks.progress)
        : decode(bytes, type);
    if (decoded.outOfMemory)
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large for the memory this computer has free"));
    if (decoded.picture.isNull())
        damaged();
    return decoded.picture;
}

} // namespace qtReader
