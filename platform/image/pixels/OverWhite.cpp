/*
 * Lays a picture with alpha over white in place, then marks the same bytes as opaque 32-bit RGB.
 */
#include "platform/image/pixels/OverWhite.h"

#include "platform/image/pixels/RowBands.h"

namespace overWhite {

bool laysInPlace(QImage::Format format)
{
    return format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Any format other than premultiplied is read as straight ARGB32, so call this only when
// laysInPlace() is true.
void layInPlace(QImage& picture)
{
    const bool premultiplied = picture.format() == QImage::Format_ARGB32_Premultiplied;
    const int width = picture.width();
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    rowBands::run(picture.height(), width, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                // Premultiplied, each channel is at most the alpha, so adding the uncovered share
                // of white stays within 255. Alpha 0 gives white, and alpha 255 keeps the colour
                // as it is.
                const QRgb pixel = premultiplied ? row[x] : qPremultiply(row[x]);
                const int uncovered = 255 - qAlpha(pixel);
                row[x] = qRgb(qRed(pixel) + uncovered, qGreen(pixel) + uncovered, qBlue(pixel) + uncovered);
            }
        }
    });
    // qRgb wrote an alpha of 255 into every pixel, so the bytes are already valid RGB32.
    picture.reinterpretAsFormat(QImage::Format_RGB32);
}

} // namespace overWhite
