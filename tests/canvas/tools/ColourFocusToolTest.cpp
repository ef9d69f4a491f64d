// The colour-focus tool in a loaded main window: opening, the pick, Apply with its undo
// step and progress, and the two closes.
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/image/memory/PictureMemory.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"
#include "support/WindowsTest.h"

#include "CanvasClicks.h"

#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr QRgb kPicked = qRgb(100, 100, 100);
constexpr QRgb kNear = qRgb(129, 100, 71);
constexpr QRgb kFar = qRgb(130, 100, 100);
constexpr QRgb kFarGrey = qRgb(109, 109, 109); // (130*299 + 100*587 + 100*114 + 500) / 1000

class ColourFocusToolTest : public WindowsTest {
protected:
    // A photo of three stripes: the colour to pick, one near it, one just too far.
    MainWindow& withStripes()
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, 90, 60);
        QImage stripes(90, 60, QImage::Format_RGB32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 90; ++x)
                stripes.setPixel(x, y, x < 30 ? kPicked : x < 60 ? kNear : kFar);
        w.picCanvas->setPicture(stripes);
        return w;
    }
};

TEST_F(ColourFocusToolTest, OpeningArmsThePickerAndLeavesTheFileButtonsAlone)
{
    MainWindow& w = withStripes();
    ownToolFlags().gSelectActive = ownToolFlags().gFreeResizeMode = ownToolFlags().gFreeRotateMode = ownToolFlags().gCropMode
        = true;
    w.photo().setRDMode(true);
    w.cmdTool6->setValue(true);

    emit w.cmdTool11->Click();

    EXPECT_TRUE(toolFlags().gColourPickMode);
    EXPECT_FALSE(toolFlags().gSelectActive || toolFlags().gFreeResizeMode || toolFlags().gFreeRotateMode
                 || toolFlags().gCropMode || w.photo().RDMode());
    EXPECT_EQ(w.picCanvas->MousePointer(), ImageView::kCustomPointer);
    EXPECT_TRUE(w.cmdTool11->Value());
    EXPECT_FALSE(w.cmdTool6->Value());
    for (asxToolButton* button : w.toolButtons)
        EXPECT_EQ(button->isEnabled(), button == w.cmdTool1 || button == w.cmdTool11);
    EXPECT_TRUE(w.cmdOpen->isEnabled() && w.cmdSave->isEnabled());
    EXPECT_TRUE(w.tmrAnimateBrio->isActive());
}

// A focus that cannot be made for want of memory changes nothing, not even the history (an
// Undo would step back to the same photo and lose the redo), and the tool is set back before
// the child is told why.
TEST_F(ColourFocusToolTest, AFocusWithoutMemoryLeavesNoUndoStepAndSaysWhyAfterTheToolCloses)
{
    MainWindow& w = loadMainWindow();
    openPhoto(w, 2000, 1500);
    emit w.cmdTool11->Click(); // the colour picked is black until a pick: any will do
    ownPhotoFlags().gPhotoModified = false;
    const QImage before = w.picCanvas->Picture();
    const int undoBefore = w.picCanvas->history().undoCount();
    bool toolOnAtMessage = true;
    bool progressAtMessage = true;
    int told = 0;
    MessageBox::setHandler([&](const MessageBox::Request&) {
        ++told;
        toolOnAtMessage = toolFlags().gColourPickMode;
        progressAtMessage = w.pnlProgress->isVisible();
        return MessageBox::Answer::OK;
    });
    pictureMemory::releaseKeptBuffers();
    const auto ceiling = qScopeGuard([] { pictureMemory::setMappedCeilingForTests(0); });
    pictureMemory::setMappedCeilingForTests(pictureMemory::statistics().mapped + 1);

    emit w.pnlBrio->cmdApplyColourFocus->Click();

    EXPECT_EQ(told, 1);
    EXPECT_FALSE(toolOnAtMessage) << "the tool is set back before the box";
    EXPECT_FALSE(progressAtMessage);
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore) << "no step that changes nothing";
    EXPECT_FALSE(photoFlags().gPhotoModified);
}

TEST_F(ColourFocusToolTest, ApplyKeepsTheColoursWithinTheStrengthAndTurnsTheRestGrey)
{
    MainWindow& w = withStripes();
    emit w.cmdTool11->Click();
    canvasClicks::leftClick(w, {10, 10});
    EXPECT_EQ(w.colourFocus().mPickedColour, qRgbToColour(kPicked));
    EXPECT_EQ(w.pnlBrio->picTarget2->BackColor(), qRgbToColour(kPicked));
    EXPECT_TRUE(w.colourFocus().similarclr(qRgbToColour(kNear), qRgbToColour(kPicked)));
    EXPECT_FALSE(w.colourFocus().similarclr(qRgbToColour(kFar), qRgbToColour(kPicked)));
    ownPhotoFlags().gPhotoModified = false;
    const int undoBefore = w.picCanvas->history().undoCount();

    emit w.pnlBrio->cmdApplyColourFocus->Click();

    EXPECT_EQ(w.picCanvas->GetPixel(10, 10), qRgbToColour(kPicked));
    EXPECT_EQ(w.picCanvas->GetPixel(45, 10), qRgbToColour(kNear));
    EXPECT_EQ(w.picCanvas->GetPixel(75, 10), qRgbToColour(kFarGrey));
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore + 1);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
    EXPECT_TRUE(w.pnlProgress->isHidden());
    EXPECT_FALSE(BusyGuard::isBusy());

    // Apply closed the tool; the picked colour stays for the next time.
    EXPECT_FALSE(toolFlags().gColourPickMode);
    EXPECT_EQ(w.pnlBrio->picTarget2->BackColor(), 0x00FFFFFF);
    EXPECT_EQ(w.colourFocus().mPickedColour, qRgbToColour(kPicked));
    EXPECT_FLOAT_EQ(w.pnlBrio->Top(), twips::fromPixelsY(w.height()));
    EXPECT_TRUE(w.pnlBrio->cmdApplyColourFocus->isEnabled());
    // The toolbar timer's next tick gives the side panel back, once the progress is gone.
    w.commands().tmrTBHandler_Timer();
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button->isEnabled());

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->GetPixel(75, 10), qRgbToColour(kFar)) << "one undo brings the colours back";
}

TEST_F(ColourFocusToolTest, WithNoSimilarPixelTheWholePhotoTurnsGrey)
{
    MainWindow& w = withStripes();
    emit w.cmdTool11->Click();
    // No pick yet: black, which no stripe is near.
    w.pnlBrio->sldCFocus->setValue(100);
    emit w.pnlBrio->cmdApplyColourFocus->Click();
    const QImage result = w.picCanvas->Picture();
    for (int x : {10, 45, 75}) {
        const QRgb pixel = result.pixel(x, 10);
        EXPECT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << x;
    }
}

TEST_F(ColourFocusToolTest, PicksAndAppliesWhileOtherWorkRunsDoNothing)
{
    MainWindow& w = withStripes();
    emit w.cmdTool11->Click();
    canvasClicks::leftClick(w, {10, 10});
    const QImage before = w.picCanvas->Picture();
    {
        BusyGuard other;
        canvasClicks::leftClick(w, {75, 10});
        EXPECT_EQ(w.colourFocus().mPickedColour, qRgbToColour(kPicked));
        emit w.pnlBrio->cmdApplyColourFocus->Click();
        w.colourFocus().cmdApplyColourFocus_Click();
        EXPECT_EQ(w.picCanvas->Picture(), before);
        EXPECT_TRUE(toolFlags().gColourPickMode) << "the tool is still open";
    }
    // Beside the photo: no colour to take.
    canvasClicks::leftClick(w, {-5, 10});
    EXPECT_EQ(w.colourFocus().mPickedColour, qRgbToColour(kPicked));

    // A slider moved while Apply runs (the window runs its timers while the work does)
    // changes nothing: the slider and the button are locked, and the strength is the one
    // Apply started with. Work this small may end before the window waits for it at all;
    // then there was no moment to move the slider in.
    bool applying = false;
    bool ranWhileApplying = false;
    bool sliderLocked = false;
    QTimer::singleShot(0, &w, [&] {
        if (!applying)
            return;
        ranWhileApplying = true;
        sliderLocked = !w.pnlBrio->sldCFocus->isEnabled() && !w.pnlBrio->cmdApplyColourFocus->isEnabled();
        w.pnlBrio->sldCFocus->setValue(100);
    });
    applying = true;
    emit w.pnlBrio->cmdApplyColourFocus->Click();
    applying = false;
    if (ranWhileApplying)
        EXPECT_TRUE(sliderLocked);
    EXPECT_EQ(w.picCanvas->GetPixel(75, 10), qRgbToColour(kFarGrey)) << "tolerance 30, not 100";
}

TEST_F(ColourFocusToolTest, TheCloseButtonAlsoGivesTheCropPointerAndResetsTheStrength)
{
    MainWindow& w = withStripes();
    emit w.cmdTool11->Click();
    canvasClicks::leftClick(w, {45, 10});
    w.pnlBrio->sldCFocus->setValue(80);

    emit w.pnlBrio->cmdExitBrio->Click();

    EXPECT_FALSE(toolFlags().gColourPickMode);
    EXPECT_EQ(w.pnlBrio->sldCFocus->Value(), 30);
    EXPECT_EQ(w.picCanvas->MousePointer(), ImageView::kCustomPointer);
    EXPECT_EQ(w.picCanvas->view()->MouseIcon().cacheKey(), w.picTarget[canvasMouseRules::kCrop].cacheKey());
    EXPECT_EQ(w.pnlBrio->picTarget2->BackColor(), 0x00FFFFFF);
    EXPECT_EQ(w.colourFocus().mPickedColour, qRgbToColour(kNear)) << "the pick stays";
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button->isEnabled());
}

} // namespace
