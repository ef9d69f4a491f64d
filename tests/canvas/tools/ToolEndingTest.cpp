// What every tool button leaves behind of the other tools and of the selection, from one
// start: every tool flag raised, a lasso closed on the canvas and a rectangle drawn and
// armed over it.
#include "app/mainwindow/MainWindow.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/CropTool.h"
#include "canvas/tools/ToolEnding.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "shell/AppState.h"

#include "support/WindowsTest.h"

#include <QPolygon>

#include <functional>

namespace {

using toolEnding::ToolButton;

class ToolEndingTest : public WindowsTest {
protected:
    MainWindow& withPhoto()
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, 200, 150);
        w.picCanvas->view()->resize(800, 600);
        return w;
    }

    // Every tool flag up, a lasso mask on the canvas and a rectangle drawn and armed.
    static void raiseEverything(MainWindow& w)
    {
        AppState& g = appState();
        g.gFreeResizeMode = g.gFreeRotateMode = g.gCropMode = g.gColourPickMode = true;
        w.photo().setRDMode(true);
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        w.picCanvas->setMouseMode(mouseMode::kNone);
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        w.picCanvas->SetSelection(10, 10, 40, 30);
        g.gSelectActive = true;
        g.gSelectShape = 1;
    }
};

struct Leaves {
    bool armed;        // gSelectActive
    bool outline;      // a box with a size on the canvas
    bool freehandMask; // the lasso's mask still on the canvas
    bool resize, crop, colourPick, redEye;
};

TEST_F(ToolEndingTest, EachToolButtonLeavesOnlyItsOwnToolAndWhatItKeepsOfTheSelection)
{
    struct Case {
        const char* name;
        asxToolButton* MainForm::*button;
        Leaves leaves;
    };
    // armed, outline, mask; then the one tool flag the button raises, if any.
    const Case cases[] = {
        {"arrow", &MainForm::cmdTool1, {false, false, false, false, false, false, false}},
        {"selection", &MainForm::cmdTool2, {true, false, false, false, false, false, false}},
        {"crop", &MainForm::cmdTool3, {true, true, false, false, true, false, false}},
        {"cut-out", &MainForm::cmdCropCut, {true, false, false, false, false, false, false}},
        {"resize", &MainForm::cmdTool4, {false, false, false, true, false, false, false}},
        {"rotation", &MainForm::cmdTool5, {false, false, false, false, false, false, false}},
        {"red-eye", &MainForm::cmdTool6, {false, false, false, false, false, false, true}},
        {"frames", &MainForm::cmdTool7, {true, true, true, false, false, false, false}},
        {"colour modes", &MainForm::cmdTool8, {true, true, true, false, false, false, false}},
        {"adjustments", &MainForm::cmdTool9, {true, true, true, false, false, false, false}},
        {"effects", &MainForm::cmdTool10, {true, true, true, false, false, false, false}},
        {"colour focus", &MainForm::cmdTool11, {false, false, false, false, false, true, false}},
    };
    MainWindow& w = withPhoto();
    const AppState& g = appState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emit w.cmdTool1->Click(); // the previous case's tool ends and its panel closes
        raiseEverything(w);
        emit (w.*c.button)->Click();
        int left = 0, top = 0, width = 0, height = 0;
        w.picCanvas->GetSelection(left, top, width, height);
        const Leaves left_behind{g.gSelectActive,
                                 width != 0 && w.picCanvas->SelectionShape() != ImageDocument::ShapeNone,
                                 w.picCanvas->HasFreehandSelection(),
                                 g.gFreeResizeMode,
                                 g.gCropMode,
                                 g.gColourPickMode,
                                 w.photo().RDMode()};
        EXPECT_EQ(left_behind.armed, c.leaves.armed);
        EXPECT_EQ(left_behind.outline, c.leaves.outline);
        EXPECT_EQ(left_behind.freehandMask, c.leaves.freehandMask);
        EXPECT_EQ(left_behind.resize, c.leaves.resize);
        EXPECT_EQ(left_behind.crop, c.leaves.crop);
        EXPECT_EQ(left_behind.colourPick, c.leaves.colourPick);
        EXPECT_EQ(left_behind.redEye, c.leaves.redEye);
        EXPECT_FALSE(g.gFreeRotateMode);
    }
}

TEST_F(ToolEndingTest, AfterALassoTheArrowOrAnotherShapeLeavesDeleteNothingToCut)
{
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> leaveTheLasso;
    };
    const Case cases[] = {
        {"arrow", [](MainWindow& w) { emit w.cmdTool1->Click(); }},
        {"rectangle",
         [](MainWindow& w) {
             emit w.cmdTool2->Click();
             w.tools().FT1_ButtonClick(1, QStringLiteral("keySqr"));
         }},
        {"ellipse",
         [](MainWindow& w) {
             emit w.cmdTool2->Click();
             w.tools().FT1_ButtonClick(3, QStringLiteral("keyCircle"));
         }},
    };
    MainWindow& w = withPhoto();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emit w.cmdTool2->Click();
        w.tools().FT1_ButtonClick(5, QStringLiteral("keyLasso"));
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        appState().gCutOutReady = true; // as the closed outline leaves it
        c.leaveTheLasso(w);

        const QImage before = w.picCanvas->Picture();
        const int undoSteps = w.picCanvas->history().undoCount();
        EXPECT_FALSE(w.crop().InverseDelete()) << "Delete";
        EXPECT_FALSE(w.crop().DeleteSelection()) << "Ctrl+Delete";
        EXPECT_EQ(w.picCanvas->Picture(), before);
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoSteps) << "no undo point stored";
    }
}

TEST_F(ToolEndingTest, RotationRedEyeAndColourFocusDropAllOfADrawnLasso)
{
    struct Case {
        const char* name;
        asxToolButton* MainForm::*button;
    };
    const Case cases[] = {
        {"rotation", &MainForm::cmdTool5},
        {"red-eye", &MainForm::cmdTool6},
        {"colour focus", &MainForm::cmdTool11},
    };
    MainWindow& w = withPhoto();
    const AppState& g = appState();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emit w.cmdTool1->Click();
        emit w.cmdTool2->Click();
        w.tools().FT1_ButtonClick(5, QStringLiteral("keyLasso"));
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        emit (w.*c.button)->Click();
        EXPECT_FALSE(g.gSelectActive);
        EXPECT_FALSE(w.picCanvas->HasFreehandSelection()) << "no outline left to limit an effect";
        EXPECT_NE(w.picCanvas->MouseMode(), mouseMode::kFreehand);
        EXPECT_EQ(g.gSelectShape, 0);
        EXPECT_EQ(g.gToolMode, 1);
        EXPECT_EQ(w.cmdTool2->Picture().cacheKey(), w.picSelSqr.cacheKey()) << "the button shows the rectangle";
    }
}

} // namespace
