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
#include "canvas/tools/ToolFlags.h"

#include "support/WindowsTest.h"

#include <QPolygon>

#include <functional>
#include <ostream>

namespace {

using toolEnding::ToolButton;

class ToolEndingTest : public WindowsTest {
protected:
    // Opens a 200×150 photo and sizes the canvas view to 800×600. Both tests keep this one window
    // for all their cases and reset between cases by clicking the arrow tool rather than
    // reloading.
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
        // The chained assignment raises all four tool flags in one statement. gFreeRotateMode is
        // among them, which is why the first test checks it on its own after every button.
        ownToolFlags().gFreeResizeMode = ownToolFlags().gFreeRotateMode = ownToolFlags().gCropMode
            = ownToolFlags().gColourPickMode = true;
        // Red-eye mode is held by the photo rather than by the tool flags, so it is raised here
        // and read back later through w.photo().
        w.photo().setRDMode(true);
        // The lasso goes on first and the rectangle after it, with the mouse mode set to kNone in
        // between, so both selections are on the canvas when a button is pressed. The effect-bar
        // cases expect both of them to survive.
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        w.picCanvas->setMouseMode(mouseMode::kNone);
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        // The 40×30 box gives a nonzero width, and the outline check in the test reads that width
        // together with the canvas shape.
        w.picCanvas->SetSelection(10, 10, 40, 30);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = selectShape::kRectangle;
    }
};

// What a tool button leaves standing; everything not named is down.
struct Leaves {
    bool armed = false;        // gSelectActive
    bool outline = false;      // a box with a size on the canvas
    bool freehandMask = false; // the lasso's mask still on the canvas
    bool resize = false, crop = false, colourPick = false, redEye = false;
    // The defaulted == compares every field, so EXPECT_EQ fails on any single flag that differs.
    // PrintTo below then shows both sides of the comparison.
    bool operator==(const Leaves&) const = default;
};

// gtest finds this overload by argument-dependent lookup in the same namespace as Leaves. Each
// bool prints as 0 or 1.
void PrintTo(const Leaves& l, std::ostream* out)
{
    *out << "armed " << l.armed << ", outline " << l.outline << ", mask " << l.freehandMask << ", resize " << l.resize
         << ", crop " << l.crop << ", colour pick " << l.colourPick << ", red-eye " << l.redEye;
}

// Each case starts from the arrow tool, raises everything, presses one button and collects seven
// observations into a Leaves to compare with that button's expected set.
TEST_F(ToolEndingTest, EachToolButtonLeavesOnlyItsOwnToolAndWhatItKeepsOfTheSelection)
{
    struct Case {
        const char* name;
        // A pointer to a MainForm member lets one loop click any tool button through w.*c.button,
        // which works because w's type is or derives from MainForm.
        asxToolButton* MainForm::*button;
        Leaves leaves;
    };
    // The four effect bars share one expectation: the armed rectangle, its outline and the lasso
    // mask all stay, while every tool flag goes down.
    const Leaves effectBar{.armed = true, .outline = true, .freehandMask = true};
    // An empty {} means the button leaves nothing standing, as for the arrow and rotation buttons.
    const Case cases[] = {
        {"arrow", &MainForm::cmdTool1, {}},
        {"selection", &MainForm::cmdTool2, {.armed = true}},
        {"crop", &MainForm::cmdTool3, {.armed = true, .outline = true, .crop = true}},
        {"cut-out", &MainForm::cmdCropCut, {.armed = true}},
        {"resize", &MainForm::cmdTool4, {.resize = true}},
        {"rotation", &MainForm::cmdTool5, {}},
        {"red-eye", &MainForm::cmdTool6, {.redEye = true}},
        {"frames", &MainForm::cmdTool7, effectBar},
        {"colour modes", &MainForm::cmdTool8, effectBar},
        {"adjustments", &MainForm::cmdTool9, effectBar},
        {"effects", &MainForm::cmdTool10, effectBar},
        {"colour focus", &MainForm::cmdTool11, {.colourPick = true}},
    };
    MainWindow& w = withPhoto();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emit w.cmdTool1->Click(); // the previous case's tool ends and its panel closes
        raiseEverything(w);
        // The parentheses around w.*c.button are required because -> binds tighter than .*;
        // without them the line would not compile.
        emit(w.*c.button)->Click();
        int left = 0, top = 0, width = 0, height = 0;
        w.picCanvas->GetSelection(left, top, width, height);
        // The outline counts only when the box has a width and the canvas shape is not ShapeNone,
        // so a button that clears either part reads as no outline.
        const Leaves leftBehind{.armed = toolFlags().gSelectActive,
                                .outline = width != 0 && w.picCanvas->SelectionShape() != ImageDocument::ShapeNone,
                                .freehandMask = w.picCanvas->HasFreehandSelection(),
                                .resize = toolFlags().gFreeResizeMode,
                                .crop = toolFlags().gCropMode,
                                .colourPick = toolFlags().gColourPickMode,
                                .redEye = w.photo().RDMode()};
        EXPECT_EQ(leftBehind, c.leaves);
        // Rotation has no field in Leaves, so it is checked here on every case, including the
        // rotation button itself.
        EXPECT_FALSE(toolFlags().gFreeRotateMode);
    }
}

// Each case draws a lasso and marks the cut-out as ready, then leaves the lasso by the arrow tool
// or by choosing the rectangle or ellipse shape. After that, both delete commands must refuse, and
// neither the picture nor the history may change.
TEST_F(ToolEndingTest, AfterALassoTheArrowOrAnotherShapeLeavesDeleteNothingToCut)
{
    struct Case {
        const char* name;
        // A std::function lets each case run its own sequence of clicks against the window.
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
        // The lasso key is clicked on the selection bar before the outline is set, in the order a
        // drawn lasso would leave things.
        w.tools().FT1_ButtonClick(5, QStringLiteral("keyLasso"));
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        ownToolFlags().gCutOutReady = true; // as the closed outline leaves it
        c.leaveTheLasso(w);

        // The picture and the undo count are taken after the lasso has been left, so only the two
        // delete calls are measured.
        const QImage before = w.picCanvas->Picture();
        const int undoSteps = w.picCanvas->history().undoCount();
        // Each call is expected to return false when there is nothing to cut. The streamed text
        // names the key the call stands behind, for the failure message.
        EXPECT_FALSE(w.crop().InverseDelete()) << "Delete";
        EXPECT_FALSE(w.crop().DeleteSelection()) << "Ctrl+Delete";
        EXPECT_EQ(w.picCanvas->Picture(), before);
        EXPECT_EQ(w.picCanvas->history().undoCount(), undoSteps) << "no undo point stored";
    }
}

// For rotation, red-eye and colour focus, a lasso drawn under the selection tool must be dropped
// completely: the armed flag, the mask, the freehand mouse mode, the shape and the tool mode. The
// selection button must also go back to the rectangle picture.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrow comes first so that the previous case's tool ends before the selection tool is
        // opened again.
        emit w.cmdTool1->Click();
        emit w.cmdTool2->Click();
        w.tools().FT1_ButtonClick(5, QStringLiteral("keyLasso"));
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(20, 20), QPoint(80, 20), QPoint(50, 90)}));
        emit(w.*c.button)->Click();
        EXPECT_FALSE(toolFlags().gSelectActive);
        EXPECT_FALSE(w.picCanvas->HasFreehandSelection()) << "no outline left to limit an effect";
        EXPECT_NE(w.picCanvas->MouseMode(), mouseMode::kFreehand);
        EXPECT_EQ(toolFlags().gSelectShape, selectShape::kNone);
        EXPECT_EQ(toolFlags().gToolMode, toolMode::kNormal);
        // Comparing cacheKey checks that the button holds the same shared image data as picSelSqr,
        // not merely a picture that looks alike.
        EXPECT_EQ(w.cmdTool2->Picture().cacheKey(), w.picSelSqr.cacheKey()) << "the button shows the rectangle";
    }
}

} // namespace
