// The colour-mode tool, its toolbar and its previews, and the four colour modes on the
// whole photo, a rectangle and a freehand outline, in a loaded main window.
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/ColourModes.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"

#include "support/WindowsTest.h"

#include <QPolygon>

#include <functional>

namespace {

using Operation = std::function<bool(EffectEngine&)>;

// Ties each colour mode's FT3 key and button number to the engine call that produces the expected
// picture.
struct Mode {
    const char* key;
    int button;
    Operation operation;
};

// The modes are listed in toolbar order. The freehand test relies on kModes[1] being the greyscale
// entry.
const Mode kModes[] = {
    {"keyBW", 1, [](EffectEngine& e) { return e.BlackWhite(127, false); }},
    {"keyGS", 3, [](EffectEngine& e) { return e.Greyscale(0, false); }},
    {"keySepia", 5, [](EffectEngine& e) { return e.Sepia(false); }},
    {"keyInvert", 7, [](EffectEngine& e) { return e.Invert(true, true, true, false); }},
};

// Both sides of a comparison go through this conversion, so images that differ only in format
// still compare equal.
QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// What the real engine makes of a picture.
QImage engineResult(const QImage& picture, const Operation& operation)
{
    PixTwixEngine engine;
    engine.setPicture(picture);
    EXPECT_TRUE(operation(engine));
    return rgb32(engine.Picture());
}

// The canvas picture as a preview starts from it: 120 pixels on its longer side.
QImage previewCopy(MainWindow& w)
{
    ImageSurface copy;
    copy.setReducedPicture(w.picCanvas->Picture(), 120);
    return copy.Picture();
}

class ColourModesTest : public WindowsTest {
protected:
    // The photo is 300×200 by default, and gPhotoModified is cleared after opening it, so only a
    // later change can raise it.
    MainWindow& withPhoto(int width = 300, int height = 200)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }
    static ColourModes& modes(MainWindow& w) { return w.colourModes(); }
    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }
    // Sets the rectangle shape, the box and both tool flags, which is the armed state that the
    // colour modes read.
    static void armRectangle(MainWindow& w, int left, int top, int width, int height)
    {
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        w.picCanvas->SetSelection(left, top, width, height);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
    }
};

// Without a photo, a click leaves the button unlatched, the bar hidden, its first icon empty and
// the first preview empty.
TEST_F(ColourModesTest, WithoutAPhotoTheToolDoesNothing)
{
    MainWindow& w = loadMainWindow();
    modes(w).cmdTool8_Click();
    EXPECT_FALSE(w.cmdTool8->Value());
    EXPECT_TRUE(w.FT3->isHidden());
    EXPECT_TRUE(w.FT3->ButtonPicture(1).isNull());
    EXPECT_TRUE(w.picCM1->isEmpty());
}

TEST_F(ColourModesTest, TheToolShowsEachModeOnA120PixelCopyAndTouchesNothingOfThePhoto)
{
    MainWindow& w = withPhoto(800, 600);
    armRectangle(w, 10, 10, 50, 40);
    w.FT1->setVisible(true);
    const QImage before = w.picCanvas->Picture();
    const QImage thumbBefore = w.picThumb->Picture();
    const int stepsBefore = undoSteps(w);
    // cmdTool3 is raised so that the click can be seen to lower it.
    w.cmdTool3->setValue(true);

    modes(w).cmdTool8_Click();

    EXPECT_FALSE(w.FT3->isHidden());
    EXPECT_TRUE(w.FT1->isHidden());
    EXPECT_TRUE(w.cmdTool8->Value());
    EXPECT_FALSE(w.cmdTool3->Value());
    EXPECT_FALSE(effectFlags().gShowProgress) << "previews show no progress";
    // 800×600 reduces to 120×90.
    const QImage copy = previewCopy(w);
    ASSERT_EQ(copy.size(), QSize(120, 90));
    // The surfaces are listed in step with kModes, so index i compares each surface with its own
    // mode.
    const ImageSurface* surfaces[] = {w.picCM1, w.picCM2, w.picCM3, w.picCM4};
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        SCOPED_TRACE(kModes[i].key);
        const QImage expected = engineResult(copy, kModes[i].operation);
        EXPECT_EQ(rgb32(surfaces[i]->Picture()), expected);
        const QIcon icon = w.FT3->ButtonPicture(kModes[i].button);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(rgb32(icon.pixmap(expected.size()).toImage()), expected);
    }
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(w.picThumb->Picture(), thumbBefore);
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(toolFlags().gSelectActive) << "the armed selection waits for the colour mode";
    int l = 0, t = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(l, t, width, height);
    EXPECT_EQ(QRect(l, t, width, height), QRect(10, 10, 50, 40));

    // A second click hides the bar, yet builds the previews again and stays latched.
    w.picCM1->ClearImage();
    modes(w).cmdTool8_Click();
    EXPECT_TRUE(w.FT3->isHidden());
    EXPECT_TRUE(w.cmdTool8->Value());
    EXPECT_FALSE(w.picCM1->isEmpty());
}

TEST_F(ColourModesTest, PreviewsAre120PixelsOnTheLongerSide)
{
    const struct {
        int width, height;
        QSize preview;
    } cases[] = {{800, 600, {120, 90}}, {600, 800, {90, 120}}, {500, 500, {120, 120}}, {60, 40, {120, 80}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        MainWindow& w = withPhoto(c.width, c.height);
        modes(w).cmdTool8_Click();
        for (const ImageSurface* surface : {w.picCM1, w.picCM2, w.picCM3, w.picCM4})
            EXPECT_EQ(surface->Picture().size(), c.preview);
        // Each size closes its window and processes events before the next one opens.
        w.close();
        processEvents();
    }
}

TEST_F(ColourModesTest, EachModeOnTheWholePhotoIsTheEnginesAndCanBeUndone)
{
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.key);
        MainWindow& w = withPhoto();
        const QImage before = w.picCanvas->Picture();
        const int stepsBefore = undoSteps(w);
        modes(w).cmdTool8_Click();
        // gShowProgress is lowered after the tool opens, so the check below shows that the mode
        // raised it again.
        ownEffectFlags().gShowProgress = false;

        w.FT3->ButtonClick(mode.button, QString::fromLatin1(mode.key));

        EXPECT_TRUE(w.FT3->isHidden());
        EXPECT_TRUE(effectFlags().gShowProgress);
        EXPECT_EQ(rgb32(w.picCanvas->Picture()), engineResult(before, mode.operation));
        EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
        EXPECT_EQ(w.pic2nd->ImageWidth(), 480) << "the small copy follows the photo";
        EXPECT_TRUE(w.picCM1->isEmpty()) << "the previews wait for the next click of the tool";
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_EQ(undoSteps(w), stepsBefore + 1);
        EXPECT_TRUE(messages().isEmpty());
        // Undo must restore the exact picture from before the mode.
        w.picCanvas->Undo();
        EXPECT_EQ(w.picCanvas->Picture(), before);
        w.close();
        processEvents();
    }
}

// Invert is applied on a rectangle armed before the tool opens: no pixel outside the box may
// change and every pixel inside must change.
TEST_F(ColourModesTest, ARectangleArmedBeforeTheToolIsTheOnlyPartThatChanges)
{
    MainWindow& w = withPhoto(300, 200);
    const QImage before = w.picCanvas->Picture();
    armRectangle(w, 40, 30, 100, 60);
    modes(w).cmdTool8_Click();

    w.FT3->ButtonClick(7, QStringLiteral("keyInvert"));

    const QImage after = w.picCanvas->Picture();
    const QRect inside(40, 30, 100, 60);
    // A bool adds 0 or 1 to the counters. Inverting a channel gives 255−x, which equals x for no
    // integer value, so any unchanged pixel inside the box is a failure.
    int changedOutside = 0, unchangedInside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const bool same = after.pixel(x, y) == before.pixel(x, y);
            if (inside.contains(x, y))
                unchangedInside += same;
            else
                changedOutside += !same;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(unchangedInside, 0);
    EXPECT_FALSE(toolFlags().gSelectActive) << "the selection is dropped afterwards";
    int l = 0, t = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(l, t, width, height);
    EXPECT_EQ(width, 0);
}

// A 0×0 box under the rectangle or ellipse shape must show the selection tip and change nothing.
// The box stays armed for the next try.
TEST_F(ColourModesTest, AnEmptyRectangleOrEllipseAsksForASelectionAndChangesNothing)
{
    for (const Mode& mode : kModes) {
        for (int shape : {CanvasSelection::kRectangle, CanvasSelection::kEllipse}) {
            SCOPED_TRACE(std::string(mode.key) + (shape == CanvasSelection::kRectangle ? " rectangle" : " ellipse"));
            MainWindow& w = withPhoto();
            const QImage before = w.picCanvas->Picture();
            const int stepsBefore = undoSteps(w);
            w.picCanvas->setSelectionShape(shape);
            // A width and height of 0 is the empty selection this test is about.
            w.picCanvas->SetSelection(0, 0, 0, 0);
            ownToolFlags().gSelectActive = true;
            ownToolFlags().gSelectShape = static_cast<qint16>(shape);

            w.FT3->ButtonClick(mode.button, QString::fromLatin1(mode.key));

            EXPECT_FALSE(w.picTip->isHidden());
            EXPECT_EQ(w.picCanvas->Picture(), before);
            EXPECT_EQ(undoSteps(w), stepsBefore);
            EXPECT_FALSE(photoFlags().gPhotoModified);
            EXPECT_TRUE(toolFlags().gSelectActive);
            w.close();
            processEvents();
        }
    }
}

// The lasso is made from the rectangle (50,40,100,80). The point (100,80) lies inside it and must
// match the greyscale result, while (10,10) lies outside and must keep its old value.
TEST_F(ColourModesTest, AFreehandOutlineTakesTheModesFreehandFormAndIsDropped)
{
    MainWindow& w = withPhoto(300, 200);
    const QImage before = w.picCanvas->Picture();
    // Clicking the lasso key on FT1 chooses the lasso before the outline is set.
    w.tools().FT1_ButtonClick(0, QStringLiteral("keyLasso"));
    w.picCanvas->SetFreehandSelection(QPolygon(QRect(50, 40, 100, 80)));

    w.FT3->ButtonClick(3, QStringLiteral("keyGS"));

    const QImage after = w.picCanvas->Picture();
    const QImage grey = engineResult(before, kModes[1].operation);
    EXPECT_EQ(after.pixel(100, 80), grey.pixel(100, 80)) << "inside the outline";
    EXPECT_EQ(after.pixel(10, 10), before.pixel(10, 10)) << "outside it";
    EXPECT_FALSE(w.picCanvas->HasFreehandSelection());
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_TRUE(photoFlags().gPhotoModified);
}

// The keys differ from real ones only by case or a trailing space, or belong to another bar. None
// of them may act, so the bar stays open and gShowProgress stays off, as the previews left it.
TEST_F(ColourModesTest, AKeyOfNoColourModeDoesNothing)
{
    MainWindow& w = withPhoto();
    modes(w).cmdTool8_Click();
    const QImage before = w.picCanvas->Picture();
    for (const char* key : {"", "keybw", "keyBW ", "keyRotate1"})
        w.FT3->ButtonClick(1, QString::fromLatin1(key));
    EXPECT_FALSE(w.FT3->isHidden());
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(effectFlags().gShowProgress);
}

} // namespace
