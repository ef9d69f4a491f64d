/*
 * Exercises asxPager, which takes over a child widget and scrolls it along one axis. Sizes are
 * given in twips and read back both as pixels (x(), y()) and as twips (Left()); the shown numbers
 * work out to 15 twips per pixel. Scrolling moves the child by a negative offset, clamped between
 * 0 and scrollMaximum.
 */
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "support/LumenoTest.h"

#include <QTest>

namespace {

using PagerTest = LumenoTest;

TEST_F(PagerTest, HoldsAndScrollsItsChildAndResetsToTheStart)
{
    QWidget window;
    asxPager pager(Qt::Horizontal, &window);
    pager.Move(870, 5850, 9000, 2295); // 600 x 153 px
    auto* toolbar = new asxToolbar(&window);
    toolbar->Move(0, 0, 18300, 2295);  // 1220 px: twice as long
    pager.setChild(toolbar);

    EXPECT_EQ(pager.Child(), toolbar);
    // setChild reparents the toolbar from the window to the pager.
    EXPECT_EQ(toolbar->parentWidget(), &pager);
    // 1220 px of child minus 600 px of pager leaves 620 px to scroll.
    EXPECT_EQ(pager.scrollMaximum(), 620);
    EXPECT_EQ(toolbar->Left(), 0.0f);

    pager.scrollBy(200);
    EXPECT_EQ(toolbar->x(), -200);
    // A 200 px offset is -200 * 15 = -3000 twips.
    EXPECT_EQ(toolbar->Left(), -3000.0f);
    pager.scrollBy(10000);
    EXPECT_EQ(toolbar->x(), -620) << "no further than the child's end";

    pager.ResetScroll();
    EXPECT_EQ(pager.scrollPosition(), 0);
    EXPECT_EQ(toolbar->x(), 0);

    // A wider pager than child: nothing to scroll.
    pager.setWidth(20000);
    // 20000 twips is about 1333 px, wider than the 1220 px child, so the maximum drops to 0.
    EXPECT_EQ(pager.scrollMaximum(), 0);
}

TEST_F(PagerTest, ArrowsAndWheelScroll)
{
    // This pager has no parent; it is shown as a window of its own so that childAt and real clicks
    // on its arrows work.
    asxPager pager(Qt::Vertical);
    pager.Move(0, 855, 900, 3000);      // 200 px high
    auto* panel = new asxToolbar;
    panel->Move(0, 0, 900, 9675);       // 645 px
    pager.setChild(panel);
    pager.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pager));

    // The point lies centred, 3 px above the bottom edge, where the forward arrow sits.
    QWidget* forward = pager.childAt(QPoint(pager.width() / 2, pager.height() - 3));
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(forward, panel) << "the arrow lies over the child";
    QTest::mouseClick(forward, Qt::LeftButton);
    const int afterOneClick = pager.scrollPosition();
    EXPECT_GT(afterOneClick, 0);
    EXPECT_EQ(panel->y(), -afterOneClick);

    // One upward wheel notch (angle delta 120) must bring the position back to 0 after one arrow
    // click.
    QWheelEvent up(QPointF(10, 10), pager.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pager, &up);
    EXPECT_EQ(pager.scrollPosition(), 0);
}

} // namespace
