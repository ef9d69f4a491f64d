#include "app/mainwindow/WindowFit.h"

#include <gtest/gtest.h>

namespace {

// A restored window keeps its frame (1-pixel borders, a 19-pixel title bar here) inside
// the screen's work area: as it is where it fits, else smaller and moved in no further
// than needed.
TEST(WindowFitTest, TheFrameEndsInsideTheWorkArea)
{
    const QRect screen(0, 0, 800, 600);
    const auto frameOf = [](const QRect& inside) { return inside.adjusted(-1, -20, 1, 1); };
    const struct {
        const char* name;
        QRect inside, workArea, fitted;
    } cases[] = {
        {"fits: left as it is", {100, 100, 600, 400}, screen, {100, 100, 600, 400}},
        {"the design's size on an 800 x 600 screen", {1, 20, 919, 628}, screen, {1, 20, 798, 579}},
        {"too wide and too far right", {300, 50, 900, 300}, screen, {1, 50, 798, 300}},
        {"a panel along the top", {1, 20, 919, 628}, {0, 30, 800, 570}, {1, 50, 798, 549}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowFit::insideWithin(frameOf(c.inside), c.inside, c.workArea), c.fitted) << c.name;
    EXPECT_EQ(windowFit::largestInside(QSize(2, 21), screen), QSize(798, 579));
}

} // namespace
