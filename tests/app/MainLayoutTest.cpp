#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainWindow.h"
#include "app/SimpleModeRearrangement.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/ImageView.h"
#include "platform/units/Twips.h"
#include "shell/AppState.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/panels/SlidingPanel.h"
#include "support/WindowsTest.h"

#include <QMap>
#include <QScreen>
#include <QTest>

#include <functional>
#include <set>
#include <vector>

namespace {

class MainLayoutTest : public WindowsTest {
protected:
    void TearDown() override
    {
        MainLayout::overrideScreenWidthForTests(std::nullopt);
        WindowsTest::TearDown();
    }

    // Loads the main window in the given mode with a client area of the given pixels
    // (15 twips each) on a screen of the given width, and runs its layout.
    MainWindow& laidOut(bool simple, int widthPixels, int heightPixels, int screenPixels = 1280)
    {
        ownAppState().gSimpleMode = simple;
        MainLayout::overrideScreenWidthForTests(screenPixels);
        MainWindow& w = loadMainWindow();
        w.resize(widthPixels, heightPixels);
        w.ReSizeMe();
        return w;
    }

    static QRectF canvas(const MainWindow& w) { return geometryInTwips(w.picCanvas->view()); }
};

QRectF place(const Control* control) { return QRectF(control->Left(), control->Top(), control->Width(), control->Height()); }

// Everything a layout places, by name.
QMap<QString, QRectF> placements(const MainWindow& w)
{
    QMap<QString, QRectF> all;
    const std::pair<const char*, const Control*> controls[] = {
        {"Toolbar1", w.Toolbar1},
        {"SBar", w.SBar},
        {"Pager1", w.Pager1},
        {"SidePanel1", w.SidePanel1},
        {"cmdExit", w.cmdExit},
        {"cmdMin", w.cmdMin},
        {"picTip", w.picTip},
        {"picTip2", w.picTip2},
        {"pnlProgress", w.pnlProgress},
        {"pnlColmgr", w.pnlColmgr},
        {"pnlCrop", w.pnlCrop},
        {"panelSFX", w.panelSFX},
        {"pnlScan", w.pnlScan},
        {"pnlBrio", w.pnlBrio},
        {"pnlRedEye", w.pnlRedEye},
        {"FT1", w.FT1},
        {"FT2", w.FT2},
        {"FT3", w.FT3},
        {"FT6", w.FT6},
        {"hPager1", w.hPager1},
        {"hPager2", w.hPager2},
    };
    for (const auto& [name, control] : controls)
        all.insert(QString::fromLatin1(name), place(control));
    const auto buttons = w.toolButtons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        all.insert(QStringLiteral("tool %1").arg(i), place(buttons[i]));
    all.insert(QStringLiteral("picCanvas"), geometryInTwips(w.picCanvas->view()));
    return all;
}

TEST_F(MainLayoutTest, AdvancedLayoutInAClientArea15360Wide)
{
    MainWindow& w = laidOut(false, 1024, 700); // 15360 x 10500 twips
    const float W = 15360;
    const float H = 10500;

    EXPECT_EQ(w.cmdExit->Left(), 14550);
    EXPECT_EQ(w.cmdMin->Left(), 13710);
    EXPECT_EQ(w.cmdExit->Top(), 45) << "only the Left is set";
    EXPECT_EQ(canvas(w), QRectF(890, 850, 14460, H - 495 - 880));
    EXPECT_EQ(w.picCanvas->BorderStyle(), 0);
    EXPECT_EQ(w.picTip2->Left(), 720);
    EXPECT_EQ(w.picTip2->Top(), 1800);
    // Centred down, then across; the halves are exact, not whole twips.
    EXPECT_EQ(w.picTip->Top(), H / 2 - 1215.0f / 2);
    EXPECT_EQ(w.picTip->Left(), W / 2 - 3255.0f / 2);
    EXPECT_EQ(w.pnlProgress->Top(), H / 2 - 2535.0f / 2);
    EXPECT_EQ(w.pnlProgress->Left(), W / 2 - 7335.0f / 2);
    for (asxPanel* panel : w.slidingPanels) {
        EXPECT_EQ(panel->Top(), H) << "parked just below the client area";
        EXPECT_EQ(panel->Left(), W / 2 - panel->Width() / 2);
    }
    EXPECT_EQ(w.pnlRedEye->Left(), 5392.5f);
    const std::pair<asxToolbar*, float> bars[] = {{w.FT1, 1200}, {w.FT2, 3550}, {w.FT3, 5880}, {w.FT6, 6720}};
    for (const auto& [bar, top] : bars) {
        EXPECT_EQ(bar->Left(), 870);
        EXPECT_EQ(bar->Top(), top);
    }
    // The tool column is left as designed.
    EXPECT_EQ(w.Pager1->Width(), 900);
    EXPECT_EQ(w.SidePanel1->Width(), 900);
    EXPECT_EQ(place(w.cmdTool11), QRectF(60, 8810, 780, 780));
    EXPECT_EQ(w.hPager1->Top(), 5630 + 350);
    EXPECT_EQ(w.hPager2->Top(), H - 495 - 2295) << "8010 + 350 would hang over the status bar";
    // The bars along the edges follow the window.
    EXPECT_EQ(w.Toolbar1->Width(), W);
    EXPECT_EQ(place(w.SBar), QRectF(0, H - 495, W, 495));
    EXPECT_EQ(w.Pager1->Height(), H - 855 - 495);

    const auto first = placements(w);
    w.NormalResize();
    EXPECT_EQ(placements(w), first) << "a second run places everything the same";
}

TEST_F(MainLayoutTest, SimpleLayoutStacksSevenLargeButtons)
{
    MainWindow& w = laidOut(true, 1024, 700);
    w.cmdTool2->setPicture(w.picSimpleIcons[1]); // as the ellipse selection leaves it
    w.SimpleResize();

    const struct {
        asxToolButton* button;
        std::size_t icon;
        float top;
    } large[] = {{w.cmdTool1, 0, 60},   {w.cmdTool2, 2, 1270}, {w.cmdTool4, 3, 2680}, {w.cmdTool5, 4, 4090},
                 {w.cmdTool7, 7, 5500}, {w.cmdTool8, 5, 6910}, {w.cmdTool10, 6, 8320}};
    for (const auto& item : large) {
        EXPECT_EQ(place(item.button), QRectF(60, item.top, 1100, 1100)) << item.top;
        EXPECT_EQ(item.button->Picture().cacheKey(), w.picSimpleIcons[item.icon].cacheKey()) << item.top;
    }
    EXPECT_EQ(place(w.cmdTool3), QRectF(60, 1650, 780, 780)) << "the tools simple mode hides are not touched";
    EXPECT_EQ(w.Pager1->Width(), 1260);
    EXPECT_EQ(w.SidePanel1->Width(), 1260);
    EXPECT_EQ(canvas(w), QRectF(1260, 850, 15360 - 1260, 10500 - 495 - 880));
    EXPECT_EQ(w.FT1->Left(), 1260);
    EXPECT_EQ(w.FT3->Top(), 7210);
    EXPECT_EQ(w.FT3->Left(), 1260);
    EXPECT_EQ(w.hPager1->Top(), 5850);
    EXPECT_EQ(w.hPager2->Top(), 10500 - 495 - 2295) << "8670 would hang over the status bar";
    EXPECT_EQ(place(w.picTip2), QRectF(3840, 2280, 3255, 1455)) << "the crop tip is not placed";

    const auto first = placements(w);
    w.SimpleResize();
    EXPECT_EQ(placements(w), first);
}

TEST_F(MainLayoutTest, PagerWidthsFollowTheScreenWidth)
{
    const struct {
        int screenPixels;
        bool simple;
        float hPager1, hPager2;
    } cases[] = {
        // SW = pixels x 15; the side column is 900 wide in advanced mode, 1260 in simple.
        {800, false, 12000 - 900, 12000 - 900},
        {800, true, 12000 - 1260, 9000},
        {1024, false, 15360 - 900, 15360 - 900},
        {1024, true, 15360 - 1260, 9000},
        // A 900-pixel screen: the fixed 15550 would run past its right edge, so it ends there.
        {900, false, 13500 - 870, 13500 - 900},
        {900, true, 13500 - 1260, 12000},
        {1280, false, 15550, 19200 - 900},
        {1280, true, 15550, 12000},
    };
    for (const auto& c : cases) {
        // Maximised: as wide as the screen, and high enough for both bars.
        MainWindow& w = laidOut(c.simple, c.screenPixels, 800, c.screenPixels);
        const float left = c.simple ? 1260 : 870;
        EXPECT_EQ(place(w.hPager1), QRectF(left, w.cmdTool7->Top() + 350, c.hPager1, 2295)) << c.screenPixels << c.simple;
        EXPECT_EQ(place(w.hPager2), QRectF(left, w.cmdTool10->Top() + 350, c.hPager2, 2295)) << c.screenPixels << c.simple;
        MainWindow::unload();
    }
}

// A bar that would hang over the status bar rests on it instead; where there is room the
// bars keep their places below their tool buttons.
TEST_F(MainLayoutTest, TheEffectBarsStayAboveTheStatusBarOfALowWindow)
{
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple" : "advanced");
        MainWindow& w = laidOut(simple, 920, 628); // 9420 twips high, the size the window opens at
        const float statusTop = 9420 - 495;
        EXPECT_EQ(w.SBar->Top(), statusTop);
        EXPECT_EQ(w.hPager2->Top() + w.hPager2->Height(), statusTop);
        EXPECT_EQ(w.hPager1->Top(), w.cmdTool7->Top() + 350) << "the frames bar fits where it is";

        w.resize(920, 140); // 2100 twips: not even room for the bar below the main toolbar
        w.ReSizeMe();
        EXPECT_EQ(w.hPager2->Top(), w.Toolbar1->Top() + w.Toolbar1->Height());

        w.resize(920, 900);
        w.ReSizeMe();
        EXPECT_EQ(w.hPager1->Top(), w.cmdTool7->Top() + 350);
        EXPECT_EQ(w.hPager2->Top(), w.cmdTool10->Top() + 350);

        EXPECT_LE(w.hPager2->Left() + w.hPager2->Width(), 920 * 15) << "its scroll arrow within reach";
        MainWindow::unload();
        processEvents();
    }
}

// Restored, maximised, dragged larger or smaller by a corner: a panel whose tool is on
// stays in view, resting on the status bar, whatever the size; a closed panel (hidden,
// or left below the window when its tool ended) waits below the window's inside.
TEST_F(MainLayoutTest, APanelWhoseToolIsOnStaysInViewAtEverySize)
{
    MainWindow& w = laidOut(false, 1024, 700);
    ToolPanels& panels = w.toolPanels();
    const std::function<void()> ticks[] = {
        [&] { panels.tmrAnimateSFX_Timer(); },  [&] { panels.tmrAnimateCrop_Timer(); },
        [&] { panels.tmrAniAdjust_Timer(); },   [&] { panels.tmrAniRedEye_Timer(); },
        [&] { panels.tmrAnimateScan_Timer(); }, [&] { panels.tmrAnimateBrio_Timer(); },
    };
    const QSize sizes[] = {{1280, 990}, {800, 560}, {1100, 620}, {1024, 700}};
    for (std::size_t i = 0; i < w.slidingPanels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "banner " << i + 1);
        SlidingPanel& panel = *w.slidingPanels[i];
        for (int tick = 0; tick < 40 && panel.Top() != panels.restingTop(panel); ++tick)
            ticks[i]();
        ASSERT_EQ(panel.Top(), panels.restingTop(panel));
        for (const QSize size : sizes) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            w.resize(size);
            w.ReSizeMe();
            EXPECT_EQ(panel.Top(), panels.restingTop(panel));
            EXPECT_EQ(panel.Left(), size.width() * 15 / 2.0f - panel.Width() / 2) << "centred, as ever";
        }
        // Left below the window by its tool's end: it stays there as the window grows.
        panel.setTop(700 * 15);
        w.resize(1280, 990);
        w.ReSizeMe();
        EXPECT_EQ(panel.Top(), 990 * 15);
        w.resize(1024, 700);
        w.ReSizeMe();
        EXPECT_EQ(panel.Top(), 700 * 15);
        panel.setVisible(false);
    }
    // Open and hidden where it rested: it goes below, for its next slide-in.
    ticks[0]();
    for (int tick = 0; tick < 40 && w.panelSFX->Top() != panels.restingTop(*w.panelSFX); ++tick)
        ticks[0]();
    panels.HideBoxes();
    w.resize(800, 560);
    w.ReSizeMe();
    EXPECT_EQ(w.panelSFX->Top(), 560 * 15);
}

TEST_F(MainLayoutTest, WindowNarrowerThanTheToolColumnSkipsOnlyTheCanvasWidth)
{
    MainWindow& w = laidOut(false, 1024, 700);
    const float canvasWidth = canvas(w).width();

    w.resize(40, 600); // 600 x 9000 twips: the canvas would be 300 twips wide less than nothing
    w.NormalResize();
    EXPECT_EQ(canvas(w).width(), canvasWidth) << "the refused width keeps its previous value";
    EXPECT_EQ(canvas(w).height(), 9000 - 495 - 880) << "the statement after it still runs";
    EXPECT_EQ(w.cmdExit->Left(), 600 - 810);
    EXPECT_EQ(w.cmdMin->Left(), 600 - 1650);
    EXPECT_EQ(w.pnlRedEye->Top(), 9000) << "the last steps still run";
    EXPECT_EQ(w.pnlRedEye->Left(), 300 - 4575.0f / 2);
    EXPECT_EQ(w.hPager2->Width(), 19200 - 900);
    EXPECT_TRUE(messages().isEmpty()) << "nothing is reported";
}

TEST_F(MainLayoutTest, MinimisedWindowMovesNothingAndRestoringLaysItOutAgain)
{
    MainWindow& w = laidOut(false, 1024, 700);
    w.show();
    processEvents();
    w.showMinimized();
    processEvents();
    ASSERT_TRUE(w.isMinimized());
    const auto before = placements(w);
    w.resize(700, 500); // within the screen, which a restored window never outgrows
    w.NormalResize();
    EXPECT_EQ(placements(w), before);

    w.showNormal();
    processEvents();
    EXPECT_EQ(w.cmdExit->Left(), 700 * 15 - 810);
    EXPECT_EQ(w.pnlScan->Top(), 500 * 15);
}

// Every large button of simple mode can be brought fully into view and clicked, however
// low the window: the pager's arrows scroll over the whole stack.
TEST_F(MainLayoutTest, SimpleModeKeepsEveryLargeButtonWithinReach)
{
    for (const int height : {900, 740, 700, 600, 540}) {
        MainWindow& w = laidOut(true, 1024, height);
        RearrangeForSimpleMode(w, SimpleModeRoad::Launcher);
        openPhoto(w, 40, 30);
        w.show();
        w.SimpleResize();
        asxPager& pager = *w.Pager1;
        const std::vector<asxToolButton*> large
            = {w.cmdTool1, w.cmdTool2, w.cmdTool4, w.cmdTool5, w.cmdTool7, w.cmdTool8, w.cmdTool10};
        std::set<asxToolButton*> reached;
        for (int clicks = 0; clicks < 100; ++clicks) {
            for (asxToolButton* button : large) {
                const QRect shown(button->mapTo(&pager, QPoint(0, 0)), button->size());
                if (pager.rect().contains(shown) && pager.childAt(shown.center()) == button)
                    reached.insert(button);
            }
            if (!pager.arrowAvailable(1))
                break; // the end of the stack is in view
            QTest::mouseClick(pager.arrow(1), Qt::LeftButton);
        }
        EXPECT_EQ(reached.size(), large.size()) << "window " << height << " pixels high";
        MainWindow::unload();
        processEvents();
    }
}

} // namespace
