/*
 * Keeps one memory limit, counted at 4 bytes a pixel, on Qt's image reader and on the program's
 * own checks, and turns a picture that breaks it into an AppError.
 */
#include "platform/image/memory/ImageLimits.h"

#include "platform/AppError.h"

#include <QImageReader>
#include <QString>

namespace imageLimits {

void configure() { QImageReader::setAllocationLimit(kAllocationLimitMiB); }

bool fits(qint64 width, qint64 height)
{
    // An empty or negative size counts as fitting.
    if (width <= 0 || height <= 0)
        return true;
    // Each side is bounded first so that the product cannot overflow.
    if (width > kMaxPictureBytes / 4 || height > kMaxPictureBytes / 4)
        return false;
    // The limit is 1 GiB / 4 = 268,435,456 pixels: 16384 x 16384 fits exactly.
    return width * height <= kMaxPictureBytes / 4;
}

void requireFits(qint64 width, qint64 height, const QString& what)
{
    if (fits(width, height))
        return;
    throw AppError(ErrorNumber::OutOfMemory,
                   QStringLiteral("%1: the picture is too large (%2 x %3 pixels; at most %4 "
                                  "megapixels can be edited)")
                       .arg(what)
                       .arg(width)
                       .arg(height)
                       .arg(kMaxPictureBytes / 4 / 1000000));
}

void requireSavable(const QImage& picture, const char* formatName, int maxSide)
{
    if (picture.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to save"));
    // A side equal to maxSide still passes.
    if (picture.width() > maxSide || picture.height() > maxSide)
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("a %1 picture can be at most %2 pixels wide and high; this one is %3 x %4")
                           .arg(QLatin1String(formatName))
                           .arg(maxSide)
                           .arg(picture.width())
                           .arg(picture.height()));
}

} // namespace imageLimits
