#include "platform/image/QtReader.h"

#include "platform/AppError.h"
#include "platform/image/FileCompleteness.h"
#include "platform/image/ImageLimits.h"
#include "platform/image/PictureMemory.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>

#include <chrono>
#include <cmath>
#include <future>

namespace qtReader {
namespace {

using imageFiles::FileType;

const char* formatName(FileType type)
{
    switch (type) {
    case FileType::Bmp: return "bmp";
    case FileType::Gif: return "gif";
    case FileType::Png: return "png";
    case FileType::Tiff: return "tiff";
    case FileType::Tga: return "tga";
    case FileType::Jpeg: return "jpeg";
    }
    return "";
}

bool isComplete(FileType type, const QByteArray& bytes)
{
    switch (type) {
    case FileType::Gif: return fileCompleteness::gifIsComplete(bytes);
    case FileType::Bmp: return fileCompleteness::bmpIsComplete(bytes);
    default: return true; // Qt's PNG and TIFF readers refuse cut-off files themselves.
    }
}

[[noreturn]] void damaged()
{
    throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete"));
}

struct Decoded {
    QImage picture;
    QString error;
};

Decoded decode(const QByteArray& bytes, FileType type)
{
    QByteArray shared = bytes; // the worker's own handle on the same bytes
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(type));
    reader.setAutoTransform(true);
    Decoded result;
    // Qt's readers decode into the picture they are given when its size and format are the
    // ones they would make: so the picture's memory comes from the picture allocator.
    const QSize size = reader.size();
    if (size.isValid() && imageLimits::fits(size.width(), size.height()))
        result.picture = pictureMemory::allocate(size, reader.imageFormat());
    if (!reader.read(&result.picture) || result.picture.isNull()) {
        // A reader that fails half-way may leave its half picture behind.
        result.picture = QImage();
        result.error = reader.errorString();
    }
    return result;
}

// Qt's readers report nothing while they work. For a picture large enough to take a
// while, the decoding runs on a worker thread and this thread reports an estimate from
// the time taken so far, rising towards 90 and never reaching it.
Decoded decodeReportingProgress(const QByteArray& bytes, FileType type, qint64 pixels,
                                const std::function<void(int)>& progress)
{
    std::future<Decoded> job = std::async(std::launch::async, [&bytes, type] { return decode(bytes, type); });
    const double expectedMs = std::max(50.0, double(pixels) * 20e-6); // about 20 ns a pixel
    QElapsedTimer clock;
    clock.start();
    int last = -1;
    while (job.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
        const int percent = static_cast<int>(90.0 * (1.0 - std::exp(-double(clock.elapsed()) / expectedMs)));
        if (percent != last) {
            last = percent;
            try {
                progress(percent);
            } catch (...) {
                job.wait(); // the worker uses `bytes`, which belongs to the caller
                throw;
            }
        }
    }
    return job.get();
}

} // namespace

QImage read(const QByteArray& bytes, FileType type, const ReadHooks& hooks)
{
    QSize size;
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, formatName(type));
        reader.setAutoTransform(true);
        if (!reader.canRead())
            damaged();
        size = reader.size();
        if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
            size.transpose();
    }
    if (size.isValid() && hooks.sizeKnown)
        hooks.sizeKnown(size);
    if (!isComplete(type, bytes))
        damaged();

    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    const Decoded decoded = hooks.progress && pixels >= imageLimits::kProgressPixels
        ? decodeReportingProgress(bytes, type, pixels, hooks.progress)
        : decode(bytes, type);
    if (decoded.picture.isNull())
        damaged();
    return decoded.picture;
}

} // namespace qtReader
