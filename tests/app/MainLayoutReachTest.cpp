// Everything a child may click on the main window is whole and within reach, at the
// screen sizes families have, in both modes.

#include "app/mainwindow/design/MainToolbarDesign.h"
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainWindow.h"
#include "app/SimpleModeRearrangement.h"
#include "effects/ResizeTool.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "shell/AppState.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/panels/SlidingPanel.h"
#include "support/WindowsTest.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

// The client area of a window maximised under a title bar. Openbox's own title bar takes 19
// pixels (800 x 581 on an 800 x 600 screen); 30 leaves room for a theme with a larger font.
constexpr int kTitleBarPixels = 30;

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{800, 600}, {1024, 768}, {1280, 1024}};

class MainLayoutReachTest : public WindowsTest {
protected:
    void TearDown() override
    {
        MainLayout::overrideScreenWidthForTests(std::nullopt);
        WindowsTest::TearDown();
    }

    // The main window maximised on the screen, in the mode, with a photo open.
    MainWindow& shownOn(const Screen& screen, bool simple, SimpleModeRoad road = SimpleModeRoad::Launcher)
    {
        ownAppState().gSimpleMode = simple;
        MainLayout::overrideScreenWidthForTests(screen.width);
        MainWindow& w = loadMainWindow();
        if (simple) {
            RearrangeForSimpleMode(w, road);
            SizeSimpleModeBars(w, road);
        }
        w.resize(screen.width, screen.height - kTitleBarPixels);
        w.show();
        openPhoto(w, 40, 30);
        w.ReSizeMe();
        processEvents();
        return w;
    }

    static QRect inWindow(const QWidget* widget, const QRect& area)
    {
        return QRect(widget->mapTo(widget->window(), area.topLeft()), area.size());
    }
    static QRect inWindow(const QWidget* widget) { return inWindow(widget, widget->rect()); }

    // Everything on the main toolbar row a click may land on, by name.
    static std::vector<std::pair<QString, QRect>> toolbarRow(const MainWindow& w)
    {
        std::vector<std::pair<QString, QRect>> row;
        const std::pair<const char*, const QWidget*> buttons[] = {
            {"cmdOpen", w.cmdOpen},
            {"cmdSave", w.cmdSave},
            {"cmdPrint", w.cmdPrint},
            {"cmdScan", w.cmdScan},
            {"cmdMin", w.cmdMin},
            {"cmdExit", w.cmdExit},
            {"back arrow", w.Toolbar1->commandArrow(-1)},
            {"forward arrow", w.Toolbar1->commandArrow(1)},
        };
        for (const auto& [name, widget] : buttons)
            if (widget && widget->isVisible())
                row.emplace_back(QString::fromLatin1(name), inWindow(widget));
        for (int index = kFirstCommandPlace; index <= w.Toolbar1->ButtonCount(); ++index) {
            const QRect place = w.Toolbar1->buttonRect(index);
            if (w.Toolbar1->ButtonStyle(index) != ToolbarButton::Separator && !place.isEmpty())
                row.emplace_back(w.Toolbar1->ButtonKey(index), inWindow(w.Toolbar1, place));
        }
        return row;
    }

    // Clicks a pager's forward arrow until `area` (pixels of its child) shows whole; false
    // when the arrow is at its end first.
    static bool scrollIntoView(asxPager& pager, const QRect& area)
    {
        pager.ResetScroll();
        for (int clicks = 0; clicks < 50; ++clicks) {
            if (pager.showsWhole(area))
                return true;
            if (!pager.arrowAvailable(1))
                return false;
            QTest::mouseClick(pager.arrow(1), Qt::LeftButton);
        }
        return false;
    }

    // Nothing of a pager's child that shows lies under one of its arrows.
    static void expectNoArrowOver(const asxPager& pager, const QWidget& button, const QString& name)
    {
        const QWidget* room = pager.Child()->parentWidget();
        const QRect shown = inWindow(&button).intersected(inWindow(room));
        for (int direction : {-1, 1}) {
            if (pager.arrow(direction)->isVisible()) {
                EXPECT_FALSE(shown.intersects(inWindow(pager.arrow(direction)))) << name.toStdString();
            }
        }
    }
};

TEST_F(MainLayoutReachTest, MainToolbarButtonsNeverOverlapAndEachCanBeClicked)
{
    for (const Screen& screen : kScreens) {
        for (const bool simple : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << (simple ? " simple" : " advanced"));
            MainWindow& w = shownOn(screen, simple);
            asxToolbar& bar = *w.Toolbar1;
            const bool designed = screen.width >= 1024;
            if (designed) {
                EXPECT_FALSE(bar.commandArrow(1) && bar.commandArrow(1)->isVisible())
                    << "a window this wide keeps the designed toolbar";
                const auto laidOut = toolbarRow(w);
                bar.setCommandRoom(kFirstCommandPlace, 1e6f); // room without end: as designed
                EXPECT_EQ(toolbarRow(w), laidOut) << "nothing narrowed";
                w.ReSizeMe();
            }

            // Scroll through the commands: at every step nothing overlaps, and every
            // visible command shows whole once, where a click reaches it.
            std::vector<int> reached;
            for (int step = 0; step < 20; ++step) {
                const auto row = toolbarRow(w);
                for (std::size_t i = 0; i < row.size(); ++i)
                    for (std::size_t j = i + 1; j < row.size(); ++j)
                        EXPECT_FALSE(row[i].second.intersects(row[j].second))
                            << row[i].first.toStdString() << " overlaps " << row[j].first.toStdString();
                for (int index = kFirstCommandPlace; index <= bar.ButtonCount(); ++index) {
                    const QRect place = bar.buttonRect(index);
                    if (place.isEmpty() || bar.ButtonStyle(index) == ToolbarButton::Separator)
                        continue;
                    EXPECT_GE(place.width(), bar.IconSize().width()) << "its picture shows whole";
                    const QPoint centre = inWindow(&bar, place).center();
                    if (w.childAt(centre) == &bar && bar.buttonAt(place.center()) == index)
                        reached.push_back(index);
                }
                if (!bar.commandArrowAvailable(1))
                    break;
                QTest::mouseClick(bar.commandArrow(1), Qt::LeftButton);
            }
            for (int index = kFirstCommandPlace; index <= bar.ButtonCount(); ++index) {
                if (bar.ButtonVisible(index) && bar.ButtonStyle(index) != ToolbarButton::Separator) {
                    EXPECT_NE(std::find(reached.begin(), reached.end(), index), reached.end())
                        << bar.ButtonKey(index).toStdString() << " never within reach";
                }
            }
            MainWindow::unload();
            processEvents();
        }
    }
}

TEST_F(MainLayoutReachTest, EveryToolAndEffectButtonCanBeBroughtIntoViewAndClicked)
{
    const struct {
        bool simple;
        SimpleModeRoad road;
        int tools;
    } modes[] = {{false, SimpleModeRoad::Launcher, 12},
                 {true, SimpleModeRoad::Launcher, 7},
                 {true, SimpleModeRoad::CommandLine, 8}}; // "/s" keeps the cut-out tool
    for (const Screen& screen : kScreens) {
        for (const auto& mode : modes) {
            const bool simple = mode.simple;
            SCOPED_TRACE(testing::Message()
                         << screen.width << "x" << screen.height << (simple ? " simple " : " advanced ") << mode.tools);
            MainWindow& w = shownOn(screen, simple, mode.road);
            int toolsSeen = 0;
            for (asxToolButton* button : w.toolButtons) {
                if (!button->Visible())
                    continue;
                ++toolsSeen;
                const QString name = QStringLiteral("tool at %1").arg(button->Top());
                ASSERT_TRUE(scrollIntoView(*w.Pager1, button->geometry())) << name.toStdString();
                EXPECT_EQ(w.childAt(inWindow(button).center()), button) << name.toStdString();
                for (asxToolButton* other : w.toolButtons) {
                    if (other != button && other->Visible()) {
                        EXPECT_FALSE(other->geometry().intersects(button->geometry())) << name.toStdString();
                    }
                }
                for (asxToolButton* other : w.toolButtons)
                    if (other->Visible())
                        expectNoArrowOver(*w.Pager1, *other, name);
            }
            EXPECT_EQ(toolsSeen, mode.tools);

            // The effects and frames bars, opened where their tools open them.
            for (asxPager* pager : {w.hPager1, w.hPager2}) {
                asxToolbar& bar = *static_cast<asxToolbar*>(pager->Child());
                bar.setVisible(true);
                pager->setVisible(true);
                pager->raise();
                for (int index = 1; index <= bar.ButtonCount(); ++index) {
                    if (bar.ButtonStyle(index) == ToolbarButton::Separator)
                        continue;
                    const QRect place = bar.buttonRect(index);
                    // Simple mode's shorter effects bar ends before the last effects; the
                    // last button it holds shows whole, not as a strip at its end.
                    if (!place.intersects(bar.rect()))
                        continue;
                    EXPECT_TRUE(bar.rect().contains(place)) << bar.ButtonKey(index).toStdString() << " cut by the bar's end";
                    ASSERT_TRUE(scrollIntoView(*pager, place)) << bar.ButtonKey(index).toStdString();
                    EXPECT_EQ(w.childAt(inWindow(&bar, place).center()), &bar) << bar.ButtonKey(index).toStdString();
                    EXPECT_EQ(bar.buttonAt(place.center()), index);
                    expectNoArrowOver(*pager, bar, bar.ButtonKey(index));
                }
                pager->setVisible(false);
            }
            MainWindow::unload();
            processEvents();
        }
    }
}

// Every floating bar, pager and panel lies whole inside the window, between the main toolbar
// and the status bar, where it is opened.
TEST_F(MainLayoutReachTest, EveryFloatingBarAndPanelLiesWholeInsideTheWindow)
{
    for (const Screen& screen : kScreens) {
        for (const bool simple : {false, true}) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << (simple ? " simple" : " advanced"));
            MainWindow& w = shownOn(screen, simple);
            const int top = inWindow(w.Toolbar1).bottom() + 1;
            const QRect room(0, top, w.width(), inWindow(w.SBar).top() - top);
            ASSERT_GT(room.height(), 0);

            const std::pair<const char*, Control*> bars[] = {
                {"FT1", w.FT1},
                {"FT2", w.FT2},
                {"FT3", w.FT3},
                {"FT6", w.FT6},
                {"hPager1", w.hPager1},
                {"hPager2", w.hPager2},
                {"pnlProgress", w.pnlProgress},
                {"picTip", w.picTip},
            };
            for (const auto& [name, bar] : bars)
                EXPECT_TRUE(room.contains(inWindow(bar)))
                    << name << " at " << inWindow(bar).top() << "-" << inWindow(bar).bottom() << " in " << room.top() << "-"
                    << room.bottom();

            // Each tool panel, once it has slid in (in banner order, as the form keeps them).
            ToolPanels& panels = w.toolPanels();
            const std::function<void()> ticks[] = {
                [&] { panels.tmrAnimateSFX_Timer(); },  [&] { panels.tmrAnimateCrop_Timer(); },
                [&] { panels.tmrAniAdjust_Timer(); },   [&] { panels.tmrAniRedEye_Timer(); },
                [&] { panels.tmrAnimateScan_Timer(); }, [&] { panels.tmrAnimateBrio_Timer(); },
            };
            for (std::size_t i = 0; i < w.slidingPanels.size(); ++i) {
                asxPanel& panel = *w.slidingPanels[i];
                for (int tick = 0; tick < 40 && panel.Top() != panels.restingTop(panel); ++tick)
                    ticks[i]();
                EXPECT_EQ(panel.Top(), panels.restingTop(panel)) << "banner " << i + 1;
                EXPECT_TRUE(room.contains(inWindow(&panel))) << "banner " << i + 1;
            }
            MainWindow::unload();
            processEvents();
        }
    }
}

// A tool that greys all the others leaves the arrow tool as the way out: however the tool
// column was scrolled, the way out shows, with the chosen tool still in view.
TEST_F(MainLayoutReachTest, TheWayOutStaysInViewWhenAToolGreysTheOthers)
{
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple" : "advanced");
        MainWindow& w = shownOn(kScreens[0], simple);
        asxPager& column = *w.Pager1;
        ASSERT_GT(column.scrollMaximum(), 0) << "the column scrolls on this screen";
        column.scrollBy(column.scrollMaximum());
        ASSERT_FALSE(column.showsWhole(w.cmdTool1->geometry()));
        column.bringIntoView(w.cmdTool4->geometry());

        w.holders.txtResizeMode = QStringLiteral("0");
        w.resizeTool().cmdTool4_Click();
        processEvents();
        ASSERT_FALSE(w.cmdTool5->Enabled()) << "the others are greyed";
        EXPECT_TRUE(column.showsWhole(w.cmdTool1->geometry())) << "the arrow tool shows";
        EXPECT_TRUE(column.showsWhole(w.cmdTool4->geometry())) << "and the chosen tool still does";
        MainWindow::unload();
        processEvents();
    }
}

} // namespace
