// The rotation tool, its toolbar and previews, the three turns, and free rotation by the
// handles on the canvas, in a loaded main window.
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/CanvasBackground.h"
#include "canvas/StatusLine.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/CanvasTools.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Rotation.h"
#include "platform/units/Twips.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/panels/ProgressPanel.h"

#include "support/WindowsTest.h"

#include <QTest>

#include <cmath>

namespace {

using Turn = bool (EffectEngine::*)();

// One of the three fixed turns. `key` is the key sent with the toolbar click, `button` is the
// toolbar button that carries the turn's preview, `turn` is the engine method that gives the
// expected picture, and `swapsSides` says whether width and height trade places.
struct TurnCase {
    const char* key;
    int button;
    Turn turn;
    bool swapsSides;
};

// The table's order matches the preview surfaces picR1, picR2 and picR3, so index i into this
// table is also the index into the surface array in the preview test.
const TurnCase kTurns[] = {
    {"keyRotate1", 1, &EffectEngine::Rotate90, true},
    {"keyRotate2", 3, &EffectEngine::Rotate180, false},
    {"keyRotate3", 5, &EffectEngine::Rotate270, true},
};

// Every comparison goes through one pixel format, so a preview or icon stored in another format
// still matches the engine's result pixel for pixel.
QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Builds the expected result by running the real engine's turn on a fresh engine, so the window's
// output is checked against the engine rather than against hand-made pixels.
QImage turnedByEngine(const QImage& picture, Turn turn)
{
    PixTwixEngine engine;
    engine.setPicture(picture);
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE((engine.*turn)());
    return rgb32(engine.Picture());
}

// The end of the status line, from " - Version" on: the size in pixels and millimetres.
QString sizePart(int width, int height)
{
    // The photo name is left empty because only the part from " - Version" on is compared.
    const QString line = photoSizeStatusLine(QString(), width, height, twips::perPixelX(), twips::perPixelY());
    return line.mid(line.indexOf(QStringLiteral(" - Version")));
}

class RotationTest : public WindowsTest {
protected:
    // Clears the modified flag after opening, so each test can tell whether its own action set it.
    MainWindow& withPhoto(int width = 300, int height = 200)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }
    static Rotation& rotation(MainWindow& w) { return w.rotation(); }
    // The undo count shows whether a command added exactly one step or none.
    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }
};

TEST_F(RotationTest, WithoutAPhotoTheToolDoesNothing)
{
    MainWindow& w = loadMainWindow();
    // With no photo open, the click must not latch the button, show the bar or build any preview.
    rotation(w).cmdTool5_Click();
    EXPECT_FALSE(w.cmdTool5->Value());
    EXPECT_TRUE(w.FT2->isHidden());
    EXPECT_TRUE(w.FT2->ButtonPicture(1).isNull());
    EXPECT_TRUE(w.picR1->isEmpty());
}

TEST_F(RotationTest, TheToolDropsTheSelectionAndShowsEachTurnOnA120PixelCopy)
{
    MainWindow& w = withPhoto(600, 800);
    w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
    w.picCanvas->SetSelection(10, 10, 50, 50);
    // The tool flags are armed alongside the canvas selection, so the test can see the tool clear
    // both.
    ownToolFlags().gSelectActive = true;
    ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
    // Kept so the test can show the previews leave button 7's icon alone.
    const QIcon freeRotationPicture = w.FT2->ButtonPicture(7);
    const QImage before = w.picCanvas->Picture();
    const int stepsBefore = undoSteps(w);

    rotation(w).cmdTool5_Click();

    EXPECT_FALSE(w.FT2->isHidden());
    EXPECT_TRUE(w.cmdTool5->Value());
    EXPECT_FALSE(effectFlags().gShowProgress);
    EXPECT_FALSE(toolFlags().gSelectActive);
    int l = 0, t = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(l, t, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(w.picCanvas->SelectionShape(), ImageDocument::ShapeNone);

    ImageSurface copy;
    // A reduced copy whose longer side is 120: 800 becomes 120, and 600 × 120 / 800 gives 90.
    copy.setReducedPicture(before, 120);
    ASSERT_EQ(copy.Picture().size(), QSize(90, 120));
    const ImageSurface* surfaces[] = {w.picR1, w.picR2, w.picR3};
    for (std::size_t i = 0; i < std::size(kTurns); ++i) {
        SCOPED_TRACE(kTurns[i].key);
        // Each preview is the reduced copy turned by the engine, not the full turned photo shrunk
        // afterwards.
        const QImage expected = turnedByEngine(copy.Picture(), kTurns[i].turn);
        EXPECT_EQ(rgb32(surfaces[i]->Picture()), expected);
        const QIcon icon = w.FT2->ButtonPicture(kTurns[i].button);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(rgb32(icon.pixmap(expected.size()).toImage()), expected);
    }
    // Equal cache keys mean the button still holds the very same icon.
    EXPECT_EQ(w.FT2->ButtonPicture(7).cacheKey(), freeRotationPicture.cacheKey()) << "free rotation keeps its own picture";
    // Building the previews leaves the photo, the history and the modified flag untouched.
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);

    // A second click hides the bar, yet builds the previews again and stays latched.
    w.picR1->ClearImage();
    rotation(w).cmdTool5_Click();
    EXPECT_TRUE(w.FT2->isHidden());
    EXPECT_TRUE(w.cmdTool5->Value());
    EXPECT_FALSE(w.picR1->isEmpty());
}

TEST_F(RotationTest, EachTurnChangesTheWholePhotoItsCopiesAndTheStatusLine)
{
    // Each turn gets its own window, which is closed at the end of the round so the next round
    // starts clean.
    for (const TurnCase& c : kTurns) {
        SCOPED_TRACE(c.key);
        MainWindow& w = withPhoto(800, 600);
        const QImage before = w.picCanvas->Picture();
        const int stepsBefore = undoSteps(w);
        rotation(w).cmdTool5_Click();
        // The selection is set after the tool opens, because opening the tool drops any selection.
        w.picCanvas->SetSelection(5, 5, 10, 10); // the turn never looks at a selection
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
        int panelShown = 0;
        // Counts progress reports made while the progress panel is visible. The connection is
        // removed right after the click, so later signals are not counted.
        const QMetaObject::Connection watch = QObject::connect(&w.effects().PixTwix1(), &EffectEngine::Progress, &w,
                                                               [&](int) { panelShown += !w.pnlProgress->isHidden(); });
        w.FT2->ButtonClick(c.button, QString::fromLatin1(c.key));
        QObject::disconnect(watch);

        EXPECT_EQ(panelShown, 0) << "no progress panel for a turn from the toolbar";
        EXPECT_TRUE(w.FT2->isHidden());
        EXPECT_EQ(rgb32(w.picCanvas->Picture()), turnedByEngine(before, c.turn));
        // Quarter turns change 800x600 into 600x800; the half turn keeps 800x600.
        const QSize size = c.swapsSides ? QSize(600, 800) : QSize(800, 600);
        EXPECT_EQ(w.picCanvas->Picture().size(), size);
        EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture()) << "frames start from the turned photo";
        EXPECT_EQ(w.pic2nd->Picture(), w.picCanvas->Picture());
        EXPECT_TRUE(w.SBar->Caption().endsWith(sizePart(size.width(), size.height()))) << w.SBar->Caption().toStdString();
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_FALSE(effectFlags().gShowProgress);
        EXPECT_TRUE(toolFlags().gSelectActive) << "a turn neither reads nor drops the selection";
        EXPECT_EQ(undoSteps(w), stepsBefore + 1);
        EXPECT_TRUE(messages().isEmpty());
        // Undo restores the exact earlier picture, so the turn's single undo step holds the whole
        // photo.
        w.picCanvas->Undo();
        EXPECT_EQ(w.picCanvas->Picture(), before);
        w.close();
        processEvents();
    }
}

TEST_F(RotationTest, ARefusedTurnKeepsThePhotoButStillCountsAndRewritesTheStatusLine)
{
    MainWindow& w = withPhoto(800, 600);
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Refused;
    // A Rotation built on the window's own parts but driven by a FakeEngine, so the engine's
    // answer can be chosen.
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    Rotation turns(w.rotationParts(), w.toolEndingParts(), w.photo(), w.toolPanels(), w.background(), runner);
    const QImage before = w.picCanvas->Picture();
    const int stepsBefore = undoSteps(w);
    // Emptying the caption first proves the refused turn wrote the status line again.
    w.SBar->setCaption(QString());

    turns.RotatePic90();

    // The picture is handed in, the region is reset, the quarter turn runs on the whole photo, and
    // setPicture is called once more, which the next check shows leaves the engine with no
    // picture.
    EXPECT_EQ(engine.calls, QStringList({"setPicture", "ResetRegion", "Rotate90 regionOnly=0", "setPicture"}));
    EXPECT_TRUE(engine.Picture().isNull()) << "a refused turn lets go of the engine's copy too";
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.SBar->Caption().endsWith(sizePart(800, 600)));
}

TEST_F(RotationTest, AFailingTurnShowsTheError)
{
    MainWindow& w = withPhoto();
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Throws;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    Rotation turns(w.rotationParts(), w.toolEndingParts(), w.photo(), w.toolPanels(), w.background(), runner);
    // The window's own rotation area answers the same click; only ours fails.
    QObject::disconnect(w.FT2, nullptr, &w.rotation(), nullptr);

    w.FT2->ButtonClick(1, QStringLiteral("keyRotate1"));

    // Exactly one message box, titled "Error", and the photo is not marked modified.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_FALSE(photoFlags().gPhotoModified);
}

TEST_F(RotationTest, FreeRotationDisablesTheOtherToolsUntilTheArrowToolEndsIt)
{
    // Only the grid text "1" exactly turns the grid on; a leading space or an empty text does not.
    const struct {
        const char* grid;
        bool drawn;
    } grids[] = {{"1", true}, {"0", false}, {" 1", false}, {"", false}};
    for (const auto& grid : grids) {
        SCOPED_TRACE(grid.grid);
        MainWindow& w = withPhoto();
        w.holders.txtGrid = QString::fromLatin1(grid.grid);
        rotation(w).cmdTool5_Click();
        // The steps are counted after the tool opens, so the one added step belongs to entering
        // free rotation.
        const int stepsBefore = undoSteps(w);

        w.FT2->ButtonClick(7, QStringLiteral("keyRotate4"));

        EXPECT_TRUE(toolFlags().gFreeRotateMode);
        EXPECT_EQ(w.background().mGridVisible, grid.drawn);
        EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kRotationHandles);
        EXPECT_EQ(undoSteps(w), stepsBefore + 1);
        for (ImageSurface* surface : {w.picCanvas, w.picThumb, w.pic2nd}) {
            // White, 0x00FFFFFF, becomes both the back colour and the transparent colour of the
            // canvas and both copies.
            EXPECT_EQ(surface->BackColor(), 0x00FFFFFF);
            EXPECT_EQ(surface->TransparentColor(), 0x00FFFFFF);
        }
        EXPECT_TRUE(w.FT2->isHidden());
        // Their own state: the toolbar timer may hold the whole column disabled for a tick.
        for (asxToolButton* button : w.toolButtons)
            EXPECT_EQ(button->Enabled(), button == w.cmdTool1);

        // The arrow tool ends free rotation: the grid goes, the mouse mode is reset and every tool
        // button is enabled again.
        w.tools().cmdTool1_Click();

        EXPECT_FALSE(toolFlags().gFreeRotateMode);
        EXPECT_FALSE(w.background().mGridVisible);
        EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
        for (asxToolButton* button : w.toolButtons)
            EXPECT_TRUE(button->Enabled());
        w.close();
        processEvents();
    }
}

TEST_F(RotationTest, AKeyOfNoTurnDoesNothing)
{
    MainWindow& w = withPhoto();
    rotation(w).cmdTool5_Click();
    const QImage before = w.picCanvas->Picture();
    for (const char* key : {"", "keyrotate1", "keyRotate5", "keyBW"})
        w.FT2->ButtonClick(1, QString::fromLatin1(key));
    EXPECT_FALSE(w.FT2->isHidden());
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(toolFlags().gFreeRotateMode);
}

// Free rotation with the real pointer on the shown canvas.
class FreeRotationDragTest : public RotationTest {
protected:
    // Shows the window and waits until it is exposed, so pointer events reach a laid-out canvas.
    // Then it opens the tool and enters free rotation with button 7.
    MainWindow& shownInFreeRotation(int width, int height)
    {
        MainWindow& w = withPhoto(width, height);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        rotation(w).cmdTool5_Click();
        w.FT2->ButtonClick(7, QStringLiteral("keyRotate4"));
        return w;
    }
};

TEST_F(FreeRotationDragTest, AQuarterTurnByTheHandlesIsTheEnginesClockwiseTurn)
{
    // Odd sides give a middle pixel, which helps the centre sum come out whole.
    MainWindow& w = shownInFreeRotation(301, 201);
    const QImage before = w.picCanvas->Picture();
    ImageView& canvas = *w.picCanvas->view();
    // The top-left handle a quarter turn clockwise about the centre the handles turn round.
    // For the angle to be exactly 90 degrees the turn must end on a whole view pixel, which
    // takes a centre whose two coordinates add up to a whole number.
    QRect shown = canvas.pictureRect();
    // For a rectangle at 0,0 of 301x201, QRectF's centre is (150.5, 100.5), and taking off half a
    // pixel gives (150, 100), the middle pixel's own coordinate.
    auto centreOf = [](const QRect& rect) { return QRectF(rect).center() - QPointF(0.5, 0.5); };
    // Shrinks the view by one pixel at most 12 times, until a scale gives a centre whose
    // coordinates add up to a whole number. For example, with centre (10.5, 20.5) the release x is
    // 31 minus the press y, which is a whole number.
    for (int tries = 0; tries < 12; ++tries) {
        const QPointF c = centreOf(shown);
        if (c.x() + c.y() == std::floor(c.x() + c.y()))
            break;
        canvas.resize(canvas.width() - 1, canvas.height() - 1); // another scale, other sides
        shown = canvas.pictureRect();
    }
    const QPointF centre = centreOf(shown);
    const QPoint press = shown.topLeft() + QPoint(2, 2);
    const QPointF from = QPointF(press) - centre;
    // Mapping (x, y) to (-y, x) is a quarter turn clockwise on screen, where y grows downward.
    const QPointF to(-from.y(), from.x());
    const QPoint release = (centre + to).toPoint();
    ASSERT_EQ(QPointF(release), centre + to) << "the turn must end on a whole pixel";

    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, press);
    // An intermediate move to the midpoint between the start and end offsets, so the drag passes
    // through 45 degrees on its way.
    QTest::mouseMove(&canvas, (centre + QPointF(-from.y() + from.x(), from.x() + from.y()) / 2).toPoint());
    QTest::mouseMove(&canvas, release);
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, release);

    // Per the test's name, the engine's Rotate270 is the clockwise quarter turn the handles must
    // match.
    const QImage clockwise = turnedByEngine(before, &EffectEngine::Rotate270);
    EXPECT_EQ(rgb32(w.picCanvas->Picture()), clockwise);
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture()) << "frames start from the turned photo";
    EXPECT_EQ(w.pic2nd->Picture(), w.picCanvas->Picture());
    // 301x201 becomes 201x301.
    EXPECT_TRUE(w.SBar->Caption().endsWith(sizePart(201, 301)));
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.pnlProgress->isHidden());

    // One Undo brings back the photo from before free rotation began.
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->Picture(), before);
}

TEST_F(FreeRotationDragTest, AnyOtherAngleFillsTheUncoveredCornersWhite)
{
    MainWindow& w = shownInFreeRotation(300, 200);
    ImageView& canvas = *w.picCanvas->view();
    const QRect shown = canvas.pictureRect();
    // Presses just inside the top-right corner, where the test expects a handle to be grabbed.
    const QPoint press = shown.topRight() + QPoint(-2, 2);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&canvas, press + QPoint(20, 40));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, press + QPoint(20, 40));

    // A turn by an angle that is not a multiple of 90 degrees enlarges the bounding box past the
    // original 300x200.
    EXPECT_GT(w.picCanvas->ImageWidth(), 300);
    EXPECT_GT(w.picCanvas->ImageHeight(), 200);
    // The top-left corner is no longer covered by the turned photo and is filled white.
    EXPECT_EQ(w.picCanvas->GetPixel(0, 0), 0x00FFFFFF);
    EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
    EXPECT_TRUE(w.SBar->Caption().endsWith(sizePart(w.picCanvas->ImageWidth(), w.picCanvas->ImageHeight())));
}

} // namespace
