#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>

#include <array>

// The arithmetic of the image surface's mouse tools, in view pixels and picture pixels.
// Pure code: the view widget only forwards its events to it, and the tests drive it with
// tables.
namespace selectionGeometry {

// The one box every user of a drag agrees on: the smaller corner and the absolute size.
// Outline, selection and effects all take this box, whichever way the drag went.
QRect dragBox(QPoint start, QPoint current);

// The same box with both corners first kept on the picture (0 .. width, 0 .. height), so
// a drag that runs off the photo stops at its edge.
QRect dragBoxOnPicture(QPoint start, QPoint current, QSize picture);

// A picture of `picture` pixels drawn over `shown` (view pixels).
struct ViewMapping {
    QRect shown;
    QSize picture;

    bool isValid() const { return !shown.isEmpty() && !picture.isEmpty(); }
    // The picture pixel under a view pixel (may lie outside the picture).
    QPoint toImage(QPoint viewPixel) const;
    // A position in picture pixels (corners of pixels) as a position in the view.
    QPointF toView(QPointF imagePoint) const;
    // A box in picture pixels as the rectangle it covers in the view.
    QRectF toView(const QRect& imageBox) const;
    // Picture pixels per view pixel, across and down.
    double imagePerViewX() const;
    double imagePerViewY() const;
};

// The eight resize handles, numbered clockwise from the top left corner.
enum Handle { NoHandle = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// Side of a handle's square as drawn, in view pixels.
inline constexpr int kHandleSize = 9;
// Side of the square a press takes a handle in: larger than the drawing, so that a child's
// hand hits it.
inline constexpr int kHandleHitSize = 16;

// The squares of the resize handles of a box shown over `viewBox`, of side `size`. They
// lie just inside the box (on a box smaller than the handles they spread over its
// corners), so a press on a handle is a press on the selection and a handle never hangs
// over what lies round the picture. The drawn square lies inside the hit square.
std::array<QRectF, 8> resizeHandles(const QRectF& viewBox, double size = kHandleSize);
// The handle whose hit square holds a view point; the nearest one when squares overlap on
// a small box.
Handle hitResizeHandle(const QRectF& viewBox, QPointF viewPoint);
// `box` (picture pixels) with the edges that `handle` carries moved by `delta` (picture
// pixels); the opposite edges stay. A moved edge stops `smallestSide` pixels short of the
// opposite one (or where it was, on a box already narrower than that).
QRect dragResizeHandle(const QRect& box, Handle handle, QPoint delta, int smallestSide = 1);

// The four rotation handles: circles of `size` at the corners of the shown picture, just
// inside it as the resize handles are; index 0 top left, clockwise.
std::array<QRectF, 4> rotationHandles(const QRectF& viewPicture, double size = kHandleSize);
// The index of the rotation handle whose hit square holds a view point, or -1.
int hitRotationHandle(const QRectF& viewPicture, QPointF viewPoint);
// The angle in degrees, clockwise on the screen, that turns the direction from `centre`
// to `from` into the direction to `to`; between -180 and 180.
double turnAngle(QPointF centre, QPointF from, QPointF to);

// The size of a width x height picture turned by `degrees` about its centre: the box
// that holds all of it, rounded up.
QSize turnedSize(QSize size, double degrees);

// What the view repaints for an outline over `viewBox`: for a rectangle its four edges,
// for an ellipse a ring of small boxes along its curve, each `margin` pixels wide on
// either side of the line.
QRegion rectangleOutlineRegion(const QRectF& viewBox, int margin);
QRegion ellipseOutlineRegion(const QRectF& viewBox, int margin);
// A line segment with `margin` pixels round it.
QRect segmentRect(QPointF from, QPointF to, int margin);

} // namespace selectionGeometry
