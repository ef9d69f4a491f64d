// The edits of ImageDocument: size, turn, cut, grey, single pixels and the freehand merge.
#include "platform/image/document/ImageDocument.h"

#include "platform/AppError.h"
#include "platform/units/Rounding.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/pixels/GreyLevel.h"
#include "platform/image/memory/ImageLimits.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/pixels/PictureReduction.h"
#include "platform/image/pixels/PictureTurn.h"
#include "platform/image/geometry/SelectionGeometry.h"
#include "platform/image/pixels/RowBands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Each edit calls this when m_picture is null, so the InvalidPicture message names the refused
// action.
[[noreturn]] void noPicture(const QString& what)
{
    throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("cannot %1: the surface holds no picture").arg(what));
}

// Reports an allocation that came back null, naming the action and the size that was asked for.
[[noreturn]] void noMemoryFor(const QString& what, QSize size)
{
    throw AppError(ErrorNumber::OutOfMemory,
                   QStringLiteral("cannot %1: there is not enough memory for a picture of %2 x %3 pixels")
                       .arg(what)
                       .arg(size.width())
                       .arg(size.height()));
}

// The size is checked against the image limits before any allocation is tried, and a null
// allocation becomes OutOfMemory. RGB32 matches the QRgb writes of the grey conversion.
QImage newPicture(int width, int height, const QString& what)
{
    imageLimits::requireFits(width, height, QStringLiteral("cannot %1").arg(what));
    QImage picture = pictureMemory::allocate(QSize(width, height), QImage::Format_RGB32);
    if (picture.isNull())
        noMemoryFor(what, QSize(width, height));
    return picture;
}

// `picture` with `other`'s pixels inside the mask within `area`, blended by `weight` percent.
QImage mergedInside(const QImage& picture, const LassoMask& mask, const QImage& other, const QRect& area, int weight,
                    const std::function<void(int)>& report)
{
    // Starting from a full copy keeps every pixel outside the mask and outside `area` as it was;
    // the loops touch only `area`.
    QImage merged = pictureMemory::copyOf(picture);
    if (merged.isNull())
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("cannot merge: not enough memory"));
    // Row addresses come from one bits() call, as in the grey conversion; the band callbacks only
    // add row offsets to it.
    uchar* const mergedBits = merged.bits();
    const qsizetype mergedStride = merged.bytesPerLine();
    rowBands::run(
        area.height(), area.width(),
        [&](int first, int end) {
            for (int row = first; row < end; ++row) {
                const int y = area.top() + row;
                // The mask's rows begin at its bounds' left edge, so this offset moves them to
                // `area`'s left. Since `area` lies inside those bounds the offset is never
                // negative: bounds left 10 and area left 12 give 2.
                const unsigned char* inside = mask.row(y) + (area.left() - mask.bounds().left());
                // `other` is read at the picture's own coordinates, so both pictures line up at
                // their top-left corners.
                const auto* from = reinterpret_cast<const QRgb*>(other.constScanLine(y)) + area.left();
                auto* to = reinterpret_cast<QRgb*>(mergedBits + y * mergedStride) + area.left();
                for (int x = 0; x < area.width(); ++x) {
                    if (!inside[x])
                        continue;
                    if (weight == 100) {
                        to[x] = from[x];
                        continue;
                    }
                    // A rounded weighted average per channel: weight 30, a 200 and b 100 give
                    // (6000 + 7000 + 50) / 100 = 130. Weight 0 returns b, so the pixel keeps its
                    // value.
                    auto mix = [&](int a, int b) { return (a * weight + b * (100 - weight) + 50) / 100; };
                    to[x] = qRgb(mix(qRed(from[x]), qRed(to[x])), mix(qGreen(from[x]), qGreen(to[x])),
                                 mix(qBlue(from[x]), qBlue(to[x])));
                }
            }
        },
        report);
    return merged;
}

} // namespace

// A zero side is derived from the other through `from`'s aspect ratio, and non-zero sides pass
// through unchanged. For 4000 x 3000 and width 800, the height becomes 800 / 1.333 = 600. `from`
// needs a non-zero height, and when both sides are zero the width comes out as 1.
QSize ImageDocument::resizedSize(QSize from, int width, int height)
{
    // Clamped before the conversion: a thin picture's other side can pass what an int holds.
    const double aspect = static_cast<double>(from.width()) / from.height();
    const auto side = [](double exact) {
        // Rounds half to even, then keeps the side at 1 or more, so a very thin source never
        // yields 0.
        return static_cast<int>(std::clamp<double>(roundHalfEven(exact), 1, std::numeric_limits<int>::max()));
    };
    if (width == 0)
        width = side(height * aspect);
    if (height == 0)
        height = side(width / aspect);
    return {width, height};
}

void ImageDocument::ResizeImage(int width, int height)
{
    const QString what = QStringLiteral("resize the picture");
    refuseWhileEditWaits(what);
    if (m_picture.isNull())
        noPicture(what);
    // Zero on one side means keep the proportions; both sides zero, or any negative side, leaves
    // nothing to scale to.
    if (width < 0 || height < 0 || (width == 0 && height == 0))
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("cannot resize the picture to %1 x %2 pixels").arg(width).arg(height));
    const QSize size = resizedSize(m_picture.size(), width, height);
    width = size.width();
    height = size.height();
    // The same size changes nothing: no progress signal and no new picture.
    if (size == m_picture.size())
        return;
    // Checked before progress(0), so a refused size never emits a 0 without its 100.
    imageLimits::requireFits(width, height, QStringLiteral("cannot %1").arg(what));

    // Decided once, on the larger of the two pictures: asked again after the resample, a
    // large photo made small would report its 0 but never the 100 that hides the progress.
    const bool report = reportsProgress() || qint64(width) * height >= imageLimits::kProgressPixels;
    auto progress = [this, report](int percent) {
        if (report)
            emit Progress(percent);
    };
    progress(0);
    QImage resized;
    try {
        resized = madeByLongWork(report, [source = m_picture, width, height](const std::function<void(int)>&) {
            // Qt's smooth scaling averages every source pixel when shrinking and
            // interpolates bilinearly when enlarging.
            const QImage scaled = source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A null result is passed on unconverted and becomes OutOfMemory below.
            return scaled.isNull() ? scaled : imageFiles::toWorkingFormat(scaled);
        });
    } catch (...) {
        progress(100);
        throw;
    }
    if (resized.isNull()) {
        progress(100);
        noMemoryFor(what, QSize(width, height));
    }
    replacePicture(std::move(resized));
    progress(100);
}

// Reduces `source` so its longer side is `longerSide`, without reporting progress. m_reducedSide
// is set last, so a throw before it leaves it unchanged.
void ImageDocument::setReducedPicture(const QImage& source, int longerSide)
{
    const QString what = QStringLiteral("resize the picture");
    refuseWhileEditWaits(what);
    if (source.isNull())
        noPicture(what);
    const QSize size = reducedSize(source.size(), longerSide);
    imageLimits::requireFits(size.width(), size.height(), QStringLiteral("cannot %1").arg(what));
    QImage reduced = pictureReduction::reduced(source, size);
    if (reduced.isNull())
        noMemoryFor(what, size);
    replacePicture(imageFiles::toWorkingFormat(reduced));
    m_reducedSide = longerSide;
}

QSize ImageDocument::reducedSize(QSize from, int longerSide)
{
    // A square picture takes the width branch; 3000 x 4000 with longerSide 1000 takes the height
    // branch and gives 750 x 1000.
    return from.height() <= from.width() ? resizedSize(from, longerSide, 0) : resizedSize(from, 0, longerSide);
}

void ImageDocument::TurnPicture(double degrees)
{
    const QString what = QStringLiteral("turn the picture");
    refuseWhileEditWaits(what);
    if (m_picture.isNull())
        noPicture(what);
    // NaN and infinity are refused before turnedSize is asked for a size.
    if (!std::isfinite(degrees))
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("cannot turn the picture by that angle"));
    // The turned size is known before turning, so the limits are checked without doing the work.
    const QSize size = selectionGeometry::turnedSize(m_picture.size(), degrees);
    imageLimits::requireFits(size.width(), size.height(), QStringLiteral("cannot %1").arg(what));
    reportProgress(0);
    QImage turned;
    try {
        turned = madeByLongWork(
            reportsProgress(),
            [source = m_picture, degrees, back = colourToQRgb(m_backColour)](const std::function<void(int)>& report) {
                return pictureTurn::turned(source, degrees, back, report);
            });
    } catch (...) {
        reportProgress(100);
        throw;
    }
    if (turned.isNull()) {
        reportProgress(100);
        noMemoryFor(what, size);
    }
    replacePicture(std::move(turned));
    reportProgress(100);
}

void ImageDocument::Crop(int left, int top, int width, int height)
{
    refuseWhileEditWaits(QStringLiteral("crop"));
    if (m_picture.isNull())
        noPicture(QStringLiteral("crop"));
    // A negative width or height counts back from the given edge: left 100 with width -30 becomes
    // left 70, width 30.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    // Parts outside the picture are cut off, so a rectangle partly past the edge crops what lies
    // inside.
    const QRect area = QRect(left, top, width, height).intersected(m_picture.rect());
    if (area.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("cannot crop: the rectangle %1, %2, %3 x %4 holds no part of "
                                      "the picture")
                           .arg(left)
                           .arg(top)
                           .arg(width)
                           .arg(height));
    // A rectangle that covers the whole picture leaves it untouched.
    if (area == m_picture.rect())
        return;
    QImage cropped = m_picture.copy(area);
    if (cropped.isNull())
        throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("cannot crop: not enough memory"));
    replacePicture(std::move(cropped));
}

void ImageDocument::ConvertToGrey()
{
    const QString what = QStringLiteral("turn the picture grey");
    refuseWhileEditWaits(what);
    if (m_picture.isNull())
        noPicture(what);
    reportProgress(0);
    QImage grey;
    try {
        // A fresh picture is filled, so m_picture is untouched until the result is complete.
        grey = madeByLongWork(reportsProgress(), [source = m_picture, &what](const std::function<void(int)>& report) {
            QImage made = newPicture(source.width(), source.height(), what);
            // Row addresses are taken once here: scanLine() on the workers would each
            // count a detach on the shared picture data.
            uchar* const greyBits = made.bits();
            const qsizetype greyStride = made.bytesPerLine();
            rowBands::run(
                source.height(), source.width(),
                [&](int first, int end) {
                    for (int y = first; y < end; ++y) {
                        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                        auto* out = reinterpret_cast<QRgb*>(greyBits + y * greyStride);
                        for (int x = 0; x < source.width(); ++x) {
                            // One grey value goes to all three channels, so the result stays
                            // RGB32.
                            const int value = greyLevel(in[x]);
                            out[x] = qRgb(value, value, value);
                        }
                    }
                },
                report);
            return made;
        });
    } catch (...) {
        reportProgress(100);
        throw;
    }
    replacePicture(std::move(grey));
    reportProgress(100);
}

// Only 24 and 32 are accepted, and accepting one changes nothing; any other value throws
// InvalidPropertyValue.
void ImageDocument::setBitDepth(int bits)
{
    if (bits != 24 && bits != 32)
        throw AppError(ErrorNumber::InvalidPropertyValue,
                       QStringLiteral("a bit depth of %1 is not supported (24 or 32)").arg(bits));
}

ColourValue ImageDocument::GetPixel(int x, int y) const
{
    // Outside the picture, including anywhere on a null picture, the background colour is returned
    // instead of an error.
    if (x < 0 || y < 0 || x >= m_picture.width() || y >= m_picture.height())
        return m_backColour;
    return qRgbToColour(reinterpret_cast<const QRgb*>(m_picture.constScanLine(y))[x]);
}

void ImageDocument::SetPixel(int x, int y, ColourValue colour)
{
    refuseWhileEditWaits(QStringLiteral("change the picture"));
    // Writes outside the picture are dropped silently; a null picture has no inside, so this
    // covers it too.
    if (x < 0 || y < 0 || x >= m_picture.width() || y >= m_picture.height())
        return;
    // The first write after an undo point copies the picture once (it was shared with
    // the history); later writes go straight in.
    reinterpret_cast<QRgb*>(m_picture.scanLine(y))[x] = colourToQRgb(colour);
    ++m_revision;
}

void ImageDocument::EditPixels(const std::function<void(QImage&)>& edit)
{
    if (m_picture.isNull())
        noPicture(QStringLiteral("change the pixels"));
    refuseWhileEditWaits(QStringLiteral("change the pixels"));
    const QSize size = m_picture.size();
    // Shared with an undo point: the copy the first write needs comes from the picture
    // memory, on all cores, rather than from a page-faulting detach on this thread.
    if (!m_picture.isDetached()) {
        QImage own = pictureMemory::copyOf(m_picture);
        if (own.isNull())
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("cannot change the pixels: not enough memory"));
        m_picture = std::move(own);
    }
    // `edit` gets m_picture itself: it may change any pixel but must keep the size and the format.
    edit(m_picture);
    // The check runs after the edit, so when it throws, m_picture already holds the changed
    // picture and the revision is not counted.
    if (m_picture.size() != size || m_picture.format() != QImage::Format_RGB32)
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("an edit in place changed the picture's size"));
    ++m_revision;
}

void ImageDocument::MergeSelectionImage(const QImage& handle, int bitsPerPixel, int reserved1, int reserved2, int opacity)
{
    // Only the picture and the opacity are used; the other arguments are ignored.
    Q_UNUSED(bitsPerPixel);
    Q_UNUSED(reserved1);
    Q_UNUSED(reserved2);
    if (m_picture.isNull())
        noPicture(QStringLiteral("merge"));
    refuseWhileEditWaits(QStringLiteral("merge"));
    if (handle.isNull())
        throw AppError(ErrorNumber::InvalidPicture, QStringLiteral("cannot merge: no picture was given"));
    // With no selection there is nothing to merge into, so the picture stays untouched.
    if (m_mask.isEmpty())
        return;
    const QImage other = imageFiles::toWorkingFormat(handle);
    // The area is limited to the mask's bounds and to both pictures, so a smaller `other` merges
    // only where they overlap.
    const QRect area = m_mask.bounds().intersected(m_picture.rect()).intersected(other.rect());
    if (area.isEmpty())
        return;

    // Out-of-range opacity is clamped: 150 merges as a plain copy, and -5 acts as 0, which leaves
    // the pixels as they were.
    const int weight = std::clamp(opacity, 0, 100);
    reportProgress(0);
    QImage merged;
    try {
        merged = madeByLongWork(
            reportsProgress(),
            [picture = m_picture, mask = m_mask, other, area, weight](const std::function<void(int)>& report) {
                return mergedInside(picture, mask, other, area, weight, report);
            });
    } catch (...) {
        reportProgress(100);
        throw;
    }
    replacePicture(std::move(merged));
    reportProgress(100);
}
