// The resize tool in a loaded main window: the handles or the panel by the setting, the
// sizes, the fields' keys, Apply with its limits and undo, Free Resize and the panel's
// shared close button.
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "effects/Effects.h"
#include "effects/ResizeTool.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/MouseArguments.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/PictureBox.h"
#include "shell/panels/ProgressPanel.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class ResizeToolTest : public WindowsTest {
protected:
    // Loads the window and opens a photo, 200 by 100 by default. It stores the resize setting,
    // which the tests read as "0" for handles, "1" for the panel, and any other value for neither.
    MainWindow& withPhoto(const char* resizeMode, int width = 200, int height = 100)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        w.holders.txtResizeMode = QString::fromLatin1(resizeMode);
        return w;
    }

    // The panel open, shown and active, so that the fields can take the focus and keys.
    MainWindow& withPanelShown()
    {
        MainWindow& w = withPhoto("1");
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // Clicking the tool in setting "1" opens the resize page. The panel is then shown so its
        // fields can take the focus.
        emit w.cmdTool4->Click();
        w.pnlColmgr->setVisible(true);
        return w;
    }

    // Only writes the two fields; nothing is applied until cmdApplyResize is clicked.
    static void setSize(MainWindow& w, const QString& width, const QString& height)
    {
        w.pnlColmgr->txtWidth->setText(width);
        w.pnlColmgr->txtHeight->setText(height);
    }

    static QSize photoSize(MainWindow& w) { return {w.picCanvas->ImageWidth(), w.picCanvas->ImageHeight()}; }
};

TEST_F(ResizeToolTest, ThePanelWayOpensTheResizePageAndLeavesTheCutOutEnabled)
{
    MainWindow& w = withPhoto("1");
    // Leftover state from other tools is set here: crop, colour pick, RDMode, both sliders,
    // cmdTool6 latched, and panel parts from another page. Opening the resize tool must clear all
    // of it.
    ownToolFlags().gCropMode = ownToolFlags().gColourPickMode = true;
    w.photo().setRDMode(true);
    w.pnlRedEye->sldRD->setValue(30);
    w.pnlBrio->sldCFocus->setValue(60);
    w.cmdTool6->setValue(true);
    ColourManagerPanel& panel = *w.pnlColmgr;
    panel.picQZP1->setVisible(true);
    panel.cmdApplyBCS->setVisible(true);
    panel.cmdFreeResize->setVisible(false);

    emit w.cmdTool4->Click();

    EXPECT_TRUE(toolFlags().gFreeResizeMode);
    // Crop, colour pick and RDMode must all be off once the resize tool opens.
    EXPECT_FALSE(toolFlags().gCropMode || toolFlags().gColourPickMode || w.photo().RDMode());
    EXPECT_TRUE(w.cmdTool4->Value());
    EXPECT_FALSE(w.cmdTool6->Value());
    EXPECT_EQ(w.pnlRedEye->sldRD->Value(), 10) << "the red-eye panel closed";
    EXPECT_EQ(w.pnlBrio->sldCFocus->Value(), 30) << "the colour-focus panel closed";
    EXPECT_TRUE(panel.picQZP1->isHidden());
    EXPECT_FALSE(panel.picQZP2->isHidden());
    EXPECT_FALSE(panel.cmdApplyResize->isHidden());
    EXPECT_TRUE(panel.cmdApplyBCS->isHidden());
    EXPECT_FALSE(panel.cmdFreeResize->isHidden());
    EXPECT_EQ(panel.LN3->Caption(), QStringLiteral("ReSize Tool"));
    // The animation timer runs only in the panel way; the handles way expects it stopped.
    EXPECT_TRUE(w.tmrAniAdjust->isActive());
    // Only the arrow tool, the resize tool and cmdCropCut stay enabled.
    for (asxToolButton* button : w.toolButtons)
        EXPECT_EQ(button->isEnabled(), button == w.cmdTool1 || button == w.cmdTool4 || button == w.cmdCropCut)
            << button->objectName().toStdString();
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);

    // The banner reads the common language file.
    writeFile(QStringLiteral("Language.ini"), "[Tool4]\r\nCaption=Make it bigger or smaller\r\n");
    // The second click reads the new file, so the banner takes the caption from the Tool4 section.
    emit w.cmdTool4->Click();
    EXPECT_EQ(panel.LN3->Caption(), QStringLiteral("Make it bigger or smaller"));
}

TEST_F(ResizeToolTest, TheHandlesWayPutsHandlesRoundThePhoto)
{
    MainWindow& w = withPhoto("0");
    // A stray selection that the handles must replace.
    w.picCanvas->SetSelection(5, 5, 20, 20);

    emit w.cmdTool4->Click();

    EXPECT_TRUE(toolFlags().gFreeResizeMode);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kResizeHandles);
    // The handles start on the whole 200 by 100 photo.
    EXPECT_EQ(w.mResizeRect, (std::array<qint32, 4>{0, 0, 200, 100}));
    for (asxToolButton* button : w.toolButtons)
        EXPECT_EQ(button->isEnabled(), button == w.cmdTool1 || button == w.cmdTool4) << button->objectName().toStdString();
    EXPECT_FALSE(w.tmrAniAdjust->isActive());
}

// Only a drag changes the photo, so only a drag is a step: entering the tool (by its
// button or by Free Resize) and leaving it again keeps Undo and Redo as they were, and
// the drag's end is one step that Undo takes back whole.
TEST_F(ResizeToolTest, EnteringTheHandlesStoresNothingAndADragIsOneStep)
{
    MainWindow& w = withPhoto("0");
    // An applied and undone resize leaves exactly one Redo step. The tests below use it to see
    // whether entering the tool clears Redo.
    setSize(w, QStringLiteral("100"), QStringLiteral("50"));
    emit w.pnlColmgr->cmdApplyResize->Click();
    w.clipboardAndHistory().PerformUndo();
    const int undoBefore = w.picCanvas->history().undoCount();
    ASSERT_EQ(w.picCanvas->history().redoCount(), 1);
    // Each way of entering the handles is tested: the tool button with setting "0", and Free
    // Resize from the panel with setting "1".
    for (const bool byFreeResize : {false, true}) {
        SCOPED_TRACE(byFreeResize ? "Free Resize" : "the tool button");
        w.holders.txtResizeMode = QString::fromLatin1(byFreeResize ? "1" : "0");
        const auto enter = [&] {
            emit w.cmdTool4->Click();
            if (byFreeResize)
                emit w.pnlColmgr->cmdFreeResize->Click();
            ASSERT_EQ(w.picCanvas->MouseMode(), mouseMode::kResizeHandles);
        };
        enter();
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore) << "no step that changes nothing";
        EXPECT_EQ(w.picCanvas->history().redoCount(), 1) << "Redo kept";
        // Clicking the arrow tool leaves the resize tool.
        emit w.cmdTool1->Click();
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore);
        EXPECT_EQ(w.picCanvas->history().redoCount(), 1);

        enter();
        w.picCanvas->SetSelection(0, 0, 150, 60); // where the handles were dragged to
        // The mouse-up ends the drag. The new size of 150 by 60 comes from the selection set
        // above.
        w.mouse().picCanvas_MouseUp(mouseArguments::kLeftButton, 0, 0, 0);
        EXPECT_EQ(photoSize(w), QSize(150, 60));
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore + 1);
        w.clipboardAndHistory().PerformUndo();
        EXPECT_EQ(photoSize(w), QSize(200, 100)) << "one Undo takes the whole drag back";
        // Leaves the tool, so the next pass starts from the arrow tool.
        emit w.cmdTool1->Click();
    }
}

TEST_F(ResizeToolTest, AnyOtherSettingLatchesTheButtonAndShowsNothing)
{
    MainWindow& w = withPhoto("2");
    w.picCanvas->SetSelection(5, 5, 20, 20);
    // With setting "2", the button latches and free-resize mode starts, but neither handles nor
    // the panel appear.
    emit w.cmdTool4->Click();
    EXPECT_TRUE(w.cmdTool4->Value());
    EXPECT_TRUE(toolFlags().gFreeResizeMode);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    int l = 0, t = 0, width = 0, h = 0;
    w.picCanvas->GetSelection(l, t, width, h);
    EXPECT_EQ(QRect(l, t, width, h), QRect(0, 0, 0, 0)) << "the selection dropped";
    EXPECT_FALSE(w.tmrAniAdjust->isActive());
}

TEST_F(ResizeToolTest, WithoutAPhotoTheToolDoesNothing)
{
    MainWindow& w = loadMainWindow();
    w.holders.txtResizeMode = QStringLiteral("1");
    // With no photo, the click neither starts free-resize mode nor the timer.
    emit w.cmdTool4->Click();
    EXPECT_FALSE(toolFlags().gFreeResizeMode);
    EXPECT_FALSE(w.tmrAniAdjust->isActive());
}

TEST_F(ResizeToolTest, ApplyResamplesUpTo5000AsOneUndoStepEach)
{
    MainWindow& w = withPhoto("1");
    emit w.cmdTool4->Click();
    ownPhotoFlags().gPhotoModified = false;
    const int undoBefore = w.picCanvas->history().undoCount();

    setSize(w, QStringLiteral("5000"), QStringLiteral("5000"));
    emit w.pnlColmgr->cmdApplyResize->Click();
    // 5000 by 5000 is allowed: the limit is inclusive.
    EXPECT_EQ(photoSize(w), QSize(5000, 5000));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    // The photo without frame is resampled along with the canvas.
    EXPECT_EQ(w.picThumb->ImageWidth(), 5000);
    EXPECT_TRUE(w.SBar->Caption().contains(QStringLiteral("5000 x 5000"))) << w.SBar->Caption().toStdString();
    EXPECT_FALSE(BusyGuard::isBusy());

    // One side 0 follows the photo's proportions.
    setSize(w, QStringLiteral("0"), QStringLiteral("300"));
    emit w.pnlColmgr->cmdApplyResize->Click();
    EXPECT_EQ(photoSize(w), QSize(300, 300));
    EXPECT_TRUE(w.pnlProgress->isHidden()) << "the large photo's progress ends with the small one";
    // Each Apply is one undo step, and Undo takes them back in reverse order.
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore + 2);
    EXPECT_TRUE(messages().isEmpty());

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(photoSize(w), QSize(5000, 5000));
    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(photoSize(w), QSize(200, 100));
}

TEST_F(ResizeToolTest, AboveTheLimitANoticeAndTheWidthGetsTheFocus)
{
    MainWindow& w = withPanelShown();
    // The focus starts in the height field, so its move to the width field can be seen.
    w.pnlColmgr->txtHeight->setFocus();
    const int undoBefore = w.picCanvas->history().undoCount();
    // Either side over 5000 gives the notice. The second pair shows that an empty height does not
    // prevent the notice when the width is too large.
    for (const auto& [width, height] : {std::pair{"100", "5001"}, std::pair{"5001", ""}}) {
        setSize(w, QString::fromLatin1(width), QString::fromLatin1(height));
        emit w.pnlColmgr->cmdApplyResize->Click();
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().last().text, QStringLiteral("Invalid Size! Maximum size allowed is 5000 x 5000"));
        EXPECT_EQ(messages().last().title, QStringLiteral("Notice"));
        EXPECT_EQ(messages().last().icon, MessageBox::Icon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), w.pnlColmgr->txtWidth);
        EXPECT_EQ(w.pnlColmgr->txtWidth->selectedText(), QString::fromLatin1(width)) << "ready to type over";
        EXPECT_EQ(w.pnlColmgr->txtHeight->text(), QString::fromLatin1(height)) << "the fields stay";
    }
    // Each refused Apply gives exactly one notice; the photo and the history are unchanged.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(photoSize(w), QSize(200, 100));
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore);
}

TEST_F(ResizeToolTest, ASideFollowingALongThinPhotoPastWhatCanBeEditedIsRefusedBeforeTheUndoPoint)
{
    // Both typed values are within the limit, but the side that follows the proportions is not.
    // For example, 4000 * 5000 / 1 = 20,000,000 wide. This must be refused with the same notice
    // before any undo point is made.
    const struct {
        int photoWidth, photoHeight;
        const char *width, *height;
    } cases[] = {
        {4000, 1, "0", "5000"}, // 20 000 000 x 5000
        {1, 4000, "5000", "0"},
    };
    for (const auto& row : cases) {
        MainWindow& w = withPhoto("1", row.photoWidth, row.photoHeight);
        emit w.cmdTool4->Click();
        ownPhotoFlags().gPhotoModified = false;
        const int undoBefore = w.picCanvas->history().undoCount();
        const qsizetype messagesBefore = messages().size();
        setSize(w, QString::fromLatin1(row.width), QString::fromLatin1(row.height));
        emit w.pnlColmgr->cmdApplyResize->Click();
        ASSERT_EQ(messages().size(), messagesBefore + 1) << row.photoWidth;
        EXPECT_EQ(messages().last().text, QStringLiteral("Invalid Size! Maximum size allowed is 5000 x 5000"));
        EXPECT_EQ(messages().last().title, QStringLiteral("Notice"));
        EXPECT_EQ(photoSize(w), QSize(row.photoWidth, row.photoHeight));
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore) << "no undo point for nothing";
        EXPECT_FALSE(photoFlags().gPhotoModified);
        // Each row loads its own window with a different photo, so the previous one is unloaded
        // first.
        MainWindow::unload();
    }
}

TEST_F(ResizeToolTest, TheShippedLanguageFileHoldsTheNoticesBuiltInText)
{
    // The shipped language file must give the same text for the notice as the built-in one.
    ASSERT_TRUE(installShippedLanguageFile());
    MainWindow& w = withPhoto("1");
    emit w.cmdTool4->Click();
    setSize(w, QStringLiteral("6000"), QStringLiteral("10"));
    emit w.pnlColmgr->cmdApplyResize->Click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().last().text, QStringLiteral("Invalid Size! Maximum size allowed is 5000 x 5000"));
}

TEST_F(ResizeToolTest, AnEmptyFieldGivesBothZeroAndZeroByZeroChangesNothing)
{
    MainWindow& w = withPhoto("1");
    emit w.cmdTool4->Click();
    ownPhotoFlags().gPhotoModified = false;
    const int undoBefore = w.picCanvas->history().undoCount();
    for (const auto& [width, height] :
         {std::pair{"", "300"}, std::pair{"300", ""}, std::pair{"-5", "300"}, std::pair{"3x", "300"}}) {
        setSize(w, QString::fromLatin1(width), QString::fromLatin1(height));
        emit w.pnlColmgr->cmdApplyResize->Click();
        EXPECT_EQ(w.pnlColmgr->txtWidth->text(), QStringLiteral("0")) << width << " x " << height;
        EXPECT_EQ(w.pnlColmgr->txtHeight->text(), QStringLiteral("0"));
    }
    // The second Apply: 0 x 0 is no size.
    emit w.pnlColmgr->cmdApplyResize->Click();
    EXPECT_EQ(photoSize(w), QSize(200, 100));
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ResizeToolTest, ThePresetsLockTheFieldsAndCustomUnlocksThem)
{
    MainWindow& w = withPanelShown();
    ColourManagerPanel& panel = *w.pnlColmgr;
    const struct {
        QRadioButton* option;
        const char *width, *height;
    } presets[] = {{panel.optSize1, "640", "480"},
                   {panel.optSize3, "1024", "768"},
                   {panel.optSize0, "340", "200"},
                   {panel.optSize2, "800", "600"}};
    for (const auto& preset : presets) {
        preset.option->setChecked(true);
        EXPECT_EQ(panel.txtWidth->text(), QString::fromLatin1(preset.width));
        EXPECT_EQ(panel.txtHeight->text(), QString::fromLatin1(preset.height));
        EXPECT_TRUE(panel.txtWidth->isReadOnly() && panel.txtHeight->isReadOnly());
    }
    panel.txtWidth->setFocus();
    // Typing into the locked field changes nothing.
    QTest::keyClicks(panel.txtWidth, QStringLiteral("12"));
    EXPECT_EQ(panel.txtWidth->text(), QStringLiteral("800")) << "locked";

    // optSize4 unlocks both fields and keeps the last values. It also moves the focus to the width
    // field, whose selection arrives later through the event loop, which is why eventually polls
    // for it.
    panel.optSize4->setChecked(true);
    EXPECT_FALSE(panel.txtWidth->isReadOnly() || panel.txtHeight->isReadOnly());
    EXPECT_EQ(panel.txtWidth->text(), QStringLiteral("800"));
    EXPECT_EQ(panel.txtHeight->text(), QStringLiteral("600"));
    EXPECT_EQ(QApplication::focusWidget(), panel.txtWidth);
    EXPECT_TRUE(eventually([&] { return panel.txtWidth->selectedText() == QStringLiteral("800"); }));

    // Apply with a preset resamples to it.
    panel.optSize1->setChecked(true);
    // Applying with a preset checked resamples to that preset's size.
    emit panel.cmdApplyResize->Click();
    EXPECT_EQ(photoSize(w), QSize(640, 480));
}

TEST_F(ResizeToolTest, TheFieldsTakeDigitsAndBackspaceOnlyAndAtMostFour)
{
    MainWindow& w = withPanelShown();
    ColourManagerPanel& panel = *w.pnlColmgr;
    panel.optSize4->setChecked(true);
    QLineEdit& width = *panel.txtWidth;
    // In a fresh window the width field shows 340, and choosing custom selects it.
    EXPECT_TRUE(eventually([&] { return width.selectedText() == QStringLiteral("340"); }));

    // Only the digits of "1a2- 3" get through. Because they replace the selected text, the field
    // reads 123, and Return leaves it as it is.
    QTest::keyClicks(&width, QStringLiteral("1a2- 3"));
    QTest::keyClick(&width, Qt::Key_Return);
    EXPECT_EQ(width.text(), QStringLiteral("123")) << "typing replaced the selected text";
    // Of "45", only the 4 is taken, since the field holds at most four characters.
    QTest::keyClicks(&width, QStringLiteral("45"));
    EXPECT_EQ(width.text(), QStringLiteral("1234")) << "a fifth digit is refused";
    QTest::keyClick(&width, Qt::Key_Backspace);
    EXPECT_EQ(width.text(), QStringLiteral("123"));

    // Neither Ctrl+V nor Shift+Insert pastes the clipboard's 9.
    QApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(&width, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&width, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(width.text(), QStringLiteral("123")) << "no paste";
    // Delete edits as usual, also with the text (DEL) that X11 gives the key.
    width.setCursorPosition(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QApplication::sendEvent(&width, &del);
    EXPECT_EQ(width.text(), QStringLiteral("23"));

    // The height field alike; its focus selects its text too.
    panel.txtHeight->setFocus();
    // Focusing the height field selects its 200.
    EXPECT_TRUE(eventually([&] { return panel.txtHeight->selectedText() == QStringLiteral("200"); }));
    QTest::keyClicks(panel.txtHeight, QStringLiteral("x7"));
    EXPECT_EQ(panel.txtHeight->text(), QStringLiteral("7"));

    int key = '5';
    // The key is passed by reference: an accepted key comes back unchanged, and a refused one
    // comes back as 0.
    ResizeTool::txtWidth_KeyPress(key);
    EXPECT_EQ(key, '5');
    // A minus sign, a letter, a space and the numbers 13 and 22 are each refused by the height
    // field's filter.
    for (const int refused : {int{'-'}, int{'a'}, int{' '}, 13, 22}) {
        key = refused;
        ResizeTool::txtHeight_KeyPress(key);
        EXPECT_EQ(key, 0) << refused;
    }
}

TEST_F(ResizeToolTest, FreeResizeSwitchesFromThePanelToTheHandles)
{
    MainWindow& w = withPhoto("1");
    emit w.cmdTool4->Click();
    // The panel is shown so its hiding by Free Resize can be seen.
    w.pnlColmgr->setVisible(true);
    const int undoBefore = w.picCanvas->history().undoCount();

    // Free Resize hides the panel and puts handles on the whole 200 by 100 photo.
    emit w.pnlColmgr->cmdFreeResize->Click();

    EXPECT_TRUE(w.pnlColmgr->isHidden());
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kResizeHandles);
    EXPECT_EQ(w.mResizeRect, (std::array<qint32, 4>{0, 0, 200, 100}));
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore) << "the drag stores its own step";
    // cmdCropCut is disabled once the handles are up.
    EXPECT_FALSE(w.cmdCropCut->isEnabled());
    // Free Resize leaves the stored setting at "1".
    EXPECT_EQ(w.holders.txtResizeMode, QStringLiteral("1"));
    EXPECT_TRUE(toolFlags().gFreeResizeMode);
}

TEST_F(ResizeToolTest, TheCloseButtonEnablesTheToolsAndParksThePanelEvenWhenNeverOpened)
{
    MainWindow& w = withPhoto("1");
    // The flags are set, every tool button is disabled and the canvas is in handles mode. The
    // panel was never opened before its close button is clicked.
    ownToolFlags().gSelectActive = ownToolFlags().gFreeResizeMode = true;
    w.photo().setRDMode(true);
    for (asxToolButton* button : w.toolButtons)
        button->setEnabled(false);
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);

    emit w.pnlColmgr->cmdExitColMgr->Click();

    EXPECT_FALSE(toolFlags().gSelectActive || toolFlags().gFreeResizeMode || w.photo().RDMode());
    // Lit by the command table, which never holds the arrow tool.
    for (asxToolButton* button : w.toolButtons)
        EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(w.pnlColmgr->isHidden());
    // The parked panel's Top equals the window's height in pixels converted to twips.
    EXPECT_FLOAT_EQ(w.pnlColmgr->Top(), twips::fromPixelsY(w.height()));
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kResizeHandles) << "the canvas stays as it is";
}

} // namespace
