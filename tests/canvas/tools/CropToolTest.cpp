// The crop and cut-out tools in a loaded main window: the panel, the first rectangle, the
// crop, the two cut-outs with their keys, undo and the modified flag.
#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/ClipboardAndHistory.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/CropTool.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/CropTip.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/MainForm.h"
#include "shell/Settings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/panels/ProgressPanel.h"

#include "CanvasClicks.h"
#include "support/WindowsTest.h"

#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kDelete = 46;
constexpr int kCtrl = 2;

class CropToolTest : public WindowsTest {
protected:
    MainWindow& withPhoto(int width, int height)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        photo = w.picCanvas->Picture();
        return w;
    }

    static QList<int> selectionOf(MainWindow& w)
    {
        int l = 0, t = 0, width = 0, h = 0;
        w.picCanvas->GetSelection(l, t, width, h);
        return {l, t, width, h};
    }

    // A lasso drawn with the cut-out tool and closed, as the canvas reports it.
    static void drawLasso(MainWindow& w, const QPolygon& outline)
    {
        w.crop().cmdCropCut_Click();
        w.picCanvas->SetFreehandSelection(outline);
        w.mouse().picCanvas_SelectionDone();
    }

    static QPolygon square(int left, int top, int right, int bottom)
    {
        return QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)});
    }

    static QRgb back(MainWindow& w) { return colourToQRgb(w.picCanvas->BackColor()); }
    static QRgb at(MainWindow& w, int x, int y) { return w.picCanvas->Picture().pixel(x, y); }

    QImage photo;
};

TEST_F(CropToolTest, CropToolStartsWithASquareAtThePhotosCentre)
{
    const struct {
        int width, height, left, top;
    } cases[] = {
        {640, 480, 320, 240},
        {101, 75, 50, 38}, // halves go to the even neighbour
        {103, 77, 52, 38},
    };
    for (const auto& row : cases) {
        MainWindow& w = withPhoto(row.width, row.height);
        w.crop().cmdTool3_Click();
        EXPECT_EQ(selectionOf(w), (QList<int>{row.left, row.top, 100, 100})) << row.width;
        EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kRectangle);
        EXPECT_EQ(w.picCanvas->SelectionShape(), ImageDocument::ShapeRectangle);
        EXPECT_TRUE(toolFlags().gCropMode);
        EXPECT_EQ(w.pnlCrop->LN2->Caption(), QStringLiteral("Crop - Make a selection and then:"));
        EXPECT_FALSE(w.pnlCrop->cmdCropNow->isHidden());
        EXPECT_TRUE(w.pnlCrop->cmdCropCutNow->isHidden() && w.pnlCrop->cmdDelInverse->isHidden());
        EXPECT_TRUE(w.cmdTool3->Value() && w.cmdTool3->isEnabled() && w.cmdTool1->isEnabled());
        EXPECT_FALSE(w.cmdTool2->isEnabled() || w.cmdTool4->isEnabled() || w.cmdCropCut->isEnabled());
        EXPECT_TRUE(w.tmrAnimateCrop->isActive());
        MainWindow::unload();
    }
}

TEST_F(CropToolTest, CropPhotoCutsToTheSelectionAsItIsNow)
{
    MainWindow& w = withPhoto(200, 150);
    w.crop().cmdTool3_Click();
    // A rectangle kept from an earlier drag must not be used.
    w.mCropRect = {0, 0, 5, 5};
    ownPhotoFlags().gPhotoModified = false;
    w.picCanvas->SetSelection(70, 60, -50, 40); // dragged to the left
    w.mouse().picCanvas_SelectionDone();
    emit w.pnlCrop->cmdCropNow->Click();

    EXPECT_EQ(w.picCanvas->Picture(), photo.copy(20, 60, 50, 40));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(toolFlags().gCropMode || toolFlags().gCropReady);
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
    EXPECT_TRUE(w.cmdTool2->isEnabled() && w.cmdTool11->isEnabled() && w.cmdCropCut->isEnabled());
    EXPECT_GE(w.pnlCrop->Top(), twips::fromPixelsY(w.height())) << "parked";

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->Picture(), photo);

    // The first square drawn over by a drag is kept to the photo.
    w.crop().cmdTool3_Click();
    w.mouse().picCanvas_SelectionDone();
    emit w.pnlCrop->cmdCropNow->Click();
    EXPECT_EQ(w.picCanvas->Picture(), photo.copy(100, 75, 100, 75)) << "the square kept to the photo";
}

// The square the tool opens with is drawn as a selection, so it is one: "Crop Photo"
// right away crops to it (kept to the photo), also after a selection made with another
// tool, and a rectangle drawn since takes its place.
TEST_F(CropToolTest, CropPhotoCropsTheSquareTheToolOpensWith)
{
    const struct {
        const char* road;
        bool selectionToolFirst;
    } cases[] = {
        {"right after the tool opens", false},
        {"after a selection made with the selection tool", true},
    };
    for (const auto& row : cases) {
        MainWindow& w = withPhoto(200, 150);
        if (row.selectionToolFirst) {
            w.picCanvas->SetSelection(10, 10, 30, 30);
            w.mouse().picCanvas_SelectionDone();
        }
        w.crop().cmdTool3_Click();
        const int undoPoints = w.picCanvas->history().undoCount();
        emit w.pnlCrop->cmdCropNow->Click();
        EXPECT_EQ(w.picCanvas->Picture(), photo.copy(100, 75, 100, 75)) << row.road;
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints + 1) << row.road;
        EXPECT_TRUE(w.picTip->isHidden()) << row.road;

        w.clipboardAndHistory().PerformUndo();
        w.crop().cmdTool3_Click();
        w.picCanvas->SetSelection(20, 30, 40, 50);
        w.mouse().picCanvas_SelectionDone();
        emit w.pnlCrop->cmdCropNow->Click();
        EXPECT_EQ(w.picCanvas->Picture(), photo.copy(20, 30, 40, 50)) << row.road << ": a drawn one takes its place";
        MainWindow::unload();
    }
}

// A rectangle 0 wide or high asks for a selection in the effects' words; the hint goes
// when the panel goes, by whichever road, not when the pointer next moves. A change of the
// window's size leaves the panel in view, its tool still on, and the hint with it.
TEST_F(CropToolTest, ASelectionHintFromCropPhotoGoesWithThePanel)
{
    MainWindow& w = withPhoto(200, 150);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char* road;
        std::function<void()> act;
        bool panelGoes;
    } roads[] = {
        {"a change of the window's size", [&w] { w.resize(w.width() - 40, w.height() - 30); }, false},
        {"the panel's close button", [&w] { emit w.pnlCrop->cmdpnlCropExit->Click(); }, true},
        {"the arrow tool", [&w] { emit w.cmdTool1->Click(); }, true},
        {"a crop",
         [&w] {
             w.picCanvas->SetSelection(20, 30, 40, 50);
             w.mouse().picCanvas_SelectionDone();
             emit w.pnlCrop->cmdCropNow->Click();
         },
         true},
    };
    for (const auto& [road, act, panelGoes] : roads) {
        w.crop().cmdTool3_Click();
        // The panel rises, and its button is clicked.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.pnlCrop->isVisible() && !w.tmrAnimateCrop->isActive(); })) << road;
        w.picCanvas->SetSelection(20, 30, 0, 0); // a click that drew nothing
        w.mouse().picCanvas_SelectionDone();
        emit w.pnlCrop->cmdCropNow->Click();
        ASSERT_FALSE(w.picTip->isHidden()) << road;
        EXPECT_EQ(w.picTip->lblBubble->text(), QStringLiteral("Please Make a Selection First"));
        EXPECT_TRUE(toolFlags().gCropMode) << road << ": the tool stays open";

        const QSize before = w.size();
        act();
        if (panelGoes) {
            EXPECT_TRUE(QTest::qWaitFor([&w] { return w.picTip->isHidden(); })) << road << ": the hint goes with the panel";
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&w, before] {
                return w.size() != before && w.pnlCrop->Top() == w.toolPanels().restingTop(*w.pnlCrop);
            })) << road;
            EXPECT_FALSE(w.picTip->isHidden()) << road << ": the panel stays in view, and the hint with it";
            emit w.pnlCrop->cmdpnlCropExit->Click();
        }
    }
}

TEST_F(CropToolTest, CropPhotoDoesNothingForASelectionWithoutWidthOrHeight)
{
    MainWindow& w = withPhoto(200, 150);
    w.crop().cmdTool3_Click();
    ownToolFlags().gCropReady = true;
    const int undoPoints = w.picCanvas->history().undoCount();
    for (const QList<int>& box : {QList<int>{10, 10, 0, 50}, QList<int>{10, 10, 50, 0}, QList<int>{0, 0, 0, 0}}) {
        w.picCanvas->SetSelection(box[0], box[1], box[2], box[3]);
        w.crop().CropPhoto();
        EXPECT_EQ(w.picCanvas->Picture(), photo);
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints);
        EXPECT_TRUE(toolFlags().gCropMode) << "the tool stays open";
    }
}

TEST_F(CropToolTest, CutOutToolArmsTheLassoAndItsButtonsWaitForAnOutline)
{
    MainWindow& w = withPhoto(80, 60);
    ownToolFlags().gCropMode = true; // the crop tool holds the cut-out's button: left from an earlier crop
    w.crop().cmdCropCut_Click();
    EXPECT_TRUE(toolFlags().gSelectActive);
    EXPECT_EQ(toolFlags().gSelectShape, 3);
    EXPECT_EQ(toolFlags().gToolMode, 2);
    EXPECT_FALSE(toolFlags().gCropMode);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kFreehand);
    EXPECT_EQ(selectionOf(w), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(w.pnlCrop->LN2->Caption(), QStringLiteral("Cut out - Make a selection and then:"));
    EXPECT_TRUE(w.pnlCrop->cmdCropNow->isHidden());
    EXPECT_FALSE(w.pnlCrop->cmdCropCutNow->isHidden() || w.pnlCrop->cmdDelInverse->isHidden());
    EXPECT_FALSE(w.pnlCrop->cmdCropCutNow->isEnabled() || w.pnlCrop->cmdDelInverse->isEnabled());
    EXPECT_TRUE(w.cmdCropCut->Value() && w.cmdCropCut->isEnabled());
    EXPECT_FALSE(w.cmdTool3->isEnabled() || w.cmdTool3->Value());

    w.picCanvas->SetFreehandSelection(square(10, 10, 30, 30));
    w.mouse().picCanvas_SelectionDone();
    EXPECT_TRUE(w.pnlCrop->cmdCropCutNow->isEnabled() && w.pnlCrop->cmdDelInverse->isEnabled());
}

TEST_F(CropToolTest, DeleteBackgroundKeepsTheLassosBoxAndClosesThePanel)
{
    MainWindow& w = withPhoto(40, 30);
    const QPolygon diamond({QPoint(5, 10), QPoint(10, 5), QPoint(15, 10), QPoint(10, 15)});
    drawLasso(w, diamond);
    ownPhotoFlags().gPhotoModified = false;
    emit w.pnlCrop->cmdCropCutNow->Click();

    ASSERT_EQ(w.picCanvas->Picture().size(), QSize(10, 10));
    EXPECT_EQ(at(w, 0, 0), back(w)) << "round the lasso";
    EXPECT_EQ(at(w, 5, 5), photo.pixel(10, 10)) << "inside it";
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_FALSE(w.picCanvas->HasFreehandSelection());
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
    EXPECT_TRUE(w.pnlProgress->isHidden());
    // The panel's exit ran: the arrow tool is back.
    EXPECT_FALSE(toolFlags().gSelectActive || toolFlags().gCropMode);
    EXPECT_TRUE(w.pnlCrop->cmdCropCutNow->isHidden() && w.pnlCrop->cmdDelInverse->isHidden());
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_EQ(w.picCanvas->Transparent(), 0);
    EXPECT_GE(w.pnlCrop->Top(), twips::fromPixelsY(w.height()));

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->Picture(), photo);
}

TEST_F(CropToolTest, CutOutsTouchingTheRightAndBottomEdgesPaintTheWholeLasso)
{
    MainWindow& w = withPhoto(40, 30);
    // Delete Selection: every pixel of the corner square, the last column and row too.
    drawLasso(w, square(25, 20, 45, 35)); // drawn past the edges, kept to the photo
    emit w.pnlCrop->cmdDelInverse->Click();
    const QImage inside = w.picCanvas->Picture();
    ASSERT_EQ(inside.size(), photo.size());
    for (const QPoint p : {QPoint(25, 20), QPoint(39, 29), QPoint(39, 20), QPoint(25, 29)})
        EXPECT_EQ(inside.pixel(p), back(w)) << p.x() << "," << p.y();
    EXPECT_EQ(inside.pixel(24, 29), photo.pixel(24, 29));
    EXPECT_EQ(inside.pixel(39, 19), photo.pixel(39, 19));
    EXPECT_TRUE(w.pnlProgress->isHidden());

    // Delete Background: the box from (10, 10) to the corner, outside painted.
    w.picCanvas->setPicture(photo);
    drawLasso(w, QPolygon({QPoint(39, 10), QPoint(39, 29), QPoint(10, 29)}));
    emit w.pnlCrop->cmdCropCutNow->Click();
    const QImage kept = w.picCanvas->Picture();
    ASSERT_EQ(kept.size(), QSize(29, 19));
    EXPECT_EQ(kept.pixel(0, 0), back(w));
    EXPECT_EQ(kept.pixel(28, 18), photo.pixel(38, 28));
}

TEST_F(CropToolTest, DeleteKeysNeedAClosedLassoOutline)
{
    MainWindow& w = withPhoto(60, 40);
    MainCommands& keys = w.commands();
    const int undoPoints = w.picCanvas->history().undoCount();
    // A rectangle: Delete and Ctrl+Delete leave the photo alone, even with the flag set.
    ownToolFlags().gCutOutReady = true;
    w.picCanvas->SetSelection(5, 5, 20, 20);
    w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
    keys.Form_KeyUp(kDelete, 0);
    keys.Form_KeyUp(kDelete, kCtrl);
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints);

    // A lasso: Delete paints inside it; after that the outline is gone and Delete again
    // does nothing.
    drawLasso(w, square(10, 10, 20, 20));
    ownPhotoFlags().gPhotoModified = false;
    keys.Form_KeyUp(kDelete, 0);
    const QImage once = w.picCanvas->Picture();
    EXPECT_EQ(once.pixel(15, 15), back(w));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints + 1);
    keys.Form_KeyUp(kDelete, 0);
    keys.Form_KeyUp(kDelete, kCtrl);
    EXPECT_EQ(w.picCanvas->Picture(), once);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints + 1);
    EXPECT_FALSE(w.pnlCrop->cmdCropCutNow->isHidden()) << "the key leaves the panel open";

    w.clipboardAndHistory().PerformUndo();
    EXPECT_EQ(w.picCanvas->Picture(), photo);
}

// A straight drag goes round nothing: neither delete button changes a pixel (no thin line
// of the back colour across the photo), the panel stays for a real outline, and nothing is
// left on the screen of work that did not start.
TEST_F(CropToolTest, AStraightDragDeletesNothing)
{
    MainWindow& w = withPhoto(60, 40);
    const int undoPoints = w.picCanvas->history().undoCount();
    const QPolygon straight[] = {
        QPolygon({QPoint(5, 12), QPoint(50, 12)}),                                // across
        QPolygon({QPoint(30, 2), QPoint(30, 20), QPoint(30, 35)}),                // down
        QPolygon({QPoint(5, 5), QPoint(15, 10), QPoint(25, 15), QPoint(45, 25)}), // aslant, point by point
    };
    for (const QPolygon& line : straight) {
        SCOPED_TRACE(testing::Message() << line.first().x() << "," << line.first().y() << " to " << line.last().x() << ","
                                        << line.last().y());
        for (asxToolButton* button : {w.pnlCrop->cmdDelInverse, w.pnlCrop->cmdCropCutNow}) {
            drawLasso(w, line);
            ASSERT_TRUE(button->isEnabled());
            emit button->Click();
            EXPECT_EQ(w.picCanvas->Picture(), photo);
            EXPECT_FALSE(w.pnlCrop->cmdDelInverse->isHidden()) << "the panel waits for an outline round something";
        }
        w.commands().Form_KeyUp(kDelete, 0);
        w.commands().Form_KeyUp(kDelete, kCtrl);
        EXPECT_EQ(w.picCanvas->Picture(), photo);
    }
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoPoints);
    EXPECT_TRUE(w.pnlProgress->isHidden());
    EXPECT_TRUE(messages().isEmpty());

    // A sliver off the line goes round something, and that is deleted.
    drawLasso(w, QPolygon({QPoint(5, 12), QPoint(50, 12), QPoint(50, 13)}));
    EXPECT_TRUE(w.crop().InverseDelete());
    EXPECT_EQ(at(w, 50, 13), back(w));
}

TEST_F(CropToolTest, CutOutWaitsForOtherWorkUnderWay)
{
    MainWindow& w = withPhoto(60, 40);
    drawLasso(w, square(10, 10, 20, 20));
    {
        BusyGuard other;
        EXPECT_FALSE(w.crop().InverseDelete());
        EXPECT_FALSE(w.crop().DeleteSelection());
    }
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_TRUE(w.crop().InverseDelete());
}

TEST_F(CropToolTest, ToolsKeepTheCropTipHiddenAndWriteItsSettingBack)
{
    MainWindow& w = withPhoto(60, 40);
    for (const QString& value : {QStringLiteral("1"), QStringLiteral("0")}) {
        w.holders.txtCropTip = value;
        w.tools().cmdTool1_Click(); // the cut-out holds the crop tool, and the other way round
        w.picTip2->setVisible(true);
        w.crop().cmdTool3_Click();
        EXPECT_EQ(readSetting(Setting::TipsCrop, QStringLiteral("none")), value);
        EXPECT_TRUE(w.picTip2->isHidden());
        writeSetting(Setting::TipsCrop, QStringLiteral("other"));
        w.tools().cmdTool1_Click();
        w.picTip2->setVisible(true);
        w.crop().cmdCropCut_Click();
        EXPECT_EQ(readSetting(Setting::TipsCrop, QStringLiteral("none")), value);
        EXPECT_TRUE(w.picTip2->isHidden());
    }
}

TEST_F(CropToolTest, ArrowToolAndExitButtonCloseThePanelOnce)
{
    MainWindow& w = withPhoto(60, 40);
    w.crop().cmdTool3_Click();
    emit w.cmdTool1->Click();
    EXPECT_FALSE(toolFlags().gCropMode);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_EQ(selectionOf(w), (QList<int>{0, 0, 0, 0}));
    EXPECT_TRUE(w.cmdTool3->isEnabled() && w.cmdCropCut->isEnabled());
    EXPECT_GE(w.pnlCrop->Top(), twips::fromPixelsY(w.height()));

    w.crop().cmdCropCut_Click();
    emit w.pnlCrop->cmdpnlCropExit->Click();
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_TRUE(w.pnlCrop->cmdCropCutNow->isHidden());
    EXPECT_FALSE(w.cmdCropCut->Value());
    EXPECT_EQ(w.picCanvas->Picture(), photo);
}

TEST_F(CropToolTest, WithoutAPhotoTheToolsDoNothing)
{
    MainWindow& w = loadMainWindow();
    w.crop().cmdTool3_Click();
    w.crop().cmdCropCut_Click();
    EXPECT_FALSE(toolFlags().gCropMode || toolFlags().gSelectActive);
    EXPECT_FALSE(w.tmrAnimateCrop->isActive());
    w.crop().CropPhoto();
    EXPECT_FALSE(w.crop().DeleteSelection());
    EXPECT_FALSE(w.crop().InverseDelete());
}

} // namespace
