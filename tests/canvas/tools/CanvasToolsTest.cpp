// The arrow and selection tools, the shapes bar, and the canvas's mouse and progress
// handlers in a loaded main window.
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/panels/ColourFocusPanel.h"
#include "canvas/tools/panels/CropPanel.h"
#include "canvas/tools/panels/RedEyePanel.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/panels/ColourManagerPanel.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"

#include "support/WindowsTest.h"

#include <QTest>

#include <optional>

namespace {

// twipsOver multiplies view pixels by this to give the mouse handlers twips, and viewPoint divides
// by it to go back to view pixels.
constexpr float kTwips = 15; // per pixel in the tests

// Each test here loads the main window through WindowsTest and drives the canvas handlers with
// picture coordinates, which the helpers below turn into the twips those handlers take.
class CanvasToolsTest : public WindowsTest {
protected:
    // The default 200 x 150 photo is the size the undo check in the free-resize test expects to
    // get back.
    MainWindow& withPhoto(int width = 200, int height = 150)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        // The window is not shown: the canvas gets a size of its own.
        canvas(w).resize(800, 600);
        return w;
    }

    static ImageView& canvas(MainWindow& w) { return *w.picCanvas->view(); }

    // A view pixel over the given picture pixel (the photos here are enlarged to fit, so
    // every picture pixel has one), in twips as the mouse events give it.
    static QPointF twipsOver(MainWindow& w, QPoint image)
    {
        ImageView& view = canvas(w);
        // One loop serves both axes, bounded by the view's width; on the 800 x 600 canvas that
        // also covers the height. The scan starts 50 pixels before the view and runs 50 past it,
        // so points just beside the picture, such as x = -5, can still be found. It keeps the
        // first view pixel that maps to each coordinate and stops once both are found.
        std::optional<int> x, y;
        for (int v = -50; v < view.width() + 50 && !(x && y); ++v) {
            if (!x && view.ViewToImageX(v) == image.x())
                x = v;
            if (!y && view.ViewToImageY(v) == image.y())
                y = v;
        }
        // A point that maps to no view pixel fails the test without stopping it and returns (0,
        // 0); the message gives the view size and the shown picture width to explain the miss.
        EXPECT_TRUE(x && y) << image.x() << "," << image.y() << " view " << view.width() << "x" << view.height() << " shown "
                            << view.pictureRect().width();
        return QPointF(x.value_or(0) * kTwips, y.value_or(0) * kTwips);
    }

    // down, move and up pass the button (1 left, 2 right, 0 none) with no shift state to the
    // canvas mouse handlers, in twips over the picture pixel.
    static void down(MainWindow& w, int button, QPoint image)
    {
        const QPointF at = twipsOver(w, image);
        w.mouse().picCanvas_MouseDown(button, 0, at.x(), at.y());
    }
    static void move(MainWindow& w, int button, QPoint image)
    {
        const QPointF at = twipsOver(w, image);
        w.mouse().picCanvas_MouseMove(button, 0, at.x(), at.y());
    }
    static void up(MainWindow& w, int button, QPoint image)
    {
        const QPointF at = twipsOver(w, image);
        w.mouse().picCanvas_MouseUp(button, 0, at.x(), at.y());
    }

    // The canvas pointer: -1 the default arrow, else the index of its picture.
    static int pointer(MainWindow& w)
    {
        // The pointer's picture is found by matching the icon's cache key against the six
        // picTarget icons. canvasMouseRules constants such as kCrop are those indices, and -2
        // means a custom icon that is none of them.
        if (w.picCanvas->MousePointer() == ImageView::kDefaultPointer)
            return -1;
        const qint64 icon = canvas(w).MouseIcon().cacheKey();
        for (int i = 0; i < 6; ++i)
            if (!w.picTarget[i].isNull() && w.picTarget[i].cacheKey() == icon)
                return i;
        return -2;
    }

    // Turns GetSelection's left, top, width and height into one list so that a whole selection can
    // be compared at once.
    static QList<int> selectionOf(MainWindow& w)
    {
        int l = 0, t = 0, width = 0, h = 0;
        w.picCanvas->GetSelection(l, t, width, h);
        return {l, t, width, h};
    }
};

// Without a photo neither tool click changes anything: flags set beforehand stay set, the shapes
// bar stays hidden and the selection button stays up.
TEST_F(CanvasToolsTest, WithoutAPhotoTheArrowAndSelectionToolsDoNothing)
{
    MainWindow& w = loadMainWindow();
    ownToolFlags().gSelectActive = true;
    ownToolFlags().gCropMode = true;
    w.tools().cmdTool1_Click();
    w.tools().cmdTool2_Click();
    EXPECT_TRUE(toolFlags().gSelectActive);
    EXPECT_TRUE(toolFlags().gCropMode);
    EXPECT_TRUE(w.FT1->isHidden());
    EXPECT_FALSE(w.cmdTool2->Value());
}

TEST_F(CanvasToolsTest, ArrowToolResetsEveryToolAndClosesThePanelsInOrder)
{
    // Every flag, mode and panel is set away from its rest state first, so that each reset the
    // arrow tool makes shows up in the checks below.
    MainWindow& w = withPhoto();
    ownToolFlags().gSelectShape = 2;
    ownToolFlags().gSelectActive = ownToolFlags().gColourPickMode = ownEffectFlags().gAdvancedSFXApplied
        = ownPanelFlags().gAdjustOpen = true;
    ownToolFlags().gCropMode = ownToolFlags().gFreeResizeMode = ownToolFlags().gFreeRotateMode = ownToolFlags().gCropReady
        = ownToolFlags().gCutOutReady = true;
    w.photo().setRDMode(true);
    w.picCanvas->setMouseMode(mouseMode::kFreehand);
    w.picCanvas->setSelectionShape(2);
    w.picCanvas->SetSelection(1, 2, 3, 4);
    // Only the arrow button is left enabled, so that the test also shows the arrow tool enabling
    // all tool buttons again.
    for (asxToolButton* button : w.toolButtons)
        button->setEnabled(button == w.cmdTool1); // as free rotation leaves them
    w.FT1->setVisible(true);
    w.cmdTool5->setValue(true);
    // The sliders start away from their rest values (50, 30 and 10), so a slider back at rest
    // shows that its panel was closed.
    w.panelSFX->sldSFX7->setValue(80);
    w.pnlBrio->sldCFocus->setValue(70);
    w.pnlRedEye->sldRD->setValue(40);
    w.pnlColmgr->setVisible(true);

    // Emitting the button's signal goes through its connection, as a real click does, rather than
    // calling the handler directly.
    emit w.cmdTool1->Click();

    EXPECT_EQ(w.panelSFX->sldSFX7->Value(), 50) << "the effect-settings panel closed as its close button does";
    EXPECT_EQ(w.pnlBrio->sldCFocus->Value(), 30) << "the colour-focus panel closed";
    EXPECT_EQ(w.pnlRedEye->sldRD->Value(), 10) << "the red-eye panel closed";
    EXPECT_TRUE(w.pnlColmgr->isHidden()) << "the adjust panel closed";
    EXPECT_FALSE(toolFlags().gSelectActive || toolFlags().gColourPickMode || effectFlags().gAdvancedSFXApplied
                 || panelFlags().gAdjustOpen || toolFlags().gCropMode || toolFlags().gFreeResizeMode
                 || toolFlags().gFreeRotateMode || w.photo().RDMode());
    // Of the flags set above, crop-ready and cut-out-ready are the ones the arrow tool leaves as
    // they are.
    EXPECT_TRUE(toolFlags().gCropReady && toolFlags().gCutOutReady) << "left as they are";
    EXPECT_EQ(toolFlags().gSelectShape, 0) << "the dropped selection takes the shape bar's choice with it";
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_EQ(w.picCanvas->SelectionShape(), 0);
    EXPECT_EQ(selectionOf(w), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(pointer(w), -1);
    for (asxToolButton* button : w.toolButtons) {
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->Value());
    }
    EXPECT_TRUE(w.FT1->isHidden());
}

// The selection button shows the shapes bar and hides FT2, releases cmdTool5, and clears the
// canvas selection and its shape.
TEST_F(CanvasToolsTest, SelectionToolTogglesTheShapesBarAndClearsTheCanvas)
{
    MainWindow& w = withPhoto();
    w.picCanvas->setSelectionShape(1);
    w.picCanvas->SetSelection(5, 5, 20, 20);
    w.cmdTool5->setValue(true);
    w.FT2->setVisible(true);

    emit w.cmdTool2->Click();
    EXPECT_FALSE(w.FT1->isHidden());
    EXPECT_TRUE(w.FT2->isHidden());
    EXPECT_TRUE(w.cmdTool2->Value());
    EXPECT_FALSE(w.cmdTool5->Value());
    EXPECT_EQ(selectionOf(w), (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(w.picCanvas->SelectionShape(), 0);

    emit w.cmdTool2->Click();
    EXPECT_TRUE(w.FT1->isHidden()) << "a second click hides the bar again";
}

TEST_F(CanvasToolsTest, ShapesBarArmsEachShape)
{
    // Each case gives a shapes-bar key, whether simple mode is on, what the canvas and the tool
    // flags should become, and the selection button's expected picture: a MainWindow icon member
    // in advanced mode, or an index into picSimpleIcons in simple mode.
    struct Case {
        const char* key;
        bool simple;
        int canvasShape, mouseMode, selectShape, toolMode;
        QIcon MainWindow::*advancedIcon;
        int simpleIcon;
    };
    // The lasso leaves the canvas shape at 0 and uses freehand mouse mode instead, and it is the
    // only key that moves gToolMode from 1 to 2.
    const Case cases[] = {
        {"keySqr", false, 1, mouseMode::kNone, 1, 1, &MainWindow::picSelSqr, -1},
        {"keyCircle", false, 2, mouseMode::kNone, 2, 1, &MainWindow::picSelCircle, -1},
        {"keyLasso", false, 0, mouseMode::kFreehand, 3, 2, &MainWindow::picSelLasso, -1},
        {"keySqr", true, 1, mouseMode::kNone, 1, 1, nullptr, 2},
        {"keyCircle", true, 2, mouseMode::kNone, 2, 1, nullptr, 1},
        {"keyLasso", true, 0, mouseMode::kFreehand, 3, 2, nullptr, 2}, // no lasso picture: the rectangle's
    };
    MainWindow& w = withPhoto();
    for (const Case& c : cases) {
        ownAppState().gSimpleMode = c.simple;
        // The lasso case sets gToolMode to 2, so it is put back to 1 before each case.
        ownToolFlags().gToolMode = 1;
        // Each key click hides the bar again, as checked below, so the selection button opens it
        // anew for every case.
        w.tools().cmdTool2_Click();
        w.tools().FT1_ButtonClick(0, QLatin1String(c.key));
        EXPECT_EQ(w.picCanvas->SelectionShape(), c.canvasShape) << c.key;
        EXPECT_EQ(w.picCanvas->MouseMode(), c.mouseMode) << c.key;
        EXPECT_EQ(toolFlags().gSelectShape, c.selectShape) << c.key;
        EXPECT_TRUE(toolFlags().gSelectActive) << c.key;
        EXPECT_EQ(toolFlags().gToolMode, c.toolMode) << c.key;
        EXPECT_TRUE(w.FT1->isHidden()) << c.key;
        EXPECT_EQ(pointer(w), -1) << c.key << ": the default arrow until the first move";
        // The expected picture is read through the pointer to member in advanced mode, or from
        // picSimpleIcons in simple mode.
        const QIcon expected = c.advancedIcon ? w.*c.advancedIcon : w.picSimpleIcons[c.simpleIcon];
        EXPECT_EQ(w.cmdTool2->Picture().cacheKey(), expected.cacheKey()) << c.key << " simple " << c.simple;
        // A move with no button down applies the move rules; with a shape armed they give the
        // selection pointer.
        move(w, 0, {10, 10});
        EXPECT_EQ(pointer(w), canvasMouseRules::kSelection) << c.key << ": the first move";
    }
    ownToolFlags().gSelectShape = 1;
    w.tools().FT1_ButtonClick(0, QStringLiteral("KEYSQR"));
    EXPECT_EQ(toolFlags().gSelectShape, 1) << "keys compare exactly";
}

TEST_F(CanvasToolsTest, PointerOnPressAndOnMove)
{
    MainWindow& w = withPhoto();
    // Viewing: a press gives the crop pointer, which stays while the pointer moves.
    down(w, 1, {50, 50});
    EXPECT_EQ(pointer(w), canvasMouseRules::kCrop);
    move(w, 0, {60, 60});
    EXPECT_EQ(pointer(w), canvasMouseRules::kCrop);

    w.tools().FT1_ButtonClick(0, QStringLiteral("keySqr"));
    // A shape is armed now, but button 2 still gets the crop pointer; button 1 gets the selection
    // pointer for each of shapes 1, 2 and 3.
    down(w, 2, {50, 50});
    EXPECT_EQ(pointer(w), canvasMouseRules::kCrop) << "the right button";
    for (int shape : {1, 2, 3}) {
        ownToolFlags().gSelectShape = static_cast<qint16>(shape);
        down(w, 1, {50, 50});
        EXPECT_EQ(pointer(w), canvasMouseRules::kSelection) << shape;
    }
    // After a finished selection the crop rule comes last and wins.
    ownToolFlags().gSelectShape = 1;
    // SelectionDone is called directly to finish the selection and turn crop mode on, so the next
    // move's crop rule replaces the shape's selection pointer.
    w.mouse().picCanvas_SelectionDone();
    move(w, 0, {70, 70});
    EXPECT_EQ(pointer(w), canvasMouseRules::kCrop);
    // The cut-out buttons shown: the selection pointer again.
    w.pnlCrop->cmdCropCutNow->setVisible(true);
    w.pnlCrop->cmdDelInverse->setVisible(true);
    move(w, 0, {70, 70});
    EXPECT_EQ(pointer(w), canvasMouseRules::kSelection);
    w.pnlCrop->cmdCropCutNow->setVisible(false);
    // Red eye on: its own pointer.
    w.photo().setRDMode(true);
    move(w, 0, {70, 70});
    EXPECT_EQ(pointer(w), canvasMouseRules::kRedEye);
}

TEST_F(CanvasToolsTest, EllipseDragGivesOneBoxForOutlineAndEffects)
{
    // The press at (200, 100) and the move to (150, 160) are stored as given. The box is
    // normalized: left = min(200, 150) = 150, top = 100, width 50, height 60, so corners() is
    // left, top, left + width and top + height: 150, 100, 200, 160.
    MainWindow& w = withPhoto(300, 200);
    w.tools().FT1_ButtonClick(0, QStringLiteral("keyCircle"));
    down(w, 1, {200, 100});
    move(w, 1, {150, 160});
    CanvasSelection& selection = w.selection();
    EXPECT_EQ(selection.mDragStartX, 200);
    EXPECT_EQ(selection.mDragStartY, 100);
    EXPECT_EQ(selection.mDragCurX, 150);
    EXPECT_EQ(selection.mDragCurY, 160);
    EXPECT_EQ(selectionOf(w), (QList<int>{150, 100, 50, 60})) << "the outline's box";
    EXPECT_EQ(w.picCanvas->SelectionShape(), 2);
    EXPECT_EQ(selection.box(), QRect(150, 100, 50, 60));
    EXPECT_EQ(selection.corners(), (std::array<int, 4>{150, 100, 200, 160})) << "the effects' region";
    EXPECT_FALSE(selection.nothingDrawn());

    // Dropping the selection clears the selection flag and the drawn shape. The hint that showTip
    // brings up stays visible until the next press on the canvas.
    selection.drop();
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_TRUE(selection.nothingDrawn());
    selection.showTip();
    EXPECT_FALSE(w.picTip->isHidden());
    down(w, 1, {10, 10});
    EXPECT_TRUE(w.picTip->isHidden()) << "a press hides the hint";
}

TEST_F(CanvasToolsTest, FreeResizePressMarginsAndTheResampleOnRelease)
{
    MainWindow& w = withPhoto();
    struct Case {
        int x;
        bool keeps;
    };
    // Each case arms free resize and the 100, 100, 50 x 50 box anew, because a press outside the
    // 5-pixel margin ends both. The results match pressKeepsFreeResize for the same x values.
    for (const Case c : {Case{95, true}, Case{155, true}, Case{94, false}, Case{156, false}}) {
        ownToolFlags().gFreeResizeMode = true;
        w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
        w.picCanvas->SetSelection(100, 100, 50, 50);
        down(w, 1, {c.x, 120});
        EXPECT_EQ(w.picCanvas->MouseMode() == mouseMode::kResizeHandles, c.keeps) << c.x;
        EXPECT_EQ(toolFlags().gFreeResizeMode, c.keeps) << c.x << ": the arrow tool ends it";
    }

    // Released with the handles' box at 120 x 90: the photo takes that size.
    ownToolFlags().gFreeResizeMode = true;
    ownPhotoFlags().gPhotoModified = false;
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    w.picCanvas->SetSelection(0, 0, 120, 90);
    up(w, 1, {60, 60});
    EXPECT_EQ(w.picCanvas->ImageWidth(), 120);
    EXPECT_EQ(w.picCanvas->ImageHeight(), 90);
    EXPECT_EQ(w.picThumb->ImageWidth(), 120);
    EXPECT_EQ(w.pic2nd->ImageWidth(), 120);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.SBar->Caption().contains(QStringLiteral("120 x 90"))) << w.SBar->Caption().toStdString();
    // One undo gets back the default width of 200, so an undo point was recorded before the
    // resample.
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200) << "an undo point before the resample";

    // Without the handles (the selection cleared), a release resamples nothing.
    w.picCanvas->setMouseMode(mouseMode::kNone);
    w.picCanvas->SetSelection(0, 0, 0, 0);
    up(w, 1, {60, 60});
    EXPECT_EQ(w.picCanvas->ImageWidth(), 200);
}

TEST_F(CanvasToolsTest, ClicksBesideThePictureTakeNoColourAndFixNoEye)
{
    MainWindow& w = withPhoto(200, 150);
    ownToolFlags().gColourPickMode = true;
    w.colourFocus().mPickedColour = 0x123456;
    // Picture pixel (-5, 20) is beside the picture, so the release takes no colour; the on-picture
    // release takes the pixel's colour and shows it in picTarget2.
    up(w, 1, {-5, 20});
    EXPECT_EQ(w.colourFocus().mPickedColour, 0x123456u);
    up(w, 1, {20, 30});
    EXPECT_EQ(w.colourFocus().mPickedColour, w.picCanvas->GetPixel(20, 30));
    EXPECT_EQ(w.pnlBrio->picTarget2->BackColor(), w.picCanvas->GetPixel(20, 30));
    ownToolFlags().gColourPickMode = false;

    w.photo().setRDMode(true);
    const int undoBefore = w.picCanvas->history().undoCount();
    const quint64 revisionBefore = w.picCanvas->revision();
    // In red-eye mode a release beside the picture changes neither the canvas revision nor the
    // undo count. On the picture, the pixel's red becomes the larger of its green and blue, and
    // one undo step is added.
    up(w, 1, {-5, 20});
    EXPECT_EQ(w.picCanvas->revision(), revisionBefore);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore);
    const QRgb before = colourToQRgb(w.picCanvas->GetPixel(20, 30));
    up(w, 1, {20, 30});
    EXPECT_EQ(colourToQRgb(w.picCanvas->GetPixel(20, 30)),
              qRgb(std::max(qGreen(before), qBlue(before)), qGreen(before), qBlue(before)));
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoBefore + 1);
}

TEST_F(CanvasToolsTest, ProgressShowsBelow100HidesAt100AndNotForTheLasso)
{
    MainWindow& w = withPhoto();
    // A value below 100 shows the progress panel with that value and holds the busy state; 100
    // hides the panel and releases the busy state.
    w.mouse().picCanvas_Progress(99);
    EXPECT_FALSE(w.pnlProgress->isHidden());
    EXPECT_EQ(w.pnlProgress->pBar1->Value(), 99);
    EXPECT_TRUE(BusyGuard::isBusy()) << "no second edit starts inside long canvas work";
    w.mouse().picCanvas_Progress(100);
    EXPECT_TRUE(w.pnlProgress->isHidden());
    EXPECT_FALSE(BusyGuard::isBusy());

    // i2_Progress shows nothing while the lasso is armed, but does with the rectangle. Each run is
    // ended with 100 so that it does not stay open for the next step.
    w.tools().FT1_ButtonClick(0, QStringLiteral("keyLasso"));
    w.mouse().i2_Progress(50);
    EXPECT_TRUE(w.pnlProgress->isHidden()) << "the lasso shows none";
    w.mouse().i2_Progress(100);
    w.tools().FT1_ButtonClick(0, QStringLiteral("keySqr"));
    w.mouse().i2_Progress(50);
    EXPECT_FALSE(w.pnlProgress->isHidden());
    w.mouse().i2_Progress(100);
}

// A canvas click hides the shapes bar and releases cmdTool4, but not while free resize is on.
TEST_F(CanvasToolsTest, CanvasClickReleasesToolsExceptDuringFreeResize)
{
    MainWindow& w = withPhoto();
    ownToolFlags().gFreeResizeMode = true;
    w.FT1->setVisible(true);
    w.cmdTool4->setValue(true);
    w.mouse().picCanvas_Click();
    EXPECT_FALSE(w.FT1->isHidden());
    EXPECT_TRUE(w.cmdTool4->Value());
    ownToolFlags().gFreeResizeMode = false;
    w.mouse().picCanvas_Click();
    EXPECT_TRUE(w.FT1->isHidden());
    EXPECT_FALSE(w.cmdTool4->Value());
}

// Real drags on the shown canvas.
class CanvasDragTest : public CanvasToolsTest {
protected:
    // The window is shown, and the test waits until it is exposed, so that QTest's press, move and
    // release events reach a real canvas widget.
    MainWindow& shownWithPhoto(int width, int height)
    {
        MainWindow& w = withPhoto(width, height);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
    // Picture pixel to a view point of the canvas.
    static QPoint viewPoint(MainWindow& w, QPoint image)
    {
        // Turns the twips from twipsOver back into the view pixel found there; the value is a
        // whole number, so toPoint only changes its type.
        const QPointF at = twipsOver(w, image) / kTwips;
        return at.toPoint();
    }
    // Presses at the first point, moves through each later one and releases at the last; with one
    // point the press and the release happen at the same place. The list must not be empty, since
    // the first point is read without a check.
    static void drag(MainWindow& w, std::initializer_list<QPoint> imagePoints)
    {
        ImageView& view = canvas(w);
        auto it = imagePoints.begin();
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, viewPoint(w, *it));
        QPoint last = *it;
        for (++it; it != imagePoints.end(); ++it) {
            QTest::mouseMove(&view, viewPoint(w, *it));
            last = *it;
        }
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, viewPoint(w, last));
    }
};

TEST_F(CanvasDragTest, RectangleDragEndsInSelectionDoneAfterMouseUp)
{
    MainWindow& w = shownWithPhoto(300, 200);
    ownPhotoFlags().gPhotoModified = false;
    w.tools().FT1_ButtonClick(0, QStringLiteral("keySqr"));
    // mCropRect starts at -1 everywhere, so a crop rectangle recorded on release would show.
    w.mCropRect = {-1, -1, -1, -1};
    // The drag runs from (200, 150) to (100, 50), and the normalized box is 100, 50, 100 x 100.
    // Its release finishes the selection and turns crop mode, crop-ready and cut-out-ready on.
    drag(w, {{200, 150}, {150, 120}, {100, 50}});
    EXPECT_EQ(selectionOf(w), (QList<int>{100, 50, 100, 100}));
    EXPECT_TRUE(toolFlags().gCropMode && toolFlags().gCropReady && toolFlags().gCutOutReady && photoFlags().gPhotoModified);
    EXPECT_TRUE(w.pnlCrop->cmdCropCutNow->isEnabled());
    EXPECT_EQ(w.mCropRect, (std::array<qint32, 4>{-1, -1, -1, -1}))
        << "the first release comes before SelectionDone, so crop mode was not on yet";
    // Crop mode is on now, so this release records the drag from (10, 10) to (40, 30) as left,
    // top, width and height: 10, 10, 30, 20.
    drag(w, {{10, 10}, {40, 30}});
    EXPECT_EQ(w.mCropRect, (std::array<qint32, 4>{10, 10, 30, 20}));
    EXPECT_EQ(pointer(w), canvasMouseRules::kCrop);
}

TEST_F(CanvasDragTest, EllipseAndLassoDrags)
{
    MainWindow& w = shownWithPhoto(300, 200);
    w.tools().FT1_ButtonClick(0, QStringLiteral("keyCircle"));
    // The middle point does not count: the box comes only from the press at (200, 100) and the
    // last point (150, 160), as in the handler-level ellipse test.
    drag(w, {{200, 100}, {170, 130}, {150, 160}});
    EXPECT_EQ(selectionOf(w), (QList<int>{150, 100, 50, 60}));
    EXPECT_EQ(w.picCanvas->SelectionShape(), 2);
    EXPECT_EQ(w.selection().mDragCurX, 150);

    w.tools().FT1_ButtonClick(0, QStringLiteral("keyLasso"));
    // The lasso goes round the square from 50 to 150. (100, 100) is inside it and (200, 100) is
    // not, and a lasso drag leaves the progress panel hidden.
    drag(w, {{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    EXPECT_TRUE(w.picCanvas->HasFreehandSelection());
    EXPECT_TRUE(w.selection().insideLasso(100, 100));
    EXPECT_FALSE(w.selection().insideLasso(200, 100));
    EXPECT_TRUE(w.pnlProgress->isHidden());
}

TEST_F(CanvasDragTest, FreeResizeByTheCornerHandle)
{
    MainWindow& w = shownWithPhoto(300, 200);
    ownToolFlags().gFreeResizeMode = true;
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    EXPECT_EQ(selectionOf(w), (QList<int>{0, 0, 300, 200})) << "the handles start round the whole photo";
    const QRect shown = canvas(w).pictureRect();
    // The press lands 2 view pixels inside the bottom-right corner of the shown picture, on the
    // corner handle. Dragging it back a third of the width and a quarter of the height takes 300 x
    // 200 to about 200 x 150; the 3-pixel tolerance allows for the view's rounding.
    const QPoint corner = shown.bottomRight() - QPoint(2, 2);
    QTest::mousePress(&canvas(w), Qt::LeftButton, Qt::NoModifier, corner);
    QTest::mouseMove(&canvas(w), corner - QPoint(shown.width() / 3, shown.height() / 4));
    QTest::mouseRelease(&canvas(w), Qt::LeftButton, Qt::NoModifier, corner - QPoint(shown.width() / 3, shown.height() / 4));
    EXPECT_NEAR(w.picCanvas->ImageWidth(), 200, 3);
    EXPECT_NEAR(w.picCanvas->ImageHeight(), 150, 3);
    EXPECT_FALSE(toolFlags().gFreeResizeMode) << "SelectionDone after the release ends it";
}

// The status line shows the size the photo will take while the handle is dragged, not
// only once it is let go.
TEST_F(CanvasDragTest, TheStatusLineFollowsAResizeDrag)
{
    MainWindow& w = shownWithPhoto(300, 200);
    ownToolFlags().gFreeResizeMode = true;
    w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
    // Reads the size out of the status line: the text between the first '(' and " pixels".
    const auto statusSize = [&w] {
        const QString line = w.SBar->Caption();
        const qsizetype from = line.indexOf(QLatin1Char('(')) + 1;
        return line.mid(from, line.indexOf(QStringLiteral(" pixels")) - from);
    };
    ASSERT_EQ(statusSize(), QStringLiteral("300 x 200"));
    const QRect shown = canvas(w).pictureRect();
    QPoint at = shown.bottomRight() - QPoint(2, 2);
    QTest::mousePress(&canvas(w), Qt::LeftButton, Qt::NoModifier, at);
    // The first step shrinks both sides, the second only the width. After each step the status
    // line shows the handles' current box, while the photo keeps its 300 pixels until the release.
    for (const QPoint step : {QPoint(-shown.width() / 6, -shown.height() / 8), QPoint(-shown.width() / 6, 0)}) {
        at += step;
        QTest::mouseMove(&canvas(w), at);
        const QRect box = w.selection().box();
        ASSERT_LT(box.width(), 300);
        EXPECT_EQ(statusSize(), QStringLiteral("%1 x %2").arg(box.width()).arg(box.height()));
        EXPECT_EQ(w.picCanvas->ImageWidth(), 300) << "the photo changes only at the release";
    }
    QTest::mouseRelease(&canvas(w), Qt::LeftButton, Qt::NoModifier, at);
    // After the release the status line shows the photo's new size, taken from the resampled
    // canvas.
    EXPECT_EQ(statusSize(), QStringLiteral("%1 x %2").arg(w.picCanvas->ImageWidth()).arg(w.picCanvas->ImageHeight()));
}

} // namespace
