#include "platform/image/files/ImageFiles.h"

#include "platform/AppError.h"
#include "platform/image/files/GifWriter.h"
#include "platform/image/files/PictureGate.h"
#include "platform/image/files/TgaWriter.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/OverWhite.h"
#include "platform/image/pixels/RowBands.h"
#include "platform/system/AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <new>

namespace imageFiles {
namespace {

// A message names the file by its name only: the folders mean nothing to a child.
QString displayName(const QString& path) { return QFileInfo(path).fileName(); }

// The messages are short sentences the user reads in the "Error" box; `what` finishes the
// sentence about the file ("is damaged or incomplete").
[[noreturn]] void cannotOpen(int number, const QString& path, const QString& what)
{
    throw AppError(number, QStringLiteral("This picture cannot be opened: %1 %2.").arg(displayName(path), what));
}

// A failed save also says what a parent wants to know most, and both hold on every save:
// the file is replaced only once the new one is whole on the disk (writeFileAtomically),
// and no caller drops the photo when its save fails.
[[noreturn]] void cannotSave(int number, const QString& path, const QString& what)
{
    throw AppError(number,
                   QStringLiteral("This picture cannot be saved: %1 %2.\n\nA photo already saved under "
                                  "this name is unchanged, and your changes are still here in Lumeno.")
                       .arg(displayName(path), what));
}

QByteArray encodeWithQt(const QImage& picture, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        throw AppError(ErrorNumber::FileWriteFailed,
                       QStringLiteral("cannot encode the picture as %1: %2")
                           .arg(QString::fromLatin1(format).toUpper(), writer.errorString()));
    return bytes;
}

// A palette picture (BMP, and what Qt's readers give for some PNG and TIFF files) in the
// working format, on all cores: the colour table laid over white once, then a look-up per
// pixel. Null when the memory is not there.
QImage coloursLookedUp(const QImage& picture)
{
    QImage converted = pictureMemory::allocate(picture.size(), QImage::Format_RGB32, pictureMemory::Pages::TouchedAsWritten);
    if (converted.isNull())
        return converted;
    QRgb table[256];
    const QList<QRgb> colours = picture.colorTable();
    for (int i = 0; i < 256; ++i) {
        // Indices beyond the table show black, as Qt's own conversion does.
        const QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        const int a = qAlpha(c);
        auto over = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
        table[i] = qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
    }
    const int width = picture.width();
    const uchar* const source = picture.constBits();
    const qsizetype sourceStride = picture.bytesPerLine();
    uchar* const target = converted.bits();
    const qsizetype targetStride = converted.bytesPerLine();
    rowBands::run(picture.height(), width, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uchar* from = source + y * sourceStride;
            auto* to = reinterpret_cast<QRgb*>(target + y * targetStride);
            for (int x = 0; x < width; ++x)
                to[x] = table[from[x]];
        }
    });
    converted.setDotsPerMeterX(picture.dotsPerMeterX());
    converted.setDotsPerMeterY(picture.dotsPerMeterY());
    return converted;
}

} // namespace

std::optional<FileType> typeForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return FileType::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return FileType::Jpeg;
    if (suffix == QLatin1String("gif"))
        return FileType::Gif;
    if (suffix == QLatin1String("png"))
        return FileType::Png;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return FileType::Tiff;
    if (suffix == QLatin1String("tga"))
        return FileType::Tga;
    return std::nullopt;
}

QImage toWorkingFormat(const QImage& picture)
{
    if (picture.isNull() || picture.format() == QImage::Format_RGB32)
        return picture;
    QImage converted;
    if (picture.format() == QImage::Format_Indexed8) {
        converted = coloursLookedUp(picture);
    } else if (overWhite::laysInPlace(picture.format())) {
        converted = pictureMemory::copyOf(picture);
        if (!converted.isNull()) {
            overWhite::layInPlace(converted);
            converted.setDotsPerMeterX(picture.dotsPerMeterX());
            converted.setDotsPerMeterY(picture.dotsPerMeterY());
        }
    } else if (picture.hasAlphaChannel()) {
        converted = pictureMemory::allocate(picture.size(), QImage::Format_RGB32);
        if (!converted.isNull()) {
            converted.fill(Qt::white);
            QPainter painter(&converted);
            painter.drawImage(0, 0, picture);
            painter.end();
            converted.setDotsPerMeterX(picture.dotsPerMeterX());
            converted.setDotsPerMeterY(picture.dotsPerMeterY());
        }
    } else {
        converted = picture.convertToFormat(QImage::Format_RGB32);
    }
    if (converted.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
                           .arg(picture.width())
                           .arg(picture.height()));
    return converted;
}

QImage toWorkingFormat(QImage&& picture)
{
    if (picture.isNull() || !overWhite::laysInPlace(picture.format()) || !picture.isDetached())
        return toWorkingFormat(static_cast<const QImage&>(picture));
    QImage own = std::move(picture);
    overWhite::layInPlace(own);
    return own;
}

AdmittedPicture read(const QString& path, const std::function<void(int)>& progress)
{
    ReadHooks hooks;
    hooks.progress = progress;
    return read(path, hooks);
}

AdmittedPicture read(const QString& path, const ReadHooks& hooks)
{
    try {
        return pictureGate::admitFile(path, hooks);
    } catch (const AppError& error) {
        cannotOpen(error.number(), path, error.description());
    } catch (const std::bad_alloc&) {
        cannotOpen(ErrorNumber::OutOfMemory, path, QStringLiteral("is too large for the memory this computer has free"));
    }
}

AdmittedPicture readScaled(const QString& path, QSize bound, const std::function<void(int)>& progress)
{
    ReadHooks hooks;
    hooks.progress = progress;
    return readScaled(path, bound, hooks);
}

AdmittedPicture readScaled(const QString& path, QSize bound, const ReadHooks& hooks)
{
    return read(path, hooks).fittedInto(bound);
}

QByteArray encode(const QImage& picture, FileType type, const std::function<void(int)>& progress)
{
    if (picture.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to save"));
    const QImage source = toWorkingFormat(picture);
    switch (type) {
    case FileType::Bmp:
        return encodeWithQt(source, "bmp", -1);
    case FileType::Jpeg:
        // libjpeg's own limit; beyond it Qt's writer fails with a message of the library's.
        imageLimits::requireSavable(source, "JPEG", kMaxJpegSide);
        return encodeWithQt(source, "jpeg", -1); // Qt's usual quality, 75
    case FileType::Png:
        // Quality 80 is zlib's fastest level to Qt: a third of the default level's time
        // on a photo for a file a few percent larger.
        return encodeWithQt(source, "png", 80);
    case FileType::Tiff:
        return encodeWithQt(source, "tiff", -1);
    case FileType::Gif:
        return gifWriter::encode(source, progress);
    case FileType::Tga:
        return tgaWriter::encode(source);
    }
    throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("unknown file type"));
}

void write(const QImage& picture, const QString& path, const std::function<void(int)>& progress)
{
    const std::optional<FileType> type = typeForPath(path);
    if (!type) {
        const QString suffix = QFileInfo(path).suffix();
        cannotSave(ErrorNumber::InvalidPropertyValue, path,
                   (suffix.isEmpty() ? QStringLiteral("has no file type")
                                     : QStringLiteral("has a file type this program cannot write"))
                       + QStringLiteral(" (use .bmp, .jpg, .jpeg, .gif, .png, .tif, .tiff or .tga)"));
    }
    QByteArray bytes;
    try {
        bytes = encode(picture, *type, progress);
    } catch (const AppError& error) {
        // A size the file type cannot hold is worth telling; the encoders' own words are not.
        if (error.number() == ErrorNumber::InvalidPropertyValue)
            cannotSave(error.number(), path, QStringLiteral("is too large for its file type (%1)").arg(error.description()));
        cannotSave(error.number(), path, QStringLiteral("could not be written"));
    }
    if (!writeFileAtomically(path, bytes))
        cannotSave(ErrorNumber::FileWriteFailed, path,
                   QStringLiteral("could not be written (the disk may be full, or the folder may not take new files)"));
}

} // namespace imageFiles
