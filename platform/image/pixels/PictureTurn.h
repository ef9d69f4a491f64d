#pragma once

#include <QImage>

#include <functional>

// Turning a picture by any angle, for the rotation handles of the image surface.
namespace pictureTurn {

// `source` (Format_RGB32) turned clockwise by `degrees` about its centre, in a picture
// just large enough to hold all of it (selectionGeometry::turnedSize). Each pixel is
// read back from the source bilinearly; what lies outside the source is `fill`, blended
// along the edges so they come out smooth. A null picture when memory runs out.
// `progress` (optional) is called on the calling thread with 0 to 99 between bands.
QImage turned(const QImage& source, double degrees, QRgb fill, const std::function<void(int percent)>& progress = {});

} // namespace pictureTurn
