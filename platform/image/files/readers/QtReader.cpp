#include "platform/image/files/readers/QtReader.h"

#include "platform/AppError.h"
#include "platform/image/files/readers/ClaimedLengths.h"
#include "platform/image/files/readers/DataCoverage.h"
#include "platform/image/files/readers/FileCompleteness.h"
#include "platform/image/files/readers/GifScreen.h"
#include "platform/image/files/readers/PngText.h"
#include "platform/image/files/readers/TiffTilesAsStrips.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/OverWhite.h"
#include "platform/image/pixels/RowBands.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <functional>

namespace qtReader {
namespace {

using imageFiles::FileType;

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

// The size Qt's reader tells, as the picture it makes has it: its BMP reader tells the
// header's height as written, negative for a picture stored top row first.
QSize heardSize(QImageReader& reader, FileType type)
{
    const QSize told = reader.size();
    if (type == FileType::Bmp && told.height() < 0 && told.height() != INT_MIN)
        return QSize(told.width(), -told.height());
    return told;
}

// The memory a read through Qt holds at its peak: the picture in the format Qt's reader
// decodes to (16-bit colour takes 8 bytes a pixel, floating point 16) and beside it the
// larger of a copy turned a quarter (Qt turns into a new picture; it mirrors in place) and
// the copy in the working format (none for 4 bytes a pixel, laid over white in place).
qint64 bytesAtPeak(QSize decoded, QImage::Format format, bool turnsQuarter)
{
    auto bytesOf = [&](QImage::Format in) {
        const qint64 bits = std::max(1, int(QImage::toPixelFormat(in).bitsPerPixel()));
        return (qint64(decoded.width()) * bits + 31) / 32 * 4 * decoded.height();
    };
    if (format == QImage::Format_Invalid)
        format = QImage::Format_RGB32;
    const qint64 picture = bytesOf(format);
    const bool copiedToWork = format != QImage::Format_RGB32 && !overWhite::laysInPlace(format);
    return picture + std::max(turnsQuarter ? picture : 0, copiedToWork ? bytesOf(QImage::Format_RGB32) : 0);
}

[[noreturn]] void damaged() { throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is damaged or incomplete")); }

struct Decoded {
    QImage picture;
    QString error;
    bool outOfMemory = false; // decoded, but no memory for the working format's copy
};

// The bytes as Qt's readers take them, telling how far into them a reader has come: the
// readers say nothing while they decode, but each takes its file's bytes as it goes
// (rows, chunks, strips), so the share taken is the share decoded. A report that throws
// (a read no longer wanted) ends the bytes there: the reader fails, and what the report
// threw is thrown again once the reader is out of the libraries' C code.
class ReportingBuffer : public QBuffer {
public:
    ReportingBuffer(QByteArray* bytes, const std::function<void(int)>& progress)
        : QBuffer(bytes), m_total(bytes->size()), m_progress(progress)
    {
    }

    void rethrowWhatReportThrew() const
    {
        if (m_thrown)
            std::rethrow_exception(m_thrown);
    }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        if (m_thrown)
            return -1;
        const qint64 read = QBuffer::readData(data, most);
        if (read > 0 && m_progress && m_total > 0) {
            const int percent = int(std::min<qint64>(99, (pos() + read) * 100 / m_total));
            if (percent > m_lastPercent) {
                m_lastPercent = percent;
                try {
                    m_progress(percent);
                } catch (...) {
                    m_thrown = std::current_exception();
                    return -1;
                }
            }
        }
        return read;
    }

private:
    const qint64 m_total;
    const std::function<void(int)>& m_progress;
    int m_lastPercent = -1;
    std::exception_ptr m_thrown;
};

Decoded decodeWhole(const QByteArray& bytes, FileType type, const std::function<void(int)>& progress)
{
    QByteArray shared = bytes; // the reader's own handle on the same bytes
    ReportingBuffer buffer(&shared, progress);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatName(type));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    Decoded result;
    // Qt's readers decode into the picture they are given when its size and format are the
    // ones they would make: so the picture's memory comes from the picture allocator. Not
    // where a GIF's frame and screen disagree: the picture made is not the size told.
    // Cleared: a reader that reports success may still have left rows or parts of rows
    // unwritten (a TIFF whose samples do not fill its rows, a BMP's run-length jumps), and
    // nothing here can tell which; what it left shows colour 0, never what the memory held
    // before (pixels of an earlier photo).
    const QSize size = heardSize(reader, type);
    const bool sizeIsTheResult = type != FileType::Gif || gifScreen::largestPicture(bytes) == size;
    if (size.isValid() && sizeIsTheResult && imageLimits::fits(size.width(), size.height()))
        result.picture = pictureMemory::allocate(size, reader.imageFormat(), pictureMemory::Pages::ClearedAsWritten);
    const bool read = reader.read(&result.picture);
    buffer.rethrowWhatReportThrew();
    if (!read || result.picture.isNull()) {
        // A reader that fails half-way may leave its half picture behind.
        result.picture = QImage();
        result.error = reader.errorString();
        return result;
    }
    try {
        result.picture = imageFiles::toWorkingFormat(std::move(result.picture));
    } catch (const AppError& error) {
        result.picture = QImage();
        result.error = error.description();
        result.outOfMemory = true;
    }
    return result;
}

// A GIF frame in a corner of a large screen: the frame read alone, laid on the screen
// filled with the background colour on all cores.
Decoded decodeFrameOnScreen(const QByteArray& bytes, const gifScreen::Layout& layout,
                            const std::function<void(int)>& progress)
{
    Decoded frame = decodeWhole(gifScreen::frameWithSpareBackground(bytes, layout), FileType::Gif, progress);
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

Decoded decode(const QByteArray& bytes, FileType type, const std::function<void(int)>& progress)
{
    if (type == FileType::Gif)
        if (const std::optional<gifScreen::Layout> layout = gifScreen::smallFrame(bytes))
            return decodeFrameOnScreen(bytes, *layout, progress);
    return decodeWhole(bytes, type, progress);
}

} // namespace

QImage read(const QByteArray& fileBytes, FileType type, const ReadHooks& hooks)
{
    // Before the library sees the bytes: even asking it for the size reads (and takes
    // memory for) the chunks before the pixel data, and inflates the text among them.
    if (type == FileType::Png && !claimedLengths::pngChunksFit(fileBytes))
        damaged();
    if (type == FileType::Tiff && !dataCoverage::tiffCompressionIsRead(fileBytes))
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("is a kind of TIFF file this program cannot read"));
    const QByteArray bytes = type == FileType::Png ? pngText::withoutCompressedText(fileBytes) : fileBytes;
    if (type == FileType::Tiff && (!claimedLengths::tiffSamplesFit(bytes) || !claimedLengths::tiffPictureValuesFit(bytes)))
        damaged();
    QSize size;
    QSize decodedSize;
    QImage::Format format = QImage::Format_Invalid;
    bool turnsQuarter = false;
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
        size = type == FileType::Gif ? gifScreen::largestPicture(bytes).value_or(QSize()) : heardSize(reader, type);
        decodedSize = size;
        // A GIF frame in a corner of a large screen is laid on a screen in the working format.
        format = type == FileType::Gif && gifScreen::smallFrame(bytes) ? QImage::Format_RGB32 : reader.imageFormat();
        turnsQuarter = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        if (size.isValid() && turnsQuarter)
            size.transpose();
    }
    // No pixel memory for a picture of a size not heard.
    if (!size.isValid() || size.isEmpty())
        damaged();
    if (hooks.sizeKnown)
        hooks.sizeKnown(size);
    if (!imageLimits::fits(size.width(), size.height())
        || bytesAtPeak(decodedSize, format, turnsQuarter) > imageLimits::kMaxPictureBytes)
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
    if (!isComplete(type, bytes))
        damaged();

    // Tiles Qt's TIFF reader cannot take are laid out as strips in a copy, which lies
    // beside the picture while it is decoded: it counts too.
    const QByteArray toDecode = type == FileType::Tiff ? tiffTilesAsStrips::readable(bytes) : bytes;
    const qint64 copyBytes = toDecode.constData() == bytes.constData() ? 0 : toDecode.size();
    if (copyBytes > 0 && bytesAtPeak(decodedSize, format, turnsQuarter) + copyBytes > imageLimits::kMaxPictureBytes)
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
    const Decoded decoded = decode(toDecode, type, hooks.progress);
    if (decoded.outOfMemory)
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large for the memory this computer has free"));
    if (decoded.picture.isNull())
        damaged();
    return decoded.picture;
}

} // namespace qtReader
