#include "platform/image/geometry/SelectionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace selectionGeometry;

TEST(SelectionGeometryTest, DragBoxIsTheMinCornerAndTheAbsoluteSize)
{
    struct Case {
        QPoint start, current;
        QRect box;
    };
    const Case cases[] = {
        {{10, 20}, {60, 90}, {10, 20, 50, 70}},       // down and right
        {{200, 100}, {150, 160}, {150, 100, 50, 60}}, // left and down: the box, not start + size
        {{200, 100}, {150, 40}, {150, 40, 50, 60}},   // up and left
        {{5, 5}, {5, 5}, {5, 5, 0, 0}},               // a press without a drag
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dragBox(c.start, c.current), c.box)
            << c.start.x() << "," << c.start.y() << " to " << c.current.x() << "," << c.current.y();
    }
    // Off the photo, the box stops at its edges.
    EXPECT_EQ(dragBoxOnPicture({-30, 10}, {50, 500}, {100, 80}), QRect(0, 10, 50, 70));
    EXPECT_EQ(dragBoxOnPicture({120, -5}, {90, 20}, {100, 80}), QRect(90, 0, 10, 20));
}

TEST(SelectionGeometryTest, MappingBetweenViewAndPicture)
{
    // 6000 x 4000 fitted into 1280 x 800: 1200 x 800 from x = 40, five picture pixels to
    // a view pixel.
    const ViewMapping map{QRect(40, 0, 1200, 800), QSize(6000, 4000)};
    struct Case {
        QPoint view;
        QPoint image;
    };
    const Case cases[] = {
        {{40, 0}, {2, 2}},           // the centre of the first view pixel
        {{1239, 799}, {5997, 3997}}, // the last
        {{640, 400}, {3002, 2002}},
        {{39, 0}, {-3, 2}}, // beside the picture: outside it
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.toImage(c.view), c.image) << c.view.x() << "," << c.view.y();
    EXPECT_EQ(map.toView(QPointF(3000, 2000)), QPointF(640, 400));
    EXPECT_EQ(map.toView(QRect(600, 400, 500, 250)), QRectF(160, 80, 100, 50));
    EXPECT_FALSE((ViewMapping{QRect(), QSize(10, 10)}.isValid()));
}

TEST(SelectionGeometryTest, ResizeHandlesLieInsideTheBoxAndTheNearestWins)
{
    const QRectF box(100, 50, 200, 100);
    struct Case {
        QPointF at;
        Handle handle;
    };
    const Case cases[] = {
        {{100, 50}, TopLeft},
        {{200, 52}, Top},
        {{299, 51}, TopRight},
        {{296, 100}, Right},
        {{299, 149}, BottomRight},
        {{200, 148}, Bottom},
        {{101, 146}, BottomLeft},
        {{102, 100}, Left},
        {{99, 50}, NoHandle},   // just outside the box
        {{200, 100}, NoHandle}, // the middle
        {{130, 50}, NoHandle},  // on the edge between two handles
        // Beyond the drawn square but within the 16-pixel square a press takes it in.
        {{115, 65}, TopLeft},
        {{206, 63}, Top},
        {{285, 135}, BottomRight},
        {{117, 50}, NoHandle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitResizeHandle(box, c.at), c.handle) << c.at.x() << "," << c.at.y();
    for (int i = 0; i < 8; ++i) {
        const QRectF drawn = resizeHandles(box)[std::size_t(i)];
        const QRectF hit = resizeHandles(box, kHandleHitSize)[std::size_t(i)];
        EXPECT_TRUE(hit.contains(drawn)) << "handle " << i;
        EXPECT_TRUE(box.contains(hit)) << "handle " << i << ": nothing hangs outside the box";
        EXPECT_GE(hit.width(), 16);
    }
    // A box smaller than the handles: the corner nearest the point.
    EXPECT_EQ(hitResizeHandle(QRectF(10, 10, 6, 6), QPointF(16, 16)), BottomRight);
    EXPECT_EQ(hitResizeHandle(QRectF(10, 10, 6, 6), QPointF(10, 10)), TopLeft);
}

TEST(SelectionGeometryTest, DraggingAHandleMovesItsEdgesOnly)
{
    const QRect box(100, 100, 50, 50);
    struct Case {
        Handle handle;
        QPoint delta;
        QRect result;
    };
    const Case cases[] = {
        {BottomRight, {30, 20}, {100, 100, 80, 70}},
        {TopLeft, {-10, -20}, {90, 80, 60, 70}},
        {Top, {15, 10}, {100, 110, 50, 40}}, // sideways movement ignored
        {Left, {5, 99}, {105, 100, 45, 50}},
        {TopRight, {-80, 0}, {100, 100, 1, 50}}, // past the other edge: one pixel stays
        {Bottom, {0, -300}, {100, 100, 50, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragResizeHandle(box, c.handle, c.delta), c.result) << "handle " << c.handle;
    // With a smallest side the edge stops short; a box already narrower keeps its side.
    EXPECT_EQ(dragResizeHandle(box, TopRight, {-80, 0}, 16), QRect(100, 100, 16, 50));
    EXPECT_EQ(dragResizeHandle(QRect(0, 0, 600, 10), Bottom, {0, -8}, 16), QRect(0, 0, 600, 10));
    EXPECT_EQ(dragResizeHandle(QRect(0, 0, 600, 10), Bottom, {0, 8}, 16), QRect(0, 0, 600, 18));
}

TEST(SelectionGeometryTest, RotationHandlesAndTheTurnAngle)
{
    const QRectF picture(0, 0, 400, 300);
    EXPECT_EQ(hitRotationHandle(picture, {2, 2}), 0);
    EXPECT_EQ(hitRotationHandle(picture, {398, 3}), 1);
    EXPECT_EQ(hitRotationHandle(picture, {397, 298}), 2);
    EXPECT_EQ(hitRotationHandle(picture, {1, 297}), 3);
    EXPECT_EQ(hitRotationHandle(picture, {200, 150}), -1);
    EXPECT_EQ(hitRotationHandle(picture, {15, 14}), 0) << "a child's hit, beside the drawn circle";

    struct Case {
        QPointF from, to;
        double degrees;
    };
    const QPointF centre(200, 150);
    const Case cases[] = {
        {{300, 150}, {200, 250}, 90}, // right to below: clockwise on the screen
        {{300, 150}, {200, 50}, -90}, {{300, 150}, {100, 150.001}, 180 - 0.0005729},
        {{300, 150}, {300, 150}, 0},  {{100, 140}, {100, 160}, -11.42}, // across the left, where atan2 jumps
    };
    for (const Case& c : cases)
        EXPECT_NEAR(turnAngle(centre, c.from, c.to), c.degrees, 0.01)
            << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();

    EXPECT_EQ(turnedSize({600, 400}, 90), QSize(400, 600));
    EXPECT_EQ(turnedSize({600, 400}, -180), QSize(600, 400));
    EXPECT_EQ(turnedSize({100, 100}, 45), QSize(142, 142));
    EXPECT_EQ(turnedSize({600, 400}, 0), QSize(600, 400));
}

TEST(SelectionGeometryTest, OutlineRegionsCoverTheLineNotTheInside)
{
    const QRectF box(100, 100, 400, 300);
    const QRegion rectangle = rectangleOutlineRegion(box, 2);
    EXPECT_TRUE(rectangle.contains(QPoint(100, 250)));
    EXPECT_TRUE(rectangle.contains(QPoint(300, 400)));
    EXPECT_TRUE(rectangle.contains(QPoint(498, 102)));
    EXPECT_FALSE(rectangle.contains(QPoint(300, 250))) << "the inside is not repainted";

    const QRegion ellipse = ellipseOutlineRegion(box, 2);
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const double a = degrees * M_PI / 180;
        const QPoint onCurve(static_cast<int>(300 + 200 * std::cos(a)), static_cast<int>(250 + 150 * std::sin(a)));
        EXPECT_TRUE(ellipse.contains(onCurve)) << degrees;
    }
    EXPECT_FALSE(ellipse.contains(QPoint(300, 250)));
    EXPECT_LT(ellipse.boundingRect().width(), 420);

    EXPECT_EQ(segmentRect({10.5, 20.5}, {4.2, 30}, 2), QRect(QPoint(2, 18), QPoint(13, 32)));
}

} // namespace
