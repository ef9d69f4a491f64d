/*
 * Checks the brightness, contrast and saturation adjustments in a loaded main window: the FT6
 * toolbar, the colour manager panel with one slider per kind, and what each run does to the photo,
 * the undo history, the thumbnail, the small copy pic2nd and the selection. Some tests click
 * through the window itself. Others drive an EffectRunner over a FakeEngine, whose recorded calls
 * show which form ran, with what amount and on which region. w.holders.txtSFX picks the road a
 * toolbar click takes: "0" applies the kind at once, "1" opens the slider panel, and "2" only
 * records the kind.
 */
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "effects/Adjustments.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Frames.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/PanelFlags.h"
#include "shell/panels/PictureBox.h"
#include "shell/ToolPanels.h"
#include "support/WindowsTest.h"

#include <QPolygon>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

using Kind = Adjustments::Kind;

class AdjustmentsTest : public WindowsTest {
protected:
    // Clears gPhotoModified after opening the photo, so a test can show that only a real change
    // raises it again. The default photo is 120×80.
    MainWindow& photoWindow(int width = 120, int height = 80)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }

    // Sets the box, the rectangle mouse mode and both tool flags together. A box without
    // gSelectActive counts as a leftover, and the tool button clears it, as the end of
    // TheToolButtonTogglesTheBarAndKeepsAnArmedSelection shows.
    static void armRectangle(MainWindow& w, const QRect& box)
    {
        w.picCanvas->SetSelection(box.x(), box.y(), box.width(), box.height());
        w.picCanvas->setMouseMode(mouseMode::kRectangle);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
    }

    // QPolygon(box) makes the rectangle's four corners, so the lasso covers the same area
    // armRectangle would.
    static void armLasso(MainWindow& w, const QRect& box)
    {
        w.picCanvas->setMouseMode(mouseMode::kFreehand);
        w.picCanvas->SetFreehandSelection(QPolygon(box));
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kLasso;
    }

    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }
};

// Three toolbar steps of brightness on a rectangle: each adds 50 inside only, each can be
// undone on its own, and the rectangle stays armed for the next one.
TEST_F(AdjustmentsTest, ThreeToolbarBrightnessStepsInsideARectangle)
{
    MainWindow& w = photoWindow();
    // "0" makes a kind click apply the step straight away. The panel test below uses "1" instead,
    // where nothing changes until Apply.
    w.holders.txtSFX = QStringLiteral("0");
    const QImage before = w.picCanvas->Picture();
    const QRect inside(20, 10, 40, 30);
    armRectangle(w, inside);
    const int stepsBefore = undoSteps(w);

    // Each pass opens FT6 again through the tool button, because a click on a kind hides the bar.
    for (int step = 0; step < 3; ++step) {
        w.adjustments().cmdTool9_Click();
        ASSERT_FALSE(w.FT6->isHidden());
        emit w.FT6->ButtonClick(1, QStringLiteral("keyBrightness"));
        EXPECT_TRUE(w.FT6->isHidden());
    }

    const QImage after = w.picCanvas->Picture();
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            // Three steps of +50 make +150 per channel, capped at 255: a channel of 120 ends at
            // 255 (120+150=270), and one of 90 ends at 240. Pixels outside the box must be
            // unchanged.
            const QRgb expected = inside.contains(x, y)
                ? qRgb(std::min(255, qRed(was) + 150), std::min(255, qGreen(was) + 150), std::min(255, qBlue(was) + 150))
                : was;
            // ASSERT stops at the first wrong pixel instead of reporting each of the 9600 pixels
            // of a 120×80 photo.
            ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(undoSteps(w), stepsBefore + 3);
    EXPECT_TRUE(toolFlags().gSelectActive);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kRectangle);
    EXPECT_EQ(w.picThumb->Picture(), after);
    EXPECT_EQ(effectFlags().gBCSKind, Adjustments::kBrightness);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

// With setting "1", choosing a kind only sets up the panel. The kind's slider shows at one common
// top, the banner names the kind, the adjustment page and Apply replace the resize page and its
// buttons, and the slide-in timer starts.
TEST_F(AdjustmentsTest, WithTheSettingOnEachKindShowsItsOwnSliderAtOnePlace)
{
    MainWindow& w = photoWindow();
    w.holders.txtSFX = QStringLiteral("1");
    ColourManagerPanel& panel = *w.pnlColmgr;
    const QImage before = w.picCanvas->Picture();
    // The contrast slider's top is read before any click and used as the place all three sliders
    // are expected at.
    const float sliderTop = panel.sldSFX9_2->Top();

    const struct {
        const char* key;
        cpvSlider* shown;
        const char* banner;
    } cases[] = {{"keyBrightness", panel.sldSFX9_1, "Brightness"},
                 {"keySaturation", panel.sldSFX9_3, "Saturation"},
                 {"keyContrast", panel.sldSFX9_2, "Contrast"}};
    for (const auto& c : cases) {
        w.adjustments().FT6_ButtonClick(1, QString::fromLatin1(c.key));
        // Each slider must be hidden exactly when it is not the one chosen for this kind.
        for (cpvSlider* slider : {panel.sldSFX9_1, panel.sldSFX9_2, panel.sldSFX9_3})
            EXPECT_EQ(slider->isHidden(), slider != c.shown) << c.key;
        EXPECT_EQ(c.shown->Top(), sliderTop) << c.key;
        EXPECT_EQ(panel.LN3->Caption(), QString::fromLatin1(c.banner));
        EXPECT_FALSE(panel.picQZP1->isHidden());
        EXPECT_TRUE(panel.picQZP2->isHidden()) << "the resize page gives way";
        EXPECT_FALSE(panel.cmdApplyBCS->isHidden());
        EXPECT_TRUE(panel.cmdApplyResize->isHidden());
        EXPECT_TRUE(panel.cmdFreeResize->isHidden());
        EXPECT_TRUE(w.tmrAniAdjust->isActive()) << "the panel slides in";
    }
    EXPECT_EQ(w.picCanvas->Picture(), before) << "only Apply changes the photo";

    // The timer handler is called directly instead of waiting for the timer to fire; after one
    // call, gAdjustOpen is up.
    w.toolPanels().tmrAniAdjust_Timer();
    EXPECT_TRUE(panelFlags().gAdjustOpen) << "the arrow tool will close the panel";
}

// Two runs of the panel form both use the slider's 80. The first finds the armed rectangle and
// passes regionOnly=1; the second runs on the whole picture with regionOnly=0, because the first
// run dropped the selection.
TEST_F(AdjustmentsTest, ApplyRunsTheSliderAmountEachTimeAndThenDropsTheSelection)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    // The runner is given the window's parts and selection but the fake engine, so every engine
    // call lands in engine.calls.
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    w.pnlColmgr->sldSFX9_1->setValue(80);
    armRectangle(w, QRect(10, 10, 30, 30));

    runner.run(w.adjustments().panelMember(Adjustments::kBrightness));
    runner.run(w.adjustments().panelMember(Adjustments::kBrightness));

    // The filter keeps only the brightness entries and leaves out picture-setting calls.
    EXPECT_EQ(engine.calls.filter("Brightness"), QStringList({"Brightness 80 regionOnly=1", "Brightness 80 regionOnly=0"}));
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.pnlColmgr->sldSFX9_1->Value(), 80) << "nothing resets the slider";
}

// gBCSKind is set by hand to kBrightness and to two other values. Only kBrightness may add an undo
// step, and the pixel check at the end shows the slider's 30 was applied once.
TEST_F(AdjustmentsTest, ApplyFollowsTheKindChosenLast)
{
    MainWindow& w = photoWindow(40, 40);
    w.pnlColmgr->sldSFX9_1->setValue(30);
    const QRgb before = w.picCanvas->Picture().pixel(20, 20);

    const struct {
        qint16 kind;
        bool changes;
    } cases[] = {{Adjustments::kBrightness, true}, {0, false}, {4, false}};
    for (const auto& c : cases) {
        ownEffectFlags().gBCSKind = c.kind;
        const int stepsBefore = undoSteps(w);
        w.pnlColmgr->cmdApplyBCS->Click();
        EXPECT_EQ(undoSteps(w), stepsBefore + (c.changes ? 1 : 0)) << c.kind;
    }
    const QRgb after = w.picCanvas->Picture().pixel(20, 20);
    // With a red of 240 at (20,20), 240+30=270 is capped, so the pixel reads 255.
    EXPECT_EQ(qRed(after), std::min(255, qRed(before) + 30));
}

// A freehand outline: both forms run on the whole picture with the texture laid over and
// merge through the outline; only the panel's form drops the selection afterwards.
TEST_F(AdjustmentsTest, AFreehandOutlineTakesTheFreehandFormOfEachAdjustment)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    Adjustments& adjustments = w.adjustments();
    w.pnlColmgr->sldSFX9_3->setValue(7);
    // Each kind runs in both its basic and its panel form. The lasso is armed again every time
    // because every run drops the mask.
    for (const Kind kind : {Adjustments::kBrightness, Adjustments::kContrast, Adjustments::kSaturation}) {
        for (const bool panelForm : {false, true}) {
            const EffectMember& member = panelForm ? adjustments.panelMember(kind) : adjustments.basicMember(kind);
            armLasso(w, QRect(10, 10, 40, 30));
            // The calls are cleared so that the slice below sees only this run.
            engine.calls.clear();

            runner.run(member);

            // The freehand run: whole picture with the texture, then the engine lets go of both.
            const QStringList calls = engine.calls.mid(engine.calls.indexOf("setOverlayPicture") - 1);
            EXPECT_EQ(calls.size(), 5) << member.name;
            EXPECT_EQ(calls.value(0), "setPicture") << member.name;
            EXPECT_EQ(calls.value(1), "setOverlayPicture") << member.name;
            EXPECT_TRUE(calls.value(2).endsWith("regionOnly=0")) << member.name;
            EXPECT_EQ(calls.mid(3), QStringList({"setPicture", "setOverlayPicture"})) << member.name;
            EXPECT_TRUE(engine.Picture().isNull()) << member.name;
            EXPECT_FALSE(w.picCanvas->HasFreehandSelection()) << member.name;
            // The basic form keeps gSelectActive up with the lasso shape, while the panel form
            // drops it. The mask is gone after either form.
            EXPECT_EQ(toolFlags().gSelectActive, !panelForm) << member.name;
            if (!panelForm) {
                EXPECT_EQ(toolFlags().gSelectShape, CanvasSelection::kLasso);
            }
        }
    }
    EXPECT_TRUE(engine.calls.contains("Saturation regionOnly=0"));
    ownToolFlags().gSelectActive = false;
}

// Which adjustments renew the small working copy, on which road: as each always did.
TEST_F(AdjustmentsTest, EachAdjustmentRenewsTheSmallCopyWhereItAlwaysDid)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    Adjustments& adjustments = w.adjustments();
    // Each case gives whether pic2nd holds an image after a run on the whole picture and after a
    // run on an armed rectangle. Panel brightness and panel saturation renew it on neither road,
    // and basic saturation renews it only on the whole picture.
    const struct {
        const EffectMember& member;
        bool wholePicture, rectangle;
    } cases[] = {
        {adjustments.basicMember(Adjustments::kBrightness), true, true},
        {adjustments.basicMember(Adjustments::kContrast), true, true},
        {adjustments.basicMember(Adjustments::kSaturation), true, false},
        {adjustments.panelMember(Adjustments::kBrightness), false, false},
        {adjustments.panelMember(Adjustments::kContrast), true, true},
        {adjustments.panelMember(Adjustments::kSaturation), false, false},
    };
    for (const auto& c : cases) {
        for (const bool onRectangle : {false, true}) {
            // The flag is cleared first, so the whole-picture pass runs unarmed even after the
            // previous case's rectangle pass.
            ownToolFlags().gSelectActive = false;
            if (onRectangle)
                armRectangle(w, QRect(5, 5, 20, 20));
            // pic2nd is emptied before the run, so an image in it afterwards comes from this run.
            w.pic2nd->ClearImage();
            runner.run(c.member);
            EXPECT_EQ(!w.pic2nd->isEmpty(), onRectangle ? c.rectangle : c.wholePicture)
                << c.member.name << (onRectangle ? " on a rectangle" : " on the whole picture");
        }
    }
}

// Without a photo, the button shows nothing. With a photo, it latches itself, lowers the frames
// button, hides the pager and the colour manager, and keeps an armed rectangle. A second click
// hides the bar, and a box with no armed tool is cleared.
TEST_F(AdjustmentsTest, TheToolButtonTogglesTheBarAndKeepsAnArmedSelection)
{
    MainWindow& w = loadMainWindow();
    w.adjustments().cmdTool9_Click();
    EXPECT_TRUE(w.FT6->isHidden()) << "nothing without a photo";

    openPhoto(w, 100, 100);
    armRectangle(w, QRect(10, 10, 20, 20));
    // The frames button, the pager, the panel flag and the colour manager are raised here so the
    // click can be seen to lower or hide each of them.
    w.cmdTool7->setValue(true);
    w.hPager1->setVisible(true);
    ownPanelFlags().gPanelOpen = true;
    w.pnlColmgr->setVisible(true);

    w.adjustments().cmdTool9_Click();

    EXPECT_FALSE(w.FT6->isHidden());
    EXPECT_TRUE(w.cmdTool9->Value());
    EXPECT_FALSE(w.cmdTool7->Value());
    EXPECT_TRUE(w.hPager1->isHidden());
    EXPECT_TRUE(w.pnlColmgr->isHidden());
    EXPECT_FALSE(effectFlags().gShowProgress);
    EXPECT_TRUE(toolFlags().gSelectActive);
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(width, 20) << "an armed selection stays";

    w.adjustments().cmdTool9_Click();
    EXPECT_TRUE(w.FT6->isHidden());

    // With no tool armed, a leftover outline is cleared.
    ownToolFlags().gSelectActive = false;
    w.picCanvas->setMouseMode(mouseMode::kNone);
    w.picCanvas->SetSelection(10, 10, 20, 20);
    w.adjustments().cmdTool9_Click();
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(width, 0);
}

// Every click of the tool button shows each kind by 50 on a 120-pixel copy of the photo as
// it is now, and the photo, its history, the copy frames start from and the armed selection
// stay as they were.
TEST_F(AdjustmentsTest, ThePreviewsShowEachKindOnASmallCopyAndTouchNothing)
{
    const struct {
        int width, height;
        QSize preview;
    } sizes[] = {{1600, 1200, {120, 90}}, {300, 400, {90, 120}}, {500, 500, {120, 120}}, {60, 40, {120, 80}}};
    for (const auto& c : sizes) {
        MainWindow& w = photoWindow(c.width, c.height);
        armRectangle(w, QRect(2, 2, 10, 10));
        const QImage photo = w.picCanvas->Picture();
        const int steps = undoSteps(w);

        w.adjustments().cmdTool9_Click();

        // A separate ImageSurface reduces the same photo, so the expected starting copy is built
        // apart from the window.
        ImageSurface reducer;
        reducer.setReducedPicture(photo, 120);
        const QImage small = reducer.Picture();
        ASSERT_EQ(small.size(), c.preview);
        const struct {
            int button;
            ImageSurface* surface;
            std::function<bool(EffectEngine&)> run;
        } previews[] = {{1, w.picBCS1, [](EffectEngine& e) { return e.Brightness(50, false); }},
                        {3, w.picBCS2, [](EffectEngine& e) { return e.Contrast(50, false); }},
                        {5, w.picBCS3, [](EffectEngine& e) { return e.Saturation(50, false); }}};
        // Each preview surface must equal the real engine's result for its kind at 50 on that
        // copy, and the bar's icon for the button must give a pixmap of the preview size.
        for (const auto& preview : previews) {
            PixTwixEngine engine;
            engine.setPicture(small);
            ASSERT_TRUE(preview.run(engine));
            EXPECT_EQ(preview.surface->Picture(), engine.Picture()) << preview.button;
            EXPECT_EQ(w.FT6->ButtonPicture(preview.button).pixmap(c.preview).toImage().size(), c.preview);
        }
        EXPECT_EQ(w.picCanvas->Picture(), photo);
        EXPECT_EQ(undoSteps(w), steps);
        EXPECT_EQ(w.picThumb->Picture(), photo);
        EXPECT_FALSE(photoFlags().gPhotoModified);
        EXPECT_TRUE(toolFlags().gSelectActive);
        // The window is unloaded and events are processed before the next size, so each size
        // starts with a fresh window.
        MainWindow::unload();
        processEvents();
    }
}

// With "2", a kind click sets gBCSKind, hides FT6, ends free resize and turns progress back on. It
// neither changes the picture nor starts the panel timer.
TEST_F(AdjustmentsTest, AnUnknownEffectSettingOnlyChoosesTheKind)
{
    MainWindow& w = photoWindow();
    w.holders.txtSFX = QStringLiteral("2");
    const QImage before = w.picCanvas->Picture();
    w.FT6->setVisible(true);
    ownToolFlags().gFreeResizeMode = true;
    ownEffectFlags().gShowProgress = false;

    w.adjustments().FT6_ButtonClick(5, QStringLiteral("keySaturation"));

    EXPECT_EQ(effectFlags().gBCSKind, Adjustments::kSaturation);
    EXPECT_TRUE(w.FT6->isHidden());
    EXPECT_FALSE(toolFlags().gFreeResizeMode);
    EXPECT_TRUE(effectFlags().gShowProgress);
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_FALSE(w.tmrAniAdjust->isActive()) << "the panel stays down";

    // Button 2 with an empty key leaves gBCSKind at saturation.
    w.adjustments().FT6_ButtonClick(2, QString());
    EXPECT_EQ(effectFlags().gBCSKind, Adjustments::kSaturation) << "a spacer chooses nothing";
}

// Contrast is applied at once under setting "0", then frame 1 is laid on. The canvas must equal
// the real engine framing the adjusted picture, so the frame is expected to go round the adjusted
// photo.
TEST_F(AdjustmentsTest, AFrameAfterAnAdjustmentGoesRoundTheAdjustedPhoto)
{
    MainWindow& w = photoWindow();
    w.holders.txtSFX = QStringLiteral("0");
    w.adjustments().FT6_ButtonClick(3, QStringLiteral("keyContrast"));
    const QImage adjusted = w.picCanvas->Picture();
    w.frames().fFramePicture(1);

    PixTwixEngine engine;
    engine.setPicture(adjusted);
    engine.setOverlayPicture(w.frames().PF(1));
    ASSERT_TRUE(engine.ApplyFrame(false));
    EXPECT_EQ(w.picCanvas->Picture(), engine.Picture());
}

// With the shipped language file installed, the banner must still read each built-in kind name, so
// the file must carry the same texts.
TEST_F(AdjustmentsTest, TheShippedLanguageFileNamesTheKindsAsTheBuiltInTexts)
{
    ASSERT_TRUE(installShippedLanguageFile());
    MainWindow& w = photoWindow();
    w.holders.txtSFX = QStringLiteral("1");
    for (const char* kind : {"Brightness", "Contrast", "Saturation"}) {
        w.adjustments().FT6_ButtonClick(1, QStringLiteral("key%1").arg(QString::fromLatin1(kind)));
        EXPECT_EQ(w.pnlColmgr->LN3->Caption(), QString::fromLatin1(kind));
    }
}

} // namespace
