/*
 * These tests cover the frames tool in a loaded main window. They lay a frame by key, let a second
 * frame replace the first, mix frames with blurs, undo and changes of size, and drive an effect
 * engine that refuses or throws. Each expected picture comes from a separate PixTwixEngine run on
 * the photo as it was, so the canvas is checked against an independent result. Tests that need a
 * failing engine build their own EffectRunner and Frames around a FakeEngine from the window's
 * parts. Blocks that load a second window call MainWindow::unload and processEvents between them.
 */
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/CanvasSelection.h"
#include "effects/EffectMember.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Frames.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/panels/ProgressPanel.h"
#include "support/WindowsTest.h"

#include <QTimer>

namespace {

// An edit made through the window's runner between two frames. It calls Blur with 6, the same call
// blurred() makes, so the expected picture matches.
const EffectMember kBlur{.name = "ApplyBasicSFX6",
                         .operation = [](EffectEngine& engine, bool regionOnly) { return engine.Blur(6, regionOnly); }};

class FramesTest : public WindowsTest {
protected:
    // Clears gPhotoModified after the photo opens, so a test can see whether the frame sets it.
    MainWindow& photoWindow(int width = 160, int height = 120)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }

    // The frame laid on `photo` by an engine of its own: what the canvas must show.
    static QImage framed(MainWindow& w, const QImage& photo, int frame)
    {
        PixTwixEngine engine;
        engine.setPicture(photo);
        engine.setOverlayPicture(w.frames().PF(frame));
        // EXPECT_TRUE inside the helper makes a refused reference run fail the calling test
        // instead of producing a wrong expectation.
        EXPECT_TRUE(engine.ApplyFrame(false));
        return engine.Picture();
    }

    // Mirrors kBlur: the same Blur(6), with regionOnly false.
    static QImage blurred(const QImage& photo)
    {
        PixTwixEngine engine;
        engine.setPicture(photo);
        EXPECT_TRUE(engine.Blur(6, false));
        return engine.Picture();
    }

    static QImage canvas(MainWindow& w) { return w.picCanvas->Picture(); }
    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }
};

TEST_F(FramesTest, EveryFramePictureShipsAndFramesTheWholePhoto)
{
    MainWindow& w = photoWindow();
    // Each frame number from 1 to kFrameCount must give a non-null picture exactly one pixel wide,
    // and its button must carry a picture.
    for (int frame = 1; frame <= Frames::kFrameCount; ++frame) {
        ASSERT_FALSE(w.frames().PF(frame).isNull()) << frame;
        EXPECT_EQ(w.frames().PF(frame).width(), 1) << "a cross-section one pixel wide";
        EXPECT_FALSE(w.FT5->ButtonPicture(Frames::buttonOf(frame)).isNull()) << frame;
    }
    const QImage photo = canvas(w);
    // Frame 4 is laid through the button handler with its key; the button index 1 is passed as is.
    w.frames().FT5_ButtonClick(1, QStringLiteral("keyFrame4"));
    EXPECT_EQ(canvas(w), framed(w, photo, 4));
    EXPECT_NE(canvas(w), photo);
    // (80, 60) is the middle of the 160 by 120 photo, so the frame only touches the border there.
    EXPECT_EQ(canvas(w).pixel(80, 60), photo.pixel(80, 60)) << "the middle stays the photo";
    // picThumb keeps the photo without frame, and the tests below depend on that copy.
    EXPECT_EQ(w.picThumb->Picture(), photo) << "the copy without frame is left alone";
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

TEST_F(FramesTest, ASecondFrameReplacesTheFirst)
{
    MainWindow& w = photoWindow();
    const QImage photo = canvas(w);
    w.frames().fFramePicture(5);
    w.frames().fFramePicture(3);
    // The expectation is frame 3 on the plain photo, not frame 3 on top of frame 5, so the first
    // frame must be taken off rather than stacked.
    EXPECT_EQ(canvas(w), framed(w, photo, 3));
}

TEST_F(FramesTest, AnEditAfterAFrameMakesItPartOfThePhotoAndUndoTakesItOffAgain)
{
    {
        MainWindow& w = photoWindow();
        const QImage photo = canvas(w);
        w.frames().fFramePicture(2);
        w.effects().runner().run(kBlur);
        w.frames().fFramePicture(6);
        // The expectation nests: frame 2, then the blur over the framed photo, then frame 6 over
        // that. Once another edit runs, frame 2 is part of the photo and the next frame no longer
        // removes it.
        EXPECT_EQ(canvas(w), framed(w, blurred(framed(w, photo, 2)), 6));
        MainWindow::unload();
        processEvents();
    }
    {
        MainWindow& w = photoWindow();
        const QImage photo = canvas(w);
        const int stepsBefore = undoSteps(w);
        w.frames().fFramePicture(2);
        // Laying a frame adds exactly one undo step.
        EXPECT_EQ(undoSteps(w), stepsBefore + 1);
        w.clipboardAndHistory().PerformUndo();
        EXPECT_EQ(canvas(w), photo);
        w.frames().fFramePicture(6);
        // After Undo, frame 6 goes onto the plain photo. The next frame therefore builds on what
        // Undo left, not on the frame that was taken back.
        EXPECT_EQ(canvas(w), framed(w, photo, 6));
    }
}

TEST_F(FramesTest, AFrameGoesRoundTheWholePhotoAndLeavesAnArmedSelectionArmed)
{
    MainWindow& w = photoWindow();
    const QImage photo = canvas(w);
    // A 50 by 40 rectangle at (40, 30) is armed as a rectangle selection before the frame is laid.
    w.picCanvas->SetSelection(40, 30, 50, 40);
    w.picCanvas->setMouseMode(mouseMode::kRectangle);
    ownToolFlags().gSelectActive = true;
    ownToolFlags().gSelectShape = CanvasSelection::kRectangle;

    w.frames().fFramePicture(1);

    // The frame still covers the whole photo, not just the armed rectangle.
    EXPECT_EQ(canvas(w), framed(w, photo, 1));
    EXPECT_TRUE(toolFlags().gSelectActive);
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    // std::tie against make_tuple compares all four values in one check.
    EXPECT_EQ(std::tie(left, top, width, height), std::make_tuple(40, 30, 50, 40));
}

// Whatever changed the photo's size last, the frame fits the photo as it is now.
TEST_F(FramesTest, AFrameAfterAChangeOfSizeFitsThePhotoAsItIsNow)
{
    {
        MainWindow& w = photoWindow(160, 120);
        ownToolFlags().gFreeResizeMode = true;
        w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
        w.picCanvas->SetSelection(0, 0, 100, 90);
        // The new size of 100 by 90 comes from the selection set above, as the ASSERT confirms;
        // the mouse coordinates of (50, 50) are not that size.
        w.mouse().picCanvas_MouseUp(1, 0, 50, 50);
        ASSERT_EQ(canvas(w).size(), QSize(100, 90));
        const QImage resized = canvas(w);
        w.frames().fFramePicture(7);
        EXPECT_EQ(canvas(w), framed(w, resized, 7));
        MainWindow::unload();
        processEvents();
    }
    {
        MainWindow& w = photoWindow(160, 120);
        w.picCanvas->setMouseMode(mouseMode::kRotationHandles);
        w.picCanvas->TurnPicture(30);
        w.mouse().picCanvas_SelectionDone();
        const QImage turned = canvas(w);
        // Turning by 30 must change the canvas size; otherwise this block would repeat the plain
        // case.
        ASSERT_NE(turned.size(), QSize(160, 120));
        w.frames().fFramePicture(7);
        EXPECT_EQ(canvas(w), framed(w, turned, 7));
        MainWindow::unload();
        processEvents();
    }
    {
        // An edit that changed the size without renewing the copy: the copy is brought to
        // the canvas's size before the frame goes on.
        MainWindow& w = photoWindow(160, 120);
        // Only the copy is shrunk to 80 by 60 while the canvas stays 160 by 120. The check below
        // expects the frame to leave the canvas at 160 by 120.
        w.picThumb->ResizeImage(80, 60);
        w.frames().fFramePicture(7);
        EXPECT_EQ(canvas(w).size(), QSize(160, 120));
    }
}

TEST_F(FramesTest, ARefusedFrameShowsThePhotoWithoutFrameAndStillCounts)
{
    MainWindow& w = photoWindow();
    const QImage photo = canvas(w);
    // Frame 5 is first laid with the window's own engine, so the refused run later starts from a
    // framed canvas.
    w.frames().fFramePicture(5);
    ownPhotoFlags().gPhotoModified = false;
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Refused;
    // The fake engine reports progress of 0, 50 and 100 while it runs, then refuses.
    engine.reports = {0, 50, 100};
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    // This Frames object uses the window's parts but the runner around the fake engine; the
    // window's own frames object is not involved.
    Frames frames(w.framesParts(), w.toolEndingParts(), w.photo(), w.toolPanels(), runner);
    bool progressShown = false;
    // Records whether the progress panel is visible while the engine is working.
    engine.duringOperation = [&] { progressShown = !w.pnlProgress->isHidden(); };
    frames.FT5_ButtonClick(1, QStringLiteral("keyFrame1")); // progress may show again
    // Counted after the click, which has already run frame 1 through the refusing engine, so only
    // the step from fFramePicture(3) is measured.
    const int stepsBefore = undoSteps(w);

    frames.fFramePicture(3);

    EXPECT_TRUE(progressShown) << "the engine's progress drives the panel";
    EXPECT_TRUE(w.pnlProgress->isHidden());
    // Only the last three calls are compared; earlier entries come from the click above.
    EXPECT_EQ(engine.calls.mid(engine.calls.size() - 3),
              QStringList({"setPicture", "setOverlayPicture", "ApplyFrame regionOnly=0"}));
    // Even though frame 5 was on the canvas, the refused run shows the photo without any frame. It
    // still adds an undo step and marks the photo modified.
    EXPECT_EQ(canvas(w), photo);
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FramesTest, AFailingFrameShowsTheErrorAndLeavesThePhotoAsItWas)
{
    MainWindow& w = photoWindow();
    const QImage photo = canvas(w);
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Throws;
    engine.reports = {0, 30};
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    Frames frames(w.framesParts(), w.toolEndingParts(), w.photo(), w.toolPanels(), runner);
    // The pager is shown first, so its hidden state afterwards proves the bars were hidden before
    // the engine threw.
    w.hPager1->setVisible(true);
    const int stepsBefore = undoSteps(w);

    // buttonOf maps the frame number to its button index on the bar.
    frames.FT5_ButtonClick(Frames::buttonOf(2), QStringLiteral("keyFrame2"));

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_EQ(canvas(w), photo);
    // The throw leaves no undo step and does not mark the photo modified.
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.hPager1->isHidden()) << "the bars were hidden before the failure";
    EXPECT_TRUE(w.pnlProgress->isHidden());
}

TEST_F(FramesTest, TheToolButtonTogglesTheBarAndPutsTheCanvasToolsToRest)
{
    MainWindow& w = loadMainWindow();
    // With no photo open, the click neither opens the pager nor latches the button.
    w.frames().cmdTool7_Click();
    EXPECT_TRUE(w.hPager1->isHidden()) << "nothing without a photo";
    EXPECT_FALSE(w.cmdTool7->Value());

    openPhoto(w, 160, 120);
    // Leftover state from other tools: resize handles with a selection, free-resize mode, cmdTool9
    // latched and FT6 shown. The click must clear all of it.
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    w.picCanvas->SetSelection(5, 5, 20, 20);
    ownToolFlags().gFreeResizeMode = true;
    w.cmdTool9->setValue(true);
    w.FT6->setVisible(true);
    // The value set here is what hPager1->Left() must report once the bar opens.
    w.FT1->setLeft(2000);

    w.frames().cmdTool7_Click();

    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(width, 0) << "a leftover outline no tool armed goes";
    EXPECT_FALSE(toolFlags().gFreeResizeMode);
    EXPECT_FALSE(effectFlags().gShowProgress);
    EXPECT_TRUE(w.cmdTool7->Value());
    EXPECT_FALSE(w.cmdTool9->Value());
    EXPECT_TRUE(w.FT6->isHidden());
    EXPECT_FALSE(w.hPager1->isHidden());
    EXPECT_FALSE(w.FT5->isHidden()) << "the bar shows with its pager";
    EXPECT_EQ(w.hPager1->Left(), 2000);

    // A second click closes the bar again, but cmdTool7 stays latched.
    w.frames().cmdTool7_Click();
    EXPECT_TRUE(w.hPager1->isHidden());
    EXPECT_TRUE(w.cmdTool7->Value()) << "the button stays latched";

    // The bar keeps the pictures drawn with the program: the photo never shows on it.
    for (int frame = 1; frame <= Frames::kFrameCount; ++frame) {
        // Each button picture is drawn at 120 by 92 and sampled at its centre (60, 46), which must
        // be pure white rather than any pixel of the photo.
        const QImage shown = w.FT5->ButtonPicture(Frames::buttonOf(frame)).pixmap(QSize(120, 92)).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32).pixel(60, 46), qRgb(255, 255, 255)) << frame;
    }
}

TEST_F(FramesTest, OnlyTheFrameKeysLayAFrame)
{
    MainWindow& w = photoWindow();
    const QImage photo = canvas(w);
    // RDMode on, the pager shown and progress off. Any key that acted would change at least one of
    // these.
    w.photo().setRDMode(true);
    w.hPager1->setVisible(true);
    ownEffectFlags().gShowProgress = false;
    // None of these lays a frame: another number, the wrong case, no number, and an empty string.
    for (const char* key : {"keyFrame9", "KeyFrame1", "keyFrame", ""})
        w.frames().FT5_ButtonClick(1, QString::fromLatin1(key));
    EXPECT_EQ(canvas(w), photo);
    EXPECT_TRUE(w.photo().RDMode()) << "any other key does nothing, as on every bar";
    EXPECT_FALSE(w.hPager1->isHidden());
    EXPECT_FALSE(effectFlags().gShowProgress);

    // By the bar itself, as a click reports it.
    w.frames().cmdTool7_Click();
    emit w.FT5->ButtonClick(Frames::buttonOf(8), QStringLiteral("keyFrame8"));
    EXPECT_EQ(canvas(w), framed(w, photo, 8));
    EXPECT_TRUE(w.hPager1->isHidden());
}

// The frame previews and the all-bars set-up are kept, though nothing starts them.
TEST_F(FramesTest, TheFramePreviewsAndTheSetUpThatNothingStartsWorkAsDescribed)
{
    // A 1600 by 1200 photo reduces to 120 by 90, the button size checked below.
    MainWindow& w = photoWindow(1600, 1200);
    const QImage photo = canvas(w);
    const int stepsBefore = undoSteps(w);

    // Draws a preview of frame 3 into its button only. The canvas, the history and the modified
    // flag stay untouched.
    w.frames().fFrameThumbnail(3);

    const QImage button = w.FT5->ButtonPicture(Frames::buttonOf(3)).pixmap(QSize(120, 90)).toImage();
    EXPECT_EQ(button.size(), QSize(120, 90));
    EXPECT_EQ(canvas(w), photo);
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);

    w.tmrLoadFX->start();
    // The handler is called directly while the timer runs. It must stop the timer, set gFXReady,
    // copy the photo into picBuffer and fill the previews of the other four bars.
    w.frames().tmrLoadFX_Timer();
    EXPECT_FALSE(w.tmrLoadFX->isActive());
    EXPECT_TRUE(effectFlags().gFXReady);
    EXPECT_EQ(w.picBuffer->Picture(), photo);
    for (asxToolbar* bar : {w.FT2, w.FT3, w.FT4, w.FT6})
        EXPECT_FALSE(bar->ButtonPicture(1).isNull()) << "every bar's previews are built";
    EXPECT_EQ(canvas(w), photo);
}

} // namespace
