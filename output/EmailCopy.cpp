/*
 * Writes the e-mail copy of the photo: copySize scales the canvas size to the copy's width,
 * keeping it within the photo and the JPEG side limit, and write resamples the picture onto
 * picEmail and saves it as JPEG in the given folder.
 */
#include "output/EmailCopy.h"

#include "platform/image/files/ImageFiles.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/system/PrivateTempFiles.h"
#include "platform/units/Rounding.h"

#include <algorithm>

namespace {
// Rounds half to even and never gives less than one pixel: 0.32 becomes 1.
int side(double exact) { return static_cast<int>(std::max<double>(1, roundHalfEven(exact))); }
} // namespace

QString EmailCopy::GetTempDir() { return privateTempFiles::folder(); }

QSize EmailCopy::copySize(QSize photo)
{
    // An empty size comes back unchanged and avoids dividing by a zero height.
    if (photo.isEmpty())
        return photo;
    const double aspect = double(photo.width()) / photo.height();
    // For 4000x3000, the width is 640 and the height round(640 / 1.333) = 480; for 300x200, the
    // width stays 300 and the height 200.
    const int width = std::min(photo.width() > photo.height() ? 640 : 480, photo.width());
    const int height = side(width / aspect);
    if (height <= imageFiles::kMaxJpegSide)
        return {width, height};
    // Too tall: the height is capped at the limit and the width follows the aspect ratio, never
    // above 640 or 480.
    return {std::min(width, side(imageFiles::kMaxJpegSide * aspect)), imageFiles::kMaxJpegSide};
}

QString EmailCopy::write(const ImageSurface& canvas, ImageSurface& picEmail, const QString& folder)
{
    const QSize size = copySize(QSize(canvas.ImageWidth(), canvas.ImageHeight()));
    picEmail.setPicture(canvas.Picture());
    picEmail.ResizeImage(size.width(), size.height());
    const QString name = QString::fromLatin1(kFileName);
    privateTempFiles::writeFile(folder, name, imageFiles::encode(picEmail.Picture(), imageFiles::FileType::Jpeg));
    return folder + name;
}
