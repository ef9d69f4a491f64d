/*
 * Turns the mouse tools' presses and drags into boxes in picture pixels, handle hits, turn angles
 * and repaint regions in view pixels. ViewMapping carries points between the two spaces:
 * viewGeometry::viewToImage one way, a plain scale the other. Resize and rotation handles share
 * handleSquare to place their squares and nearestHolding to hit-test them, with the larger hit
 * size standing in for the drawn size. Hits work in view pixels and dragResizeHandle in picture
 * pixels, so a caller maps a drag's delta through ViewMapping between the two. The outline regions
 * are unions of segmentRect boxes, one per edge or chord.
 */
#include "platform/image/geometry/SelectionGeometry.h"

#include "platform/image/geometry/ViewGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace selectionGeometry {

QRect dragBox(QPoint start, QPoint current)
{
    // The width is the absolute difference, so a press without movement gives an empty box; e.g.
    // start (10, 20) and current (4, 25) give x 4, y 20, width 6, height 5.
    return QRect(std::min(start.x(), current.x()), std::min(start.y(), current.y()), std::abs(current.x() - start.x()),
                 std::abs(current.y() - start.y()));
}

QRect dragBoxOnPicture(QPoint start, QPoint current, QSize picture)
{
    // The upper bound is kept at least 0, as std::clamp needs its low bound not above its high
    // one, even for an invalid size; a corner may equal the width or height, the far edge of the
    // last pixel.
    auto onPicture = [&](QPoint point) {
        return QPoint(std::clamp(point.x(), 0, std::max(0, picture.width())),
                      std::clamp(point.y(), 0, std::max(0, picture.height())));
    };
    return dragBox(onPicture(start), onPicture(current));
}

QPoint ViewMapping::toImage(QPoint viewPixel) const
{
    // Each axis is mapped on its own through the view pixel's centre: shown left 100, shown width
    // 200, picture width 400 take view x 150 to floor(50.5 * 400 / 200) = 101.
    return QPoint(viewGeometry::viewToImage(viewPixel.x(), shown.left(), shown.width(), picture.width()),
                  viewGeometry::viewToImage(viewPixel.y(), shown.top(), shown.height(), picture.height()));
}

double ViewMapping::imagePerViewX() const
{
    // A shown width of zero or less falls back to one picture pixel per view pixel, so toView
    // never divides by zero; picture 400 over 200 view pixels gives 2.0.
    return shown.width() > 0 ? static_cast<double>(picture.width()) / shown.width() : 1.0;
}

double ViewMapping::imagePerViewY() const
{
    return shown.height() > 0 ? static_cast<double>(picture.height()) / shown.height() : 1.0;
}

QPointF ViewMapping::toView(QPointF imagePoint) const
{
    // Maps pixel corners, not centres: with left 100 and 2 picture pixels per view pixel, picture
    // x 100 lands at view x 150.
    return QPointF(shown.left() + imagePoint.x() / imagePerViewX(), shown.top() + imagePoint.y() / imagePerViewY());
}

QRectF ViewMapping::toView(const QRect& imageBox) const
{
    // The far corner is x + width, not right(), so the last pixel is covered whole; normalized()
    // keeps the width and height positive when the box's own are negative.
    return QRectF(toView(QPointF(imageBox.x(), imageBox.y())),
                  toView(QPointF(imageBox.x() + imageBox.width(), imageBox.y() + imageBox.height())))
        .normalized();
}

namespace {

// A handle's square round `anchor` (a corner or the middle of an edge), moved into the
// box by up to half its side: a large box holds its handles whole, while on a box smaller
// than the handles they spread out over its corners, so each corner stays the nearest.
QRectF handleSquare(QPointF anchor, QPointF inward, const QRectF& box, double s)
{
    // The inset is capped at a quarter of the side: with s 16 on a box 100 wide it is 8, so the
    // square's outer edge meets the box edge; on a box 20 wide it is 5, the two corner squares
    // span -3..13 and 7..23, and each centre stays in its own corner's quarter.
    const double insetX = std::min(s / 2, box.width() / 4);
    const double insetY = std::min(s / 2, box.height() / 4);
    const QPointF centre(anchor.x() + inward.x() * insetX, anchor.y() + inward.y() * insetY);
    return QRectF(centre.x() - s / 2, centre.y() - s / 2, s, s);
}

} // namespace

std::array<QRectF, 8> resizeHandles(const QRectF& viewBox, double size)
{
    const QRectF& b = viewBox;
    const double cx = b.center().x(), cy = b.center().y();
    const double s = size;
    // The order matches the Handle enum (TopLeft 0 through Left 7), which hitResizeHandle relies
    // on when it casts an index to a Handle; middle handles move inward on one axis only.
    return {handleSquare(b.topLeft(), {1, 1}, b, s),       handleSquare({cx, b.top()}, {0, 1}, b, s),
            handleSquare(b.topRight(), {-1, 1}, b, s),     handleSquare({b.right(), cy}, {-1, 0}, b, s),
            handleSquare(b.bottomRight(), {-1, -1}, b, s), handleSquare({cx, b.bottom()}, {0, -1}, b, s),
            handleSquare(b.bottomLeft(), {1, -1}, b, s),   handleSquare({b.left(), cy}, {1, 0}, b, s)};
}

namespace {

// The index of the square holding `point` whose centre lies nearest, or -1.
template <size_t N> int nearestHolding(const std::array<QRectF, N>& squares, QPointF point)
{
    // Edges count as inside; the comparison is strict, so on equal distances the lower index wins,
    // and with no square holding the point -1 comes back.
    int found = -1;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < N; ++i) {
        const QRectF& square = squares[i];
        const bool inside = point.x() >= square.left() && point.x() <= square.right() && point.y() >= square.top()
            && point.y() <= square.bottom();
        if (!inside)
            continue;
        const double distance = QLineF(square.center(), point).length();
        if (distance < best) {
            best = distance;
            found = static_cast<int>(i);
        }
    }
    return found;
}

} // namespace

Handle hitResizeHandle(const QRectF& viewBox, QPointF viewPoint)
{
    // Hit squares use kHandleHitSize, larger than the drawn squares; -1 from nearestHolding
    // becomes NoHandle.
    return static_cast<Handle>(nearestHolding(resizeHandles(viewBox, kHandleHitSize), viewPoint));
}

QRect dragResizeHandle(const QRect& box, Handle handle, QPoint delta, int smallestSide)
{
    int left = box.x(), top = box.y();
    int right = left + box.width(), bottom = top + box.height();
    // The least side is capped at the box's own side and kept at least 1: a box 3 wide with
    // smallestSide 10 gives 3, so its left edge cannot move inward at all, while moving outward
    // still works.
    const int minWidth = std::max(1, std::min(smallestSide, box.width()));
    const int minHeight = std::max(1, std::min(smallestSide, box.height()));
    const bool movesLeft = handle == TopLeft || handle == BottomLeft || handle == Left;
    const bool movesRight = handle == TopRight || handle == BottomRight || handle == Right;
    const bool movesTop = handle == TopLeft || handle == Top || handle == TopRight;
    const bool movesBottom = handle == BottomLeft || handle == Bottom || handle == BottomRight;
    // A box at x 10 width 50 (right 60) dragged by +70 on a left handle, smallestSide 1, stops at
    // min(80, 59) = 59, leaving width 1; no edge is kept on the picture here.
    if (movesLeft)
        left = std::min(left + delta.x(), right - minWidth);
    if (movesRight)
        right = std::max(right + delta.x(), left + minWidth);
    if (movesTop)
        top = std::min(top + delta.y(), bottom - minHeight);
    if (movesBottom)
        bottom = std::max(bottom + delta.y(), top + minHeight);
    // NoHandle moves no edge, so the box comes back as it was.
    return QRect(left, top, right - left, bottom - top);
}

std::array<QRectF, 4> rotationHandles(const QRectF& viewPicture, double size)
{
    const QRectF& p = viewPicture;
    // The same clockwise order from the top left as the index hitRotationHandle returns.
    return {handleSquare(p.topLeft(), {1, 1}, p, size), handleSquare(p.topRight(), {-1, 1}, p, size),
            handleSquare(p.bottomRight(), {-1, -1}, p, size), handleSquare(p.bottomLeft(), {1, -1}, p, size)};
}

int hitRotationHandle(const QRectF& viewPicture, QPointF viewPoint)
{
    return nearestHolding(rotationHandles(viewPicture, kHandleHitSize), viewPoint);
}

double turnAngle(QPointF centre, QPointF from, QPointF to)
{
    // Screen y grows downward, so a positive angle is clockwise on screen: centre (0, 0), from (1,
    // 0), to (0, 1) give 0 and pi/2, that is 90.
    const double a = std::atan2(from.y() - centre.y(), from.x() - centre.x());
    const double b = std::atan2(to.y() - centre.y(), to.x() - centre.x());
    double degrees = (b - a) * 180.0 / std::numbers::pi;
    // Wraps into (-180, 180]: from 170 to -170 degrees gives -340, which becomes 20.
    while (degrees > 180.0)
        degrees -= 360.0;
    while (degrees <= -180.0)
        degrees += 360.0;
    return degrees;
}

QSize turnedSize(QSize size, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    // The absolute values make every quadrant give the same box: 100 x 50 at 45 degrees gives 150
    // * 0.7071 = 106.07 on both sides, rounded up to 107; an empty size still gives at least 1 x
    // 1.
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // A hair below a whole number is that number: a quarter turn swaps the sides exactly.
    auto up = [](double length) { return std::max(1, static_cast<int>(std::ceil(length - 1e-6))); };
    return QSize(up(size.width() * c + size.height() * s), up(size.width() * s + size.height() * c));
}

QRect segmentRect(QPointF from, QPointF to, int margin)
{
    // The smaller end is floored and the larger ceiled so the box covers every pixel the segment
    // touches; a QRect built from two points includes the second, so (2.5, 3) to (7.2, 3) with
    // margin 2 spans x 0..10 and y 1..5.
    const int left = static_cast<int>(std::floor(std::min(from.x(), to.x())));
    const int top = static_cast<int>(std::floor(std::min(from.y(), to.y())));
    const int right = static_cast<int>(std::ceil(std::max(from.x(), to.x())));
    const int bottom = static_cast<int>(std::ceil(std::max(from.y(), to.y())));
    return QRect(QPoint(left - margin, top - margin), QPoint(right + margin, bottom + margin));
}

QRegion rectangleOutlineRegion(const QRectF& viewBox, int margin)
{
    const QPointF tl = viewBox.topLeft(), tr = viewBox.topRight();
    const QPointF bl = viewBox.bottomLeft(), br = viewBox.bottomRight();
    // Only the four edge strips are joined, so the inside of the box is not repainted.
    QRegion region(segmentRect(tl, tr, margin));
    region += segmentRect(tr, br, margin);
    region += segmentRect(bl, br, margin);
    region += segmentRect(tl, bl, margin);
    return region;
}

QRegion ellipseOutlineRegion(const QRectF& viewBox, int margin)
{
    constexpr int kSteps = 48;
    const QPointF centre = viewBox.center();
    const double rx = viewBox.width() / 2, ry = viewBox.height() / 2;
    auto at = [&](int step) {
        const double angle = 2 * std::numbers::pi * step / kSteps;
        return QPointF(centre.x() + rx * std::cos(angle), centre.y() + ry * std::sin(angle));
    };
    // A chord lies inside the curve by at most this much; the margin covers the rest.
    const int sag = static_cast<int>(std::ceil(std::max(rx, ry) * (1 - std::cos(std::numbers::pi / kSteps))));
    QRegion region;
    for (int step = 0; step < kSteps; ++step)
        region += segmentRect(at(step), at(step + 1), margin + sag);
    return region;
}

} // namespace selectionGeometry
