#include "platform/controls/Control.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolbar.h"
#include "platform/units/Twips.h"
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
    toolbar->Move(0, 0, 18300, 2295); // 1220 px: twice as long
    pager.setChild(toolbar);

    EXPECT_EQ(pager.Child(), toolbar);
    EXPECT_TRUE(pager.isAncestorOf(toolbar));
    EXPECT_EQ(pager.roomLength(), 600 - 2 * 22) << "the child shows between the two arrows";
    EXPECT_EQ(pager.scrollMaximum(), 1220 - 556);
    EXPECT_EQ(toolbar->Left(), 0.0f);
    EXPECT_EQ(toolbar->mapTo(&pager, QPoint(0, 0)), QPoint(22, 0)) << "starts right of the back arrow";

    pager.scrollBy(200);
    EXPECT_EQ(toolbar->x(), -200);
    EXPECT_EQ(toolbar->Left(), -3000.0f);
    pager.scrollBy(10000);
    EXPECT_EQ(toolbar->x(), -664) << "no further than the child's end";
    EXPECT_EQ(toolbar->mapTo(&pager, QPoint(toolbar->width(), 0)).x(), 600 - 22) << "ends left of the arrow";

    pager.bringIntoView(QRect(100, 0, 50, 10));
    EXPECT_EQ(pager.scrollPosition(), 100) << "as little as needed: its start at the room's start";
    pager.bringIntoView(QRect(700, 0, 50, 10));
    EXPECT_EQ(pager.scrollPosition(), 750 - 556) << "its end at the room's end";
    EXPECT_TRUE(pager.showsWhole(QRect(700, 0, 50, 10)));
    EXPECT_FALSE(pager.showsWhole(QRect(100, 0, 50, 10)));

    pager.ResetScroll();
    EXPECT_EQ(pager.scrollPosition(), 0);
    EXPECT_EQ(toolbar->x(), 0);

    // A wider pager than child: nothing to scroll, all the room for the child.
    pager.setWidth(20000);
    EXPECT_EQ(pager.scrollMaximum(), 0);
    EXPECT_EQ(pager.roomLength(), pager.width());
}

// Children click arrows again and again: at the end an arrow stays where it is, greyed,
// and the click lands on nothing, least of all on a button of the child.
TEST_F(PagerTest, AnArrowAtTheEndStaysGreyedAndTakesTheClick)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
        QWidget window;
        window.resize(900, 700);
        auto* pager = new asxPager(orientation, &window);
        pager->Move(0, 0, 9000, 6000); // 600 x 400 px
        auto* bar = new asxToolbar;
        const bool across = orientation == Qt::Horizontal;
        bar->Move(0, 0, across ? 15000 : 9000, across ? 6000 : 12000); // 1000 or 800 px long
        int clicks = 0;
        QObject::connect(bar, &asxToolbar::BarClick, [&] { ++clicks; });
        pager->setChild(bar);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        QWidget* forward = pager->arrow(1);
        QWidget* back = pager->arrow(-1);
        ASSERT_TRUE(forward->isVisible());
        ASSERT_TRUE(back->isVisible()) << "both arrows stand while the child does not fit";
        EXPECT_FALSE(pager->arrowAvailable(-1)) << "nothing before the start";
        EXPECT_TRUE(pager->arrowAvailable(1));
        const QRect forwardPlace = forward->geometry();
        for (int i = 0; i < 12; ++i) {
            QTest::mouseClick(forward, Qt::LeftButton);
            // What shows of the child: its rectangle cut to the room it is clipped to.
            const QWidget* room = bar->parentWidget();
            const QRect shown = QRect(bar->mapTo(pager, QPoint(0, 0)), bar->size())
                                    .intersected(QRect(room->mapTo(pager, QPoint(0, 0)), room->size()));
            EXPECT_FALSE(shown.intersects(forward->geometry())) << "nothing of the child lies under an arrow";
            EXPECT_FALSE(shown.intersects(back->geometry()));
        }
        EXPECT_EQ(pager->scrollPosition(), pager->scrollMaximum());
        EXPECT_TRUE(forward->isVisible()) << "the arrow does not vanish at the end";
        EXPECT_EQ(forward->geometry(), forwardPlace);
        EXPECT_FALSE(pager->arrowAvailable(1));
        EXPECT_TRUE(pager->arrowAvailable(-1));
        EXPECT_EQ(clicks, 0) << "no click reached the child";

        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_LT(pager->scrollPosition(), pager->scrollMaximum());
        EXPECT_TRUE(pager->arrowAvailable(1));
    }
}

// Held down, an arrow scrolls once at once, then again and again until the end; letting
// go there does nothing more.
TEST_F(PagerTest, AHeldArrowScrollsAgainAndAgainUpToTheEnd)
{
    QWidget window;
    window.resize(900, 300);
    auto* pager = new asxPager(Qt::Horizontal, &window);
    pager->Move(0, 0, 9000, 3000); // 600 x 200 px
    auto* bar = new asxToolbar;
    bar->Move(0, 0, 45000, 3000); // 3000 px: many steps long
    pager->setChild(bar);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QWidget* forward = pager->arrow(1);
    QTest::mousePress(forward, Qt::LeftButton);
    const int afterThePress = pager->scrollPosition();
    EXPECT_GT(afterThePress, 0) << "one step on the press itself";
    EXPECT_LT(afterThePress, pager->scrollMaximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pager->scrollPosition() == pager->scrollMaximum(); }, 30000))
        << "held, it went on to the end";
    EXPECT_FALSE(pager->arrowAvailable(1));
    QTest::mouseRelease(forward, Qt::LeftButton);
    EXPECT_EQ(pager->scrollPosition(), pager->scrollMaximum());
}

// A bar of buttons shows each button whole or not at all: the room ends after the last
// whole one, and every step of the arrows, the wheel and bringIntoView stops on a button's
// start, the last stop showing the last button whole.
TEST_F(PagerTest, AToolbarsButtonsShowWholeOrNotAtAll)
{
    QWidget window;
    asxPager pager(Qt::Horizontal, &window);
    pager.Move(0, 0, 9000, 2295); // 600 px: 556 between the arrows
    auto* bar = new asxToolbar(&window);
    for (int i = 0; i < 12; ++i) {
        if (i > 0)
            bar->addButton({.style = ToolbarButton::Separator});
        bar->addButton(
            {.key = QStringLiteral("key%1").arg(i), .caption = QStringLiteral("Oil Painting"), .widthPixels = 136});
    }
    bar->Move(0, 0, twips::fromPixelsX(bar->buttonRect(bar->ButtonCount()).right() + 4), 2295);
    pager.setChild(bar);

    const auto expectWholeButtons = [&](const std::string& when) {
        const QWidget* room = bar->parentWidget();
        int whole = 0;
        for (int index = 1; index <= bar->ButtonCount(); index += 2) {
            const QRect shown = QRect(bar->mapTo(&pager, bar->buttonRect(index).topLeft()), bar->buttonRect(index).size());
            const QRect visible = shown.intersected(QRect(room->mapTo(&pager, QPoint(0, 0)), room->size()));
            EXPECT_TRUE(visible.isEmpty() || visible == shown)
                << when << ": button " << index << " cut to " << visible.width() << " of " << shown.width();
            whole += visible == shown ? 1 : 0;
        }
        EXPECT_EQ(whole, 3) << when;
        EXPECT_EQ(pager.showsWhole(bar->buttonRect(1)), pager.scrollPosition() == 0) << when;
    };
    expectWholeButtons("at the start");
    int steps = 0;
    while (pager.arrowAvailable(1) && steps < 20) {
        const int was = pager.scrollPosition();
        pager.scrollBy(1); // the least scroll still goes a whole button on
        EXPECT_EQ(pager.scrollPosition(), bar->buttonRect(2 * ++steps + 1).left()) << "one button on";
        EXPECT_GT(pager.scrollPosition(), was);
        expectWholeButtons("after step " + std::to_string(steps));
    }
    EXPECT_EQ(steps, 9) << "twelve buttons, three at a time";
    EXPECT_TRUE(pager.showsWhole(bar->buttonRect(bar->ButtonCount()))) << "the last button whole at the end";
    pager.scrollBy(-1);
    expectWholeButtons("one step back");
    pager.bringIntoView(bar->buttonRect(1));
    EXPECT_EQ(pager.scrollPosition(), 0);
    pager.bringIntoView(bar->buttonRect(13));
    EXPECT_TRUE(pager.showsWhole(bar->buttonRect(13)));
    expectWholeButtons("brought into view");
}

// The tool column: a panel's buttons show whole or not at all, step by step.
TEST_F(PagerTest, APanelsControlsShowWholeOrNotAtAll)
{
    QWidget window;
    asxPager pager(Qt::Vertical, &window);
    pager.Move(0, 0, 900, 3000); // 200 px high: 156 between the arrows
    auto* panel = new Control(&window);
    panel->Move(0, 0, 900, 12 * 795);
    for (int i = 0; i < 12; ++i)
        (new Control(panel))->Move(60, 60 + 795 * i, 780, 780); // 52 px, a pixel apart
    pager.setChild(panel);
    for (int step = 0; step < 14; ++step) {
        const QWidget* room = panel->parentWidget();
        const QRect roomRect(room->mapTo(&pager, QPoint(0, 0)), room->size());
        int whole = 0;
        for (const QWidget* button : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect place(button->mapTo(&pager, QPoint(0, 0)), button->size());
            const QRect shown = place.intersected(roomRect);
            EXPECT_TRUE(shown.isEmpty() || shown == place) << "step " << step << ": a button cut to " << shown.height();
            whole += shown == place ? 1 : 0;
        }
        EXPECT_EQ(whole, 2) << "step " << step;
        pager.scrollBy(1);
    }
    EXPECT_EQ(pager.scrollPosition(), pager.scrollMaximum());
}

TEST_F(PagerTest, ArrowsAndWheelScroll)
{
    asxPager pager(Qt::Vertical);
    pager.Move(0, 855, 900, 3000); // 200 px high
    auto* panel = new asxToolbar;
    panel->Move(0, 0, 900, 9675); // 645 px
    pager.setChild(panel);
    pager.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pager));

    QWidget* forward = pager.childAt(QPoint(pager.width() / 2, pager.height() - 3));
    ASSERT_EQ(forward, pager.arrow(1));
    QTest::mouseClick(forward, Qt::LeftButton);
    const int afterOneClick = pager.scrollPosition();
    EXPECT_GT(afterOneClick, 0);
    EXPECT_EQ(panel->y(), -afterOneClick);

    QWheelEvent up(QPointF(10, 10), pager.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pager, &up);
    EXPECT_EQ(pager.scrollPosition(), 0);
}

} // namespace
