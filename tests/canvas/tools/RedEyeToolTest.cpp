// The red-eye tool in a loaded main window: opening, the brush's preview, a click on the
// photo with its undo step, and the close.
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/RedEyeTool.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/devices/PrinterList.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/Settings.h"
#include "shell/panels/CircleShape.h"
#include "support/SaneTestBackend.h"
#include "support/WindowsTest.h"

#include "CanvasClicks.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iterator>

namespace {

class RedEyeToolTest : public WindowsTest {
protected:
    MainWindow& withRedPhoto()
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, 120, 90);
        // The photo is opened first so the tools have a photo to work on, then swapped for one
        // solid red of the same size, so any pixel the brush changes can be counted by its colour.
        QImage red(120, 90, QImage::Format_RGB32);
        red.fill(qRgb(200, 50, 60));
        w.picCanvas->setPicture(red);
        return w;
    }

    // Counts the pixels exactly equal to colour by visiting every pixel, row by row; an empty
    // picture gives 0.
    static int pixelsOf(const QImage& picture, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, y) == colour;
        return count;
    }
};

TEST_F(RedEyeToolTest, OpeningLeavesOnlyTheArrowToolAndTheRedEyeModeOn)
{
    MainWindow& w = withRedPhoto();
    // Every other mode is switched on beforehand, so the checks below show that opening red-eye
    // clears each of them.
    ownToolFlags().gSelectActive = ownToolFlags().gFreeResizeMode = ownToolFlags().gFreeRotateMode = ownToolFlags().gCropMode
        = ownToolFlags().gColourPickMode = true;
    // A selection and a pressed crop button are left over as well, to show that opening empties
    // the selection and releases that button.
    w.picCanvas->SetSelection(1, 2, 3, 4);
    w.cmdTool3->setValue(true);

    emit w.cmdTool6->Click();

    EXPECT_TRUE(w.photo().RDMode());
    EXPECT_FALSE(toolFlags().gSelectActive || toolFlags().gFreeResizeMode || toolFlags().gFreeRotateMode
                 || toolFlags().gCropMode || toolFlags().gColourPickMode);
    int l = 0, t = 0, width = 0, h = 0;
    w.picCanvas->GetSelection(l, t, width, h);
    EXPECT_EQ(QRect(l, t, width, h), QRect(0, 0, 0, 0));
    EXPECT_TRUE(w.cmdTool6->Value());
    EXPECT_FALSE(w.cmdTool3->Value());
    // Of the tool buttons, only the arrow tool stays usable while red-eye is on.
    for (asxToolButton* button : w.toolButtons)
        EXPECT_EQ(button->isEnabled(), button == w.cmdTool1);
    for (asxToolButton* button : {w.cmdOpen, w.cmdSave, w.cmdScan})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(w.Toolbar1->ButtonEnabled(MainForm::kSlideShowButton));
    EXPECT_FALSE(w.Toolbar1->ButtonEnabled(16));
    EXPECT_TRUE(w.tmrAniRedEye->isActive()) << "the panel rises";
}

TEST_F(RedEyeToolTest, WithoutAPhotoTheToolDoesNothing)
{
    MainWindow& w = loadMainWindow();
    emit w.cmdTool6->Click();
    EXPECT_FALSE(w.photo().RDMode());
    EXPECT_FALSE(w.tmrAniRedEye->isActive());
}

TEST_F(RedEyeToolTest, ThePreviewCircleIsTwentyTwipsPerPixelOfRadiusCentred)
{
    // The preview needs no photo: only the slider and the shape's geometry are checked.
    MainWindow& w = loadMainWindow();
    RedEyePanel& panel = *w.pnlRedEye;
    for (const int radius : {50, 1, 10}) {
        panel.sldRD->setValue(radius);
        // The shape is centred in a 1335-twip square, so radius 50 gives a side of 1000 and a left
        // and top of (1335 - 1000) / 2 = 167.5.
        const float side = radius * 20.0f;
        EXPECT_FLOAT_EQ(panel.shpRedEye->Width(), side);
        EXPECT_FLOAT_EQ(panel.shpRedEye->Height(), side);
        EXPECT_FLOAT_EQ(panel.shpRedEye->Left(), (1335 - side) / 2);
        EXPECT_FLOAT_EQ(panel.shpRedEye->Top(), (1335 - side) / 2);
    }
}

TEST_F(RedEyeToolTest, EachClickFixesOneDiscAsOneUndoStep)
{
    MainWindow& w = withRedPhoto();
    emit w.cmdTool6->Click();
    // With radius 10 the fixed disc is every pixel within distance 10 of the click, that is x² +
    // y² ≤ 100, which is 317 pixels.
    w.pnlRedEye->sldRD->setValue(10);
    ownPhotoFlags().gPhotoModified = false;
    const int undoBefore = w.picCanvas->history().undoCount();

    canvasClicks::leftClick(w, {60, 45});
    // Only the red channel changes, from 200 to 60; green and blue keep their values.
    EXPECT_EQ(pixelsOf(w.picCanvas->Picture(), qRgb(60, 50, 60)), 317);
    EXPECT_EQ(w.picCanvas->GetPixel(60, 45), rgbColour(60, 50, 60));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    // The thumbnail and the second view are updated in the same step.
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
    EXPECT_EQ(w.pic2nd->Picture(), w.picCanvas->Picture());

    w.pnlRedEye->sldRD->setValue(1);
    // Radius 1 fixes the click point and its four neighbours, 5 pixels; at (10, 10) this disc is
    // far from the first one, so the two counts simply add.
    canvasClicks::leftClick(w, {10, 10});
    EXPECT_EQ(pixelsOf(w.picCanvas->Picture(), qRgb(60, 50, 60)), 317 + 5);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore + 2);

    // Each undo takes back exactly one click: first the small disc, then the large one, leaving
    // all 120 × 90 pixels red.
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(pixelsOf(w.picCanvas->Picture(), qRgb(60, 50, 60)), 317);
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(pixelsOf(w.picCanvas->Picture(), qRgb(200, 50, 60)), 120 * 90);
}

TEST_F(RedEyeToolTest, CloseEnablesEverythingAgainAndResetsTheBrush)
{
    // One printer is offered so that the print button has something to follow once the tool
    // closes.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{{QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")}; });
    MainWindow& w = withRedPhoto();
    writeSetting(Setting::ScannerButtonValue, QStringLiteral("1"));
    emit w.cmdTool6->Click();
    // The panel is moved away from its resting place, and the brush and the select flag are
    // changed, so the checks show that the close parks the panel, resets the radius to 10 and
    // clears the flag.
    w.pnlRedEye->setTop(2000);
    w.pnlRedEye->sldRD->setValue(35);
    ownToolFlags().gSelectActive = true;

    emit w.pnlRedEye->cmdExitPnlRedEye->Click();

    EXPECT_FALSE(w.photo().RDMode());
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.pnlRedEye->sldRD->Value(), 10);
    EXPECT_FLOAT_EQ(w.pnlRedEye->Top(), twips::fromPixelsY(w.height())) << "parked";
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button->isEnabled());
    for (asxToolButton* button : {w.cmdOpen, w.cmdSave, w.cmdPrint})
        EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(w.cmdScan->isEnabled()) << "the scan button follows the settings";
    for (const int index : {MainForm::kSlideShowButton, MainForm::kEmailButton, 16, 19})
        EXPECT_TRUE(w.Toolbar1->ButtonEnabled(index)) << index;
    // Paste is lit as the clipboard timer lights it: only with a picture to take.
    EXPECT_EQ(w.Toolbar1->ButtonEnabled(MainForm::kPasteButton), ClipboardAndHistory::pastable(clipboard::formatSum()));

    // A click on the photo now changes nothing.
    const QImage before = w.picCanvas->Picture();
    canvasClicks::leftClick(w, {60, 45});
    EXPECT_EQ(w.picCanvas->Picture(), before);
}

// The toolbar timer ticks on while red-eye is on: the buttons the tool greyed stay grey
// until the tool ends, however it ends, and then follow the printers and the settings again.
TEST_F(RedEyeToolTest, TheButtonsItGreysStayGreyWhileTheTimerTicksUntilTheToolEnds)
{
    // The test backend offers one scanner and the settings choose device 0, so the scan button can
    // be lit; finding the scanner may take a while, hence the long wait.
    PrinterList::setProviderForTests([] { return PrinterSnapshot{{QStringLiteral("Kitchen")}, QStringLiteral("Kitchen")}; });
    useSaneTestBackend(tempRoot() + QStringLiteral("/sane"), 1);
    writeSetting(Setting::ScannerDevice, QStringLiteral("0"));
    MainWindow& w = withRedPhoto();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.cboSelect->currentIndex() == 0; }, 20000)) << "a scanner is found";
    // Counts the toolbar timer's ticks until count is reached or 10 seconds pass; the connection
    // is dropped before returning, because the slot writes to seen, a local that ends with the
    // call.
    const auto ticks = [&w](int count) {
        int seen = 0;
        const QMetaObject::Connection counting = QObject::connect(w.tmrTBHandler, &QTimer::timeout, [&seen] { ++seen; });
        const bool ticked = QTest::qWaitFor([&seen, count] { return seen >= count; }, 10000);
        QObject::disconnect(counting);
        return ticked;
    };
    const asxToolButton* const greyed[] = {w.cmdOpen, w.cmdSave, w.cmdPrint, w.cmdScan};
    // One tick first, so that the print and scan buttons show what the printer and the scanner
    // allow before the tool greys them.
    ASSERT_TRUE(ticks(1));
    ASSERT_TRUE(w.cmdPrint->isEnabled());
    ASSERT_TRUE(w.cmdScan->isEnabled());

    const struct {
        const char* name;
        std::function<void()> end;
    } endings[] = {
        {"the panel's close", [&w] { emit w.pnlRedEye->cmdExitPnlRedEye->Click(); }},
        {"the arrow tool", [&w] { emit w.cmdTool1->Click(); }},
    };
    // Both endings run in one window, one after the other, so the second starts from the state the
    // first ending restored.
    for (const auto& ending : endings) {
        emit w.cmdTool6->Click();
        // Several ticks go by with the tool on, so a single tick that lit the buttons again would
        // fail the checks.
        ASSERT_TRUE(ticks(3));
        for (std::size_t i = 0; i < std::size(greyed); ++i)
            EXPECT_FALSE(greyed[i]->isEnabled()) << "button " << i << " before " << ending.name;
        ending.end();
        ASSERT_TRUE(ticks(1));
        for (std::size_t i = 0; i < std::size(greyed); ++i)
            EXPECT_TRUE(greyed[i]->isEnabled()) << "button " << i << " after " << ending.name;
    }
}

} // namespace
