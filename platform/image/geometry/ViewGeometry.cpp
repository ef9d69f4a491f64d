/*
 * Places a picture in its view for each display mode and maps a view pixel back to the picture
 * pixel under it, both as plain arithmetic on sizes and offsets.
 */
#include "platform/image/geometry/ViewGeometry.h"

#include "platform/units/Rounding.h"

#include <algorithm>
#include <cmath>

namespace viewGeometry {

bool isValidMode(int mode) { return mode == ActualSize || mode == Stretch || mode == Fit; }

bool isValidAlignment(int alignment) { return alignment == TopLeft || alignment == Centre; }

QRect pictureRect(QSize picture, QSize view, int mode, int alignment, int offsetX, int offsetY)
{
    // An empty picture gives an empty rectangle in every mode, so Fit never divides by a zero
    // side.
    if (picture.isEmpty())
        return {};
    QSize shown = picture;
    if (mode == Stretch) {
        // Stretch ignores alignment and offsets.
        return QRect(QPoint(0, 0), view);
    } else if (mode == Fit && !view.isEmpty()) {
        // A 400 x 300 picture in a 200 x 200 view scales by 0.5 to 200 x 150, and Centre puts it
        // at (0, 25); an empty view leaves the picture at its own size.
        const double scale = std::min(static_cast<double>(view.width()) / picture.width(),
                                      static_cast<double>(view.height()) / picture.height());
        shown = QSize(static_cast<int>(std::max(1L, roundHalfEven(picture.width() * scale))),
                      static_cast<int>(std::max(1L, roundHalfEven(picture.height() * scale))));
        // Rounding may not push the longer side past the view.
        shown = shown.boundedTo(view.expandedTo(QSize(1, 1)));
    }
    QPoint origin(0, 0);
    if (alignment == Centre)
        origin = QPoint((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2);
    // Offsets apply only in ActualSize, after alignment.
    if (mode == ActualSize)
        origin -= QPoint(offsetX, offsetY);
    return QRect(origin, shown);
}

int viewToImage(int viewPixel, int rectStart, int rectLength, int pictureLength)
{
    // With either length not positive, the mapping falls back to one picture pixel per view pixel.
    if (rectLength <= 0 || pictureLength <= 0)
        return viewPixel - rectStart;
    // The centre of the view pixel, carried into picture pixels.
    const double position = (viewPixel - rectStart + 0.5) * pictureLength / rectLength;
    return static_cast<int>(std::floor(position));
}

} // namespace viewGeometry
