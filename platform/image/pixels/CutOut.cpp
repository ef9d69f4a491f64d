/*
 * Makes the crop and the two lasso cut-outs: each checks that the picture is 32-bit RGB, makes a
 * new picture of the kept size, and copies the rows into it band by band on all cores. The two
 * cut-outs then call paintRow on the rows the clipped box covers, to paint pixels inside or
 * outside the lasso. The source picture is only read, and the workers write only their own rows of
 * the result.
 */
#include "platform/image/pixels/CutOut.h"

#include "platform/AppError.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cstring>

namespace cutOut {
namespace {

// An uncleared picture of `size`: every caller overwrites each row in full, so its contents never
// matter. A null QImage, when the memory cannot be had, becomes the OutOfMemory error.
QImage blankPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    if (picture.isNull())
        throw AppError(ErrorNumber::OutOfMemory,
                       QStringLiteral("there is not enough memory for a picture of %1 x %2 pixels")
                           .arg(size.width())
                           .arg(size.height()));
    return picture;
}

void requirePicture(const QImage& picture)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("there is no picture to cut"));
}

// Throws when `area` and the picture share no pixel, so callers never make a picture with zero
// rows or columns.
QRect clippedArea(const QImage& picture, QRect area)
{
    const QRect clipped = area.intersected(picture.rect());
    if (clipped.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("the rectangle %1, %2, %3 x %4 holds no part of the picture")
                           .arg(area.left())
                           .arg(area.top())
                           .arg(area.width())
                           .arg(area.height()));
    return clipped;
}

// Paints the pixels of one row between `from` and `to` (picture columns, end excluded)
// whose mask byte is zero (`inside` false) or nonzero (`inside` true). `pixels` is the
// row's first pixel of column `origin`.
void paintRow(QRgb* pixels, int origin, const LassoMask& lasso, int y, int from, int to, bool inside, QRgb colour)
{
    // The columns the mask covers in this row; outside them no pixel is inside the lasso.
    int maskFrom = to;
    // With no mask on this row, maskFrom and maskTo both stay at `to`: painting outside then fills
    // all of from..to, and painting inside paints nothing.
    int maskTo = to;
    const unsigned char* mask = nullptr;
    const QRect bounds = lasso.bounds();
    if (!lasso.isEmpty() && y >= bounds.top() && y <= bounds.bottom()) {
        // The mask's columns clamped into from..to. For example, bounds 10..19 with from 0 and to
        // 15 give maskFrom 10 and maskTo 15.
        maskFrom = std::clamp(bounds.left(), from, to);
        maskTo = std::clamp(bounds.right() + 1, maskFrom, to);
        // Offset by bounds.left() so that mask[x] is indexed by the picture column x.
        mask = lasso.row(y) - bounds.left();
    }
    if (!inside) {
        std::fill(pixels + (from - origin), pixels + (maskFrom - origin), colour);
        std::fill(pixels + (maskTo - origin), pixels + (to - origin), colour);
    }
    if (!mask)
        return;
    for (int x = maskFrom; x < maskTo; ++x)
        if ((mask[x] != 0) == inside)
            pixels[x - origin] = colour;
}

} // namespace

QImage cropped(const QImage& picture, QRect area, const std::function<void(int)>& progress)
{
    requirePicture(picture);
    const QRect keep = clippedArea(picture, area);
    QImage result = blankPicture(keep.size());
    // Row addresses taken once: scanLine() on the workers would count detaches.
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    // One row of the kept area; each row is copied from column keep.left() of source row
    // keep.top() + row.
    const size_t rowBytes = static_cast<size_t>(keep.width()) * sizeof(QRgb);
    rowBands::run(
        keep.height(), keep.width(),
        [&](int first, int end) {
            for (int row = first; row < end; ++row) {
                const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(keep.top() + row)) + keep.left();
                std::memcpy(bits + row * stride, from, rowBytes);
            }
        },
        progress);
    return result;
}

QImage paintedInside(const QImage& picture, const LassoMask& lasso, QRect box, QRgb colour,
                     const std::function<void(int)>& progress)
{
    requirePicture(picture);
    // Outside the picture nothing is painted. An empty intersection has its bottom above its top,
    // so the row test below lets no row through.
    const QRect paint = box.intersected(picture.rect());
    QImage result = blankPicture(picture.size());
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const size_t rowBytes = static_cast<size_t>(picture.width()) * sizeof(QRgb);
    rowBands::run(
        picture.height(), picture.width(),
        [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto* to = reinterpret_cast<QRgb*>(bits + y * stride);
                std::memcpy(to, picture.constScanLine(y), rowBytes);
                if (y >= paint.top() && y <= paint.bottom())
                    paintRow(to, 0, lasso, y, paint.left(), paint.right() + 1, true, colour);
            }
        },
        progress);
    return result;
}

QImage keptInside(const QImage& picture, const LassoMask& lasso, QRect box, QRect keep, QRgb colour,
                  const std::function<void(int)>& progress)
{
    requirePicture(picture);
    // `keep` sets the result's size, and the painted box is clipped to it, so painting never
    // reaches columns the result lacks.
    const QRect area = clippedArea(picture, keep);
    const QRect paint = box.intersected(area);
    QImage result = blankPicture(area.size());
    uchar* const bits = result.bits();
    const qsizetype stride = result.bytesPerLine();
    const size_t rowBytes = static_cast<size_t>(area.width()) * sizeof(QRgb);
    rowBands::run(
        area.height(), area.width(),
        [&](int first, int end) {
            for (int row = first; row < end; ++row) {
                const int y = area.top() + row;
                auto* to = reinterpret_cast<QRgb*>(bits + row * stride);
                std::memcpy(to, reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + area.left(), rowBytes);
                if (!paint.isEmpty() && y >= paint.top() && y <= paint.bottom())
                    paintRow(to, area.left(), lasso, y, paint.left(), paint.right() + 1, false, colour);
            }
        },
        progress);
    return result;
}

} // namespace cutOut
