/*
 * Builds a new RGB32 picture in which pixels similar to the picked colour keep their colour and
 * all others become their greyLevel grey. Input that is missing or not RGB32 throws
 * InvalidPicture, and a failed allocation throws OutOfMemory. Rows are split into bands by
 * rowBands::run, which also reports progress.
 */
#include "platform/image/ColourFocus.h"

#include "platform/AppError.h"
#include "platform/image/GreyLevel.h"
#include "platform/image/PictureMemory.h"
#include "platform/image/RowBands.h"

namespace colourFocus {

QImage focused(const QImage& colours, ColourValue picked, int tolerance, const std::function<void(int)>& progress)
{
    // Only RGB32 is accepted, because the rows are read directly as arrays of QRgb.
    if (colours.isNull() || colours.format() != QImage::Format_RGB32)
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to bring into focus"));
    QImage result = pictureMemory::allocate(colours.size(), QImage::Format_RGB32);
    if (result.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
                           .arg(colours.width())
                           .arg(colours.height()));
    const QRgb target = colourToQRgb(picked);
    const int red = qRed(target);
    const int green = qGreen(target);
    const int blue = qBlue(target);
    const int width = colours.width();
    // Row addresses taken once: scanLine() on the workers would count detaches.
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    rowBands::run(
        colours.height(), width,
        [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
                auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
                for (int x = 0; x < width; ++x) {
                    const QRgb colour = in[x];
                    // The tolerance comparison is left to similar; the picked colour's channels
                    // are unpacked once, outside the loops.
                    if (similar(qRed(colour), qGreen(colour), qBlue(colour), red, green, blue, tolerance)) {
                        out[x] = colour;
                    } else {
                        // greyLevel is the same rounding the grey conversion uses, so the
                        // non-matching pixels come out identical to a full grey conversion.
                        const int grey = greyLevel(colour);
                        out[x] = qRgb(grey, grey, grey);
                    }
                }
            }
        },
        progress);
    return result;
}

} // namespace colourFocus
