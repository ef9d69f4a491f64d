/*
 * Checks SurfaceDrag, which turns one press, any moves and a release in view coordinates into a
 * box, a resize, a turn or a lasso in picture pixels. Every case maps through kMapping, a 600 x
 * 400 picture shown in the view rectangle from (100, 50) to (399, 249), so each view pixel covers
 * two picture pixels. The Setting passed to press sets the mode, shape, mapping and current
 * selection. press picks the kind and whether a drag starts; release returns the Result and ends
 * the drag.
 */
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/MouseModes.h"
#include "platform/image/view/SurfaceDrag.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = SurfaceDrag::Kind;

// A 600 x 400 picture shown at half size from (100, 50) of the view.
const selectionGeometry::ViewMapping kMapping{QRect(100, 50, 300, 200), QSize(600, 400)};

SurfaceDrag::Setting setting(int mouseMode, int shape = 0, QRect selection = {})
{
    // The box, turn and lasso cases rely on the default shape 0 and the empty selection.
    return {mouseMode, shape, kMapping, selection};
}

// Presses at the first point, moves through the rest and releases at the last.
SurfaceDrag::Result dragThrough(SurfaceDrag& drag, const SurfaceDrag::Setting& s, std::vector<QPoint> points)
{
    // points must hold at least one point. When press refuses, the default Result comes back and
    // release is never called.
    if (!drag.press(s, points.front()))
        return {};
    // Moves start at the second point, so the last point is both moved to and released at; a
    // single point presses and releases in one place.
    for (size_t i = 1; i < points.size(); ++i)
        drag.move(points[i]);
    return drag.release(points.back());
}

TEST(SurfaceDragTest, WhichPressesStartADrag)
{
    using namespace mouseMode;
    struct Case {
        int mode, shape;
        QRect selection;
        QPoint at;
        Kind kind;
    };
    // (101, 51) and (398, 248) sit just inside the top left and bottom right corners of the shown
    // selection, while (250, 150) is its centre, far from every handle. Under kNone only a chosen
    // shape starts a box.
    const Case cases[] = {
        {kNone, ImageDocument::ShapeNone, {}, {200, 100}, Kind::None}, // plain viewing
        {kNone, ImageDocument::ShapeRectangle, {}, {200, 100}, Kind::Box},
        {kNone, ImageDocument::ShapeEllipse, {}, {200, 100}, Kind::Box},
        {kRectangle, ImageDocument::ShapeNone, {}, {200, 100}, Kind::Box},
        {kRectangle, ImageDocument::ShapeRectangle, {}, {10, 10}, Kind::Box}, // beside the picture too
        {kResizeHandles, 0, {0, 0, 600, 400}, {101, 51}, Kind::Resize},       // on the top left handle
        {kResizeHandles, 0, {0, 0, 600, 400}, {250, 150}, Kind::None},        // in the middle
        {kRotationHandles, 0, {}, {398, 248}, Kind::Turn},
        {kRotationHandles, 0, {}, {250, 150}, Kind::None},
        {kFreehand, 0, {}, {250, 150}, Kind::Lasso},
        {3, 0, {}, {250, 150}, Kind::None},
    };
    for (const Case& c : cases) {
        SurfaceDrag drag;
        drag.press(setting(c.mode, c.shape, c.selection), c.at);
        EXPECT_EQ(drag.kind(), c.kind) << "mode " << c.mode << " shape " << c.shape;
    }
    SurfaceDrag drag;
    // An empty mapping means no picture is shown, so press refuses even in freehand mode.
    EXPECT_FALSE(drag.press({kFreehand, 0, {QRect(), QSize()}, {}}, {5, 5})) << "no picture";
}

TEST(SurfaceDragTest, BoxDragsGiveOneNormalisedBoxOnThePicture)
{
    struct Case {
        std::vector<QPoint> points;
        bool done;
        QRect box;
    };
    // Each point maps as the view pixel's centre, doubled, with the fraction dropped: view x 200
    // is (200 - 100 + 0.5) x 2 = 201. (20, 500) maps to -159 and 901, which are clamped to the
    // edges 0 and 400. A click or a line gives an empty box that is returned but not done.
    const Case cases[] = {
        // view (200, 100) is picture (201, 101); (150, 160) is picture (101, 221).
        {{{200, 100}, {180, 130}, {150, 160}}, true, {101, 101, 100, 120}},
        {{{150, 160}, {200, 100}}, true, {101, 101, 100, 120}},
        {{{200, 100}, {20, 500}}, true, {0, 101, 201, 299}},   // off the picture: its edges
        {{{200, 100}}, false, {201, 101, 0, 0}},               // a click
        {{{200, 100}, {260, 100}}, false, {201, 101, 120, 0}}, // a line has no inside
    };
    for (const Case& c : cases) {
        SurfaceDrag drag;
        const SurfaceDrag::Result result = dragThrough(drag, setting(mouseMode::kNone, 1), c.points);
        EXPECT_EQ(result.kind, Kind::Box);
        EXPECT_EQ(result.done, c.done) << c.points.size() << " points";
        EXPECT_EQ(result.box, c.box) << c.points.size() << " points";
        EXPECT_FALSE(drag.active());
    }
}

TEST(SurfaceDragTest, ResizeHandlesCarryTheirEdgesInPicturePixels)
{
    const QRect whole(0, 0, 600, 400);
    SurfaceDrag drag;
    // The bottom right handle, 30 view pixels left and 10 up: 60 and 20 picture pixels.
    auto result = dragThrough(drag, setting(mouseMode::kResizeHandles, 0, whole), {{398, 248}, {380, 240}, {368, 238}});
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.box, QRect(0, 0, 540, 380));
    // Let go where it was taken: nothing to do.
    result = dragThrough(drag, setting(mouseMode::kResizeHandles, 0, whole), {{398, 248}, {380, 240}, {398, 248}});
    EXPECT_FALSE(result.done);
}

TEST(SurfaceDragTest, ResizeHandlesStopSixteenPixelsShortOfTheOppositeEdge)
{
    const QRect whole(0, 0, 600, 400);
    struct Case {
        const char* drag;
        QRect selection;
        std::vector<QPoint> points;
        QRect box;
    };
    // The dragged edge stops 16 picture pixels from the fixed opposite edge: 600 - 16 = 584 and
    // 400 - 16 = 384.
    const Case cases[] = {
        {"bottom right past the top left corner", whole, {{398, 248}, {20, 20}}, {0, 0, 16, 16}},
        {"top left past the bottom right corner", whole, {{101, 51}, {450, 300}}, {584, 384, 16, 16}},
        {"right handle past the left edge", whole, {{398, 150}, {50, 150}}, {0, 0, 16, 400}},
    };
    for (const Case& c : cases) {
        SurfaceDrag drag;
        const SurfaceDrag::Result result = dragThrough(drag, setting(mouseMode::kResizeHandles, 0, c.selection), c.points);
        EXPECT_EQ(result.box, c.box) << c.drag;
    }
}

TEST(SurfaceDragTest, TurnFollowsTheHandleRoundTheCentre)
{
    SurfaceDrag drag;
    // From the top right corner handle to straight below the centre (250, 150).
    auto result = dragThrough(drag, setting(mouseMode::kRotationHandles), {{396, 53}, {400, 150}, {250, 300}});
    EXPECT_TRUE(result.done);
    EXPECT_NEAR(result.degrees, 123.18, 0.05); // from -33.37 to 89.81 degrees
    result = dragThrough(drag, setting(mouseMode::kRotationHandles), {{396, 53}});
    EXPECT_FALSE(result.done) << "a press on a handle without a turn";
}

TEST(SurfaceDragTest, LassoCollectsDistinctPicturePointsOnThePicture)
{
    SurfaceDrag drag;
    // Repeated neighbours are dropped, but the closing point equal to the first is kept because it
    // differs from the one before it. (90, 200) maps to (-19, 301) and is clamped to x 0.
    auto result = dragThrough(drag, setting(mouseMode::kFreehand),
                              {{150, 100}, {150, 100}, {250, 100}, {250, 100}, {90, 200}, {150, 100}});
    EXPECT_TRUE(result.done);
    EXPECT_EQ(result.outline, QPolygon({QPoint(101, 101), QPoint(301, 101), QPoint(0, 301), QPoint(101, 101)}));
    result = dragThrough(drag, setting(mouseMode::kFreehand), {{150, 100}, {160, 100}});
    EXPECT_FALSE(result.done) << "two points enclose nothing";
}

} // namespace
