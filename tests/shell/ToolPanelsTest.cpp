/*
 * Tests ToolPanels on a loaded main window measured in twips at 15 a pixel. It covers tool button
 * hover colours and ResetTools. It covers the slide-in timers that raise a panel 500 twips per 100
 * ms tick until it reaches its resting top, which is the client height minus the status bar minus
 * the panel's height, and how panels stack at rest. It also covers HideBoxes, closing a panel
 * mid-rise, the effects panel's contents while rising, and dragging panels by their banners. State
 * is read through panelFlags() and toolFlags() and set through ownToolFlags() and
 * ownEffectFlags(). The fixture pins the screen width and resets it in TearDown.
 */
#include "app/mainwindow/MainLayout.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/Effects.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "output/Scanning.h"
#include "output/panels/ScanPanel.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/PanelFlags.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"
#include "shell/ToolPanels.h"
#include "support/WindowsTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// The back colours a tool button shows under the pointer and at rest.
constexpr ColourValue kWhite = 0x00FFFFFF;
constexpr ColourValue kFace = 0x00D8E9EC;

class ToolPanelsTest : public WindowsTest {
protected:
    void TearDown() override
    {
        // The override is set for every window() call, so it is cleared here so later tests see
        // the real screen width.
        MainLayout::overrideScreenWidthForTests(std::nullopt);
        WindowsTest::TearDown();
    }

    // The main window, 1024 x 700 pixels (15360 x 10500 twips), laid out: every panel
    // parked at the client height. No welcome window: it is modal and would take the mouse.
    MainWindow& window()
    {
        // Turns the welcome window off through the ini file before the window loads.
        writeFile(QStringLiteral("Lumeno.ini"), "[Welcome]\r\nShow=0\r\n");
        // Fixes the screen width the layout reads, so the numbers below do not depend on the
        // machine's screen.
        MainLayout::overrideScreenWidthForTests(1280);
        MainWindow& w = loadMainWindow();
        w.resize(1024, 700);
        // Lays the window out for its new size; this parks every panel at the client height.
        w.ReSizeMe();
        return w;
    }

    // 700 pixels × 15 = 10500 twips.
    static constexpr float kClientHeight = 10500;
};

// Where a widget stands among its siblings: higher is further in front.
qsizetype stackingOf(const QWidget* widget) { return widget->parentWidget()->children().indexOf(widget); }

// Returns the number (1 to 12) of the only visible settings box, 0 if none is visible, and -1 as
// soon as a second visible box is found.
int visibleSettingsBox(const SfxSettingsPanel& panel)
{
    int shown = 0;
    for (int n = 1; n <= 12; ++n) {
        if (panel.SFXBox(n)->Visible()) {
            if (shown != 0)
                return -1; // more than one
            shown = n;
        }
    }
    return shown;
}

TEST_F(ToolPanelsTest, HoverTurnsEveryToolButtonWhiteAndBack)
{
    MainWindow& w = window();
    // Latched on, so the hover check also covers a button held down.
    w.cmdTool5->setValue(true); // a latched button changes like any other
    for (asxToolButton* button : w.toolButtons) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(button->BackColor(), kWhite);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(button->BackColor(), kFace);
    }
}

TEST_F(ToolPanelsTest, ResetToolsReleasesTheButtonsOnly)
{
    MainWindow& w = window();
    for (asxToolButton* button : w.toolButtons)
        button->setValue(true);
    w.pnlCrop->setVisible(true);
    ownToolFlags().gCropMode = true;
    // Every tool button except cmdTool1 is released. The crop panel stays visible and gCropMode
    // stays set.
    w.toolPanels().ResetTools();
    for (asxToolButton* button : w.toolButtons)
        EXPECT_EQ(button->Value(), button == w.cmdTool1) << "the arrow tool is left as it is";
    EXPECT_TRUE(w.pnlCrop->Visible());
    EXPECT_TRUE(toolFlags().gCropMode);
}

TEST_F(ToolPanelsTest, PanelRisesFiveHundredTwipsATickAndSettlesOnTheTickAfter)
{
    MainWindow& w = window();
    ToolPanels& panels = w.toolPanels();
    // 10500 − 495 (status bar) − 1875 (red-eye panel) = 8130.
    const float rest = kClientHeight - 495 - 1875;
    ASSERT_EQ(panels.restingTop(*w.pnlRedEye), rest);
    // Starts 1200 twips below rest, at 9330.
    w.pnlRedEye->setTop(rest + 1200);
    w.tmrAniRedEye->start();

    // Each tick subtracts 500: 8830, 8330, then 7830, which is 300 above rest. The timer keeps
    // running through all three.
    for (const float expected : {rest + 700, rest + 200, rest - 300}) {
        panels.tmrAniRedEye_Timer();
        EXPECT_EQ(w.pnlRedEye->Top(), expected);
        EXPECT_TRUE(w.tmrAniRedEye->isActive());
    }
    EXPECT_TRUE(w.pnlRedEye->Visible());
    EXPECT_TRUE(panelFlags().gPanelOpen);
    // The tick after the overshoot snaps the panel to 8130 and stops its own timer.
    panels.tmrAniRedEye_Timer();
    EXPECT_EQ(w.pnlRedEye->Top(), rest);
    EXPECT_FALSE(w.tmrAniRedEye->isActive()) << "the timer stops itself at rest";

    w.tmrAniRedEye->start();
    // A tick that finds the panel already at rest leaves it there and stops the timer.
    panels.tmrAniRedEye_Timer();
    EXPECT_EQ(w.pnlRedEye->Top(), rest) << "a panel at rest stays there";
    EXPECT_FALSE(w.tmrAniRedEye->isActive());
}

TEST_F(ToolPanelsTest, RestingTopRoundsHalfToEven)
{
    MainWindow& w = window();
    // 10500 − 495.5 − 1875 = 8129.5, which rounds to the even 8130. With 494.5 the sum is 8130.5,
    // which also rounds to the even 8130.
    w.SBar->setHeight(495.5f);
    EXPECT_EQ(w.toolPanels().restingTop(*w.pnlRedEye), 8130) << "8129.5";
    w.SBar->setHeight(494.5f);
    EXPECT_EQ(w.toolPanels().restingTop(*w.pnlRedEye), 8130) << "8130.5";
}

TEST_F(ToolPanelsTest, EverySlideInTimerBringsItsPanelToRest)
{
    MainWindow& w = window();
    const std::pair<QTimer*, asxPanel*> slides[] = {
        {w.tmrAnimateSFX, w.panelSFX}, {w.tmrAnimateCrop, w.pnlCrop}, {w.tmrAniAdjust, w.pnlColmgr},
        {w.tmrAniRedEye, w.pnlRedEye}, {w.tmrAnimateScan, w.pnlScan}, {w.tmrAnimateBrio, w.pnlBrio},
    };
    for (const auto& [timer, panel] : slides) {
        // Every slide timer ticks every 100 ms.
        EXPECT_EQ(timer->interval(), 100);
        timer->start();
    }
    QElapsedTimer clock;
    clock.start();
    auto anyRunning = [&] {
        return std::any_of(std::begin(slides), std::end(slides), [](const auto& s) { return s.first->isActive(); });
    };
    // Lets the real timers run, processing events in 20 ms steps for at most 5 seconds.
    while (anyRunning() && clock.elapsed() < 5000)
        processEvents(20);
    for (const auto& [timer, panel] : slides) {
        EXPECT_FALSE(timer->isActive());
        EXPECT_TRUE(panel->Visible());
        // Each panel must settle at its own resting top, client height − 495 − its height.
        EXPECT_EQ(panel->Top(), kClientHeight - 495 - panel->Height());
    }
    EXPECT_TRUE(panelFlags().gPanelOpen);
    // The colour manager's slide also sets gAdjustOpen.
    EXPECT_TRUE(panelFlags().gAdjustOpen);
}

TEST_F(ToolPanelsTest, OnlyTheCropPanelStaysBehindOnItsRestingTick)
{
    MainWindow& w = window();
    ToolPanels& panels = w.toolPanels();
    for (asxPanel* panel : {static_cast<asxPanel*>(w.pnlCrop), static_cast<asxPanel*>(w.pnlRedEye)})
        panel->setTop(panels.restingTop(*panel));

    w.pnlProgress->raise();
    // With the progress panel raised on top, crop's resting tick leaves it behind; red eye's
    // resting tick brings it in front.
    panels.tmrAnimateCrop_Timer();
    EXPECT_LT(stackingOf(w.pnlCrop), stackingOf(w.pnlProgress));
    panels.tmrAniRedEye_Timer();
    EXPECT_GT(stackingOf(w.pnlRedEye), stackingOf(w.pnlProgress));

    // Parked at the client height, the crop panel's next tick is a rising one.
    w.pnlCrop->setTop(kClientHeight);
    w.pnlProgress->raise();
    panels.tmrAnimateCrop_Timer();
    EXPECT_GT(stackingOf(w.pnlCrop), stackingOf(w.pnlProgress)) << "a rising tick brings it to the front";
}

TEST_F(ToolPanelsTest, HideBoxesDuringARiseOnlyHidesUntilTheNextTick)
{
    MainWindow& w = window();
    ToolPanels& panels = w.toolPanels();
    w.tmrAnimateScan->start();
    // The first tick from parked raises the panel 500 twips, to 10000.
    panels.tmrAnimateScan_Timer();
    ASSERT_EQ(w.pnlScan->Top(), kClientHeight - 500);

    // HideBoxes hides every sliding panel and clears gPanelOpen. It leaves the scan panel where it
    // is and its timer running.
    panels.HideBoxes();
    for (asxPanel* panel : w.slidingPanels)
        EXPECT_FALSE(panel->Visible());
    EXPECT_FALSE(panelFlags().gPanelOpen);
    EXPECT_EQ(w.pnlScan->Top(), kClientHeight - 500) << "hidden where it is";
    EXPECT_TRUE(w.tmrAnimateScan->isActive());

    // The next tick shows the panel again, sets gPanelOpen, and carries on rising to 9500.
    panels.tmrAnimateScan_Timer();
    EXPECT_TRUE(w.pnlScan->Visible());
    EXPECT_TRUE(panelFlags().gPanelOpen);
    EXPECT_EQ(w.pnlScan->Top(), kClientHeight - 1000) << "still rising";
}

// Unlike HideBoxes, a panel's own close ends its slide-in: closed in its first ticks, the
// panel must not rise again on the next one.
TEST_F(ToolPanelsTest, APanelClosedWhileRisingStaysClosed)
{
    MainWindow& w = window();
    ToolPanels& slides = w.toolPanels();
    const struct {
        const char* name;
        QTimer* timer;
        asxPanel* panel;
        std::function<void()> tick, close;
    } panels[] = {
        {"effects", w.tmrAnimateSFX, w.panelSFX, [&] { slides.tmrAnimateSFX_Timer(); },
         [&] { w.effects().cmdpnlSFXExit_Click(); }},
        {"crop", w.tmrAnimateCrop, w.pnlCrop, [&] { slides.tmrAnimateCrop_Timer(); },
         [&] { w.crop().cmdpnlCropExit_Click(); }},
        {"adjust", w.tmrAniAdjust, w.pnlColmgr, [&] { slides.tmrAniAdjust_Timer(); },
         [&] { w.effects().cmdExitColMgr_Click(); }},
        {"red eye", w.tmrAniRedEye, w.pnlRedEye, [&] { slides.tmrAniRedEye_Timer(); },
         [&] { w.redEye().cmdExitPnlRedEye_Click(); }},
        {"scan", w.tmrAnimateScan, w.pnlScan, [&] { slides.tmrAnimateScan_Timer(); },
         [&] { w.scanning().cmdPnlScanExit_Click(); }},
        {"colour focus", w.tmrAnimateBrio, w.pnlBrio, [&] { slides.tmrAnimateBrio_Timer(); },
         [&] { w.colourFocus().cmdExitBrio_Click(); }},
    };
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        // One tick after starting lifts the panel off the client height. The panel's own close
        // button must then stop the timer and park the panel back at 10500.
        p.timer->start();
        p.tick();
        ASSERT_LT(p.panel->Top(), kClientHeight) << "rising";

        p.close();
        EXPECT_FALSE(p.timer->isActive());
        EXPECT_EQ(p.panel->Top(), kClientHeight) << "parked";
    }
}

TEST_F(ToolPanelsTest, EffectsPanelShowsTheChosenEffectWhileRising)
{
    MainWindow& w = window();
    ToolPanels& panels = w.toolPanels();
    // Box 11 and its caption are set on the first tick of the rise.
    ownEffectFlags().gCurrentSFX = 11;
    panels.tmrAnimateSFX_Timer();
    EXPECT_EQ(visibleSettingsBox(*w.panelSFX), 11);
    EXPECT_EQ(w.panelSFX->LN1->Caption(), QStringLiteral("Prespective"));

    // 13 has no box among 1 to 12. The panel still moves, but box 11 and its caption stay as they
    // were.
    ownEffectFlags().gCurrentSFX = 13;
    panels.tmrAnimateSFX_Timer();
    EXPECT_EQ(w.panelSFX->Top(), kClientHeight - 1000) << "the panel still moves";
    EXPECT_EQ(visibleSettingsBox(*w.panelSFX), 11);
    EXPECT_EQ(w.panelSFX->LN1->Caption(), QStringLiteral("Prespective"));

    // The caption is read from the language file when the box is chosen, so this entry for effect
    // 2 replaces its caption.
    writeFile(QStringLiteral("Language.ini"), "[SFX2]\r\nCaption=Farbe\r\n");
    ownEffectFlags().gCurrentSFX = 2;
    panels.tmrAnimateSFX_Timer();
    EXPECT_EQ(visibleSettingsBox(*w.panelSFX), 2);
    EXPECT_EQ(w.panelSFX->LN1->Caption(), QStringLiteral("Farbe"));
}

TEST_F(ToolPanelsTest, EffectsPanelReopenedAtRestShowsTheNewEffect)
{
    MainWindow& w = window();
    ToolPanels& panels = w.toolPanels();
    ownEffectFlags().gCurrentSFX = 4;
    w.tmrAnimateSFX->start();
    // Ticks by hand until the slide stops itself at rest.
    while (w.tmrAnimateSFX->isActive())
        panels.tmrAnimateSFX_Timer();
    // Hidden at its resting top, so reopening starts at rest.
    panels.HideBoxes(); // hidden at rest, not parked

    ownEffectFlags().gCurrentSFX = 9; // another effect chosen on the effects bar
    w.tmrAnimateSFX->start();
    // The first tick finds the panel at rest and settles it at once, while still showing box 9 and
    // its caption.
    panels.tmrAnimateSFX_Timer();
    EXPECT_FALSE(w.tmrAnimateSFX->isActive()) << "already at rest: settled on the first tick";
    EXPECT_TRUE(w.panelSFX->Visible());
    EXPECT_EQ(visibleSettingsBox(*w.panelSFX), 9) << "the settings Apply will use";
    EXPECT_EQ(w.panelSFX->LN1->Caption(), QStringLiteral("Colour Emboss"));
}

// Drags through the window system, as a user's mouse would: the press reaches the banner,
// the moves and the release reach whichever widget holds the mouse.
class PanelDragTest : public ToolPanelsTest {
protected:
    MainWindow& shownWindow()
    {
        MainWindow& w = window();
        // Shown and exposed so that events sent through the window handle reach the widgets
        // underneath.
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }

    // Puts a panel where the user can see it, in twips.
    static void showPanelAt(asxPanel* panel, float left, float top)
    {
        // Move takes twips: 3000 and 4500 are 200 and 300 pixels.
        panel->Move(left, top);
        panel->setVisible(true);
        panel->raise();
    }

    // A point of a banner in pixels of the window.
    static QPoint onBanner(const asxPowerBanner* banner, QPoint inside) { return banner->mapTo(banner->window(), inside); }
};

TEST_F(PanelDragTest, LeftButtonDragMovesThePressedBannersPanel)
{
    MainWindow& w = shownWindow();
    w.tmrAniRedEye->start();
    // Brings the red-eye panel to rest by ticking its timer by hand.
    while (w.tmrAniRedEye->isActive())
        w.toolPanels().tmrAniRedEye_Timer();
    w.pnlCrop->setTop(w.toolPanels().restingTop(*w.pnlCrop));
    // The crop panel is at rest and then hidden, so it counts as open but is not visible; the drag
    // must leave it alone.
    w.toolPanels().HideBoxes(); // the crop panel now counts as open while hidden
    showPanelAt(w.pnlRedEye, 3000, 4500);
    const QRectF cropBefore(w.pnlCrop->Left(), w.pnlCrop->Top(), 0, 0);

    QWindow* handle = w.windowHandle();
    // The press is 40 pixels into banner LN4, so the drag keeps a 600-twip horizontal offset, and
    // the main window takes the mouse grab.
    QTest::mousePress(handle, Qt::LeftButton, {}, onBanner(w.pnlRedEye->LN4, QPoint(40, 10)));
    EXPECT_TRUE(panelFlags().gPanelDragging);
    EXPECT_EQ(panelFlags().gPanelDragOffsetX, 40 * 15);
    EXPECT_EQ(QWidget::mouseGrabber(), &w);

    QTest::mouseMove(handle, QPoint(500, 300));
    // Left is the pointer's x in twips minus the offset: 7500 − 600 = 6900. Top is the pointer's y
    // minus a fixed 187.5 (half of 375), not where the press fell inside the banner: 4500 − 187.5
    // = 4312.5.
    EXPECT_EQ(w.pnlRedEye->Left(), 500 * 15 - 600);
    EXPECT_EQ(w.pnlRedEye->Top(), 300 * 15 - 375.0f / 2);
    EXPECT_EQ(w.pnlCrop->Left(), cropBefore.left()) << "the hidden open panel stays put";
    EXPECT_EQ(w.pnlCrop->Top(), cropBefore.top());

    // Beyond the 1024 × 700 window the panel still follows, because the window holds the grab.
    QTest::mouseMove(handle, QPoint(1100, 750)); // outside the window: still followed
    EXPECT_EQ(w.pnlRedEye->Left(), 1100 * 15 - 600);
    EXPECT_EQ(w.pnlRedEye->Top(), 750 * 15 - 187.5f);

    // The release ends the drag and the grab, so later moves leave the panel where it was.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(1100, 750));
    EXPECT_FALSE(panelFlags().gPanelDragging);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    QTest::mouseMove(handle, QPoint(200, 200));
    EXPECT_EQ(w.pnlRedEye->Left(), 1100 * 15 - 600) << "nothing moves after the release";
}

TEST_F(PanelDragTest, RightOrBothButtonsDoNotMoveThePanelAndAnyReleaseEndsTheDrag)
{
    MainWindow& w = shownWindow();
    showPanelAt(w.pnlScan, 3000, 4500);
    QWindow* handle = w.windowHandle();
    const QPoint press = onBanner(w.pnlScan->LN5, QPoint(30, 10));

    // A right press on the banner sets the dragging flag, but the move leaves the panel where it
    // is, and the release clears the flag.
    QTest::mousePress(handle, Qt::RightButton, {}, press);
    EXPECT_TRUE(panelFlags().gPanelDragging) << "any button starts a drag";
    QTest::mouseMove(handle, QPoint(400, 300));
    EXPECT_EQ(w.pnlScan->Left(), 3000);
    EXPECT_EQ(w.pnlScan->Top(), 4500);
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(400, 300));
    EXPECT_FALSE(panelFlags().gPanelDragging);

    QTest::mousePress(handle, Qt::LeftButton, {}, press);
    // Left and right held together still do not move the panel.
    QTest::mousePress(handle, Qt::RightButton, {}, press);
    QTest::mouseMove(handle, QPoint(400, 300));
    EXPECT_EQ(w.pnlScan->Left(), 3000) << "left and right held together";
    // Releasing either button ends the drag, even with the left still held. The last release only
    // lets the left button go.
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(400, 300));
    EXPECT_FALSE(panelFlags().gPanelDragging);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(400, 300));
}

TEST_F(PanelDragTest, MouseUpWithoutADragChangesNothing)
{
    MainWindow& w = window();
    showPanelAt(w.pnlBrio, 3000, 4500);
    // Called straight on the handlers with no drag under way.
    w.toolPanels().Form_MouseUp(1, 0, 100, 100);
    w.toolPanels().Form_MouseMove(1, 0, 100, 100);
    EXPECT_FALSE(panelFlags().gPanelDragging);
    EXPECT_EQ(w.pnlBrio->Left(), 3000);
    // No grab is left behind.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(ToolPanelsTest, ClickOnTheSelectionHintOrItsTextClosesIt)
{
    MainWindow& w = window();
    w.picTip->setVisible(true);
    // A click on the bubble label inside the tip closes the tip.
    QTest::mouseClick(w.picTip->lblBubble, Qt::LeftButton);
    EXPECT_FALSE(w.picTip->Visible());

    w.picTip->setVisible(true);
    // A click on the tip itself, away from its label, closes it too.
    QTest::mouseClick(w.picTip, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(w.picTip->Visible());
}

} // namespace
