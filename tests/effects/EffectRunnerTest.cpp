/*
 * Tests for EffectRunner, which takes a MainWindow's parts, its selection and an engine. Most
 * tests use FakeEngine, which logs calls and answers as told; some use the real PixTwixEngine to
 * check real pixels, memory shortage and work done off the window's thread. Each test builds a
 * window with a photo, sometimes arms a rectangle, ellipse or lasso selection, and runs the shared
 * invert effect once. It then checks the picture, the thumbnail, the undo history, the modified
 * flag, the selection, the progress panel, the busy guard and the messages shown.
 */
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/EffectMember.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/Frames.h"
#include "platform/settings/IniFile.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/EventHops.h"
#include "support/ThreadStartRefusal.h"
#include "support/WindowsTest.h"

#include <QDeadlineTimer>
#include <QPolygon>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// Sends the region flag straight to Invert with the other three flags fixed on. kInvert and
// kInvertLasso both use it, so either route ends in the same engine call.
bool invertOn(EffectEngine& engine, bool regionOnly) { return engine.Invert(true, true, true, regionOnly); }

// The lasso form of the invert effect under its own name; runLassoVariant is handed this one
// directly.
const LassoVariant kInvertLasso{.name = "ApplyPolyInvert", .operation = invertOn};
// setFlags turns on gShowProgress, so every run of this effect goes through the progress panel
// code.
const EffectMember kInvert{.name = "ApplyInvert",
                           .setFlags = [](EffectFlags& g) { g.gShowProgress = true; },
                           .operation = invertOn,
                           .lasso = kInvertLasso};

// Fixture that adds photo, selection, history and pixel-compare helpers to the windowed test base.
class EffectRunnerTest : public WindowsTest {
protected:
    // Clears the modified flag after opening the photo, so a test can tell whether the effect
    // itself set it.
    MainWindow& photoWindow(int width = 300, int height = 200)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }

    // A lasso needs freehand mouse mode; every other shape uses rectangle mode. The shape is
    // narrowed to qint16 to fit the flag.
    static void armSelection(MainWindow& w, int shape)
    {
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = static_cast<qint16>(shape);
        w.picCanvas->setMouseMode(shape == CanvasSelection::kLasso ? mouseMode::kFreehand : mouseMode::kRectangle);
    }

    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }

    // Walks a's full size and counts pixels that differ, only inside or only outside the
    // rectangle. For example, inverting all of a 200x100 selection gives 20000 inside and 0
    // outside.
    static int pixelsDiffering(const QImage& a, const QImage& b, const QRect& inside, bool wantInside)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (inside.contains(x, y) == wantInside && a.pixel(x, y) != b.pixel(x, y))
                    ++count;
        return count;
    }
};

// A refused run still stores an undo point and marks the photo; only Done changes the pixels.
TEST_F(EffectRunnerTest, WholePictureKeepsAnUndoPointAndMarksThePhotoWhateverTheEngineAnswers)
{
    for (FakeEngine::Answer answer : {FakeEngine::Answer::Done, FakeEngine::Answer::Refused}) {
        MainWindow& w = photoWindow();
        FakeEngine engine;
        engine.answer = answer;
        EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
        const QImage before = w.picCanvas->Picture();
        const int stepsBefore = undoSteps(w);

        runner.run(kInvert);

        EXPECT_TRUE(engine.calls.contains("Invert regionOnly=0"));
        EXPECT_EQ(undoSteps(w), stepsBefore + 1);
        // Done must change the picture; Refused must leave it equal to before.
        const bool done = answer == FakeEngine::Answer::Done;
        EXPECT_EQ(w.picCanvas->Picture() == before, !done);
        EXPECT_EQ(w.picThumb->Picture(), w.picCanvas->Picture());
        EXPECT_TRUE(photoFlags().gPhotoModified);
        EXPECT_TRUE(messages().isEmpty());
        // Undo gives back the original either way, because the point was saved before the engine
        // ran.
        w.picCanvas->Undo();
        EXPECT_EQ(w.picCanvas->Picture(), before);
        // Closing and running events lets the next loop pass start from a fresh window.
        w.close();
        processEvents();
    }
}

// An effect that cannot get the memory it needs: the history gives up its oldest steps and
// the effect runs again. When even that leaves no room, the child is told in plain words
// and nothing changes: no undo point, no changed mark, the selection kept for another try,
// and the last step still there to go back to.
TEST_F(EffectRunnerTest, AnEffectWithoutMemoryTakesTheOldestStepsThenSaysSo)
{
    // Four routes reach the engine: whole photo, rectangle, lasso, and the frame tool going
    // through the runner.
    enum class Road { Whole, Rectangle, Lasso, Frame };
    const struct {
        const char* name;
        Road road;
    } roads[]
        = {{"whole photo", Road::Whole}, {"rectangle", Road::Rectangle}, {"lasso", Road::Lasso}, {"frame", Road::Frame}};
    // Six steps of 64x48x4 = 12288 bytes each fill the history with 73728 bytes before the effect.
    constexpr int kEarlierEdits = 6;
    for (const auto& r : roads) {
        for (const bool roomOnceGivenUp : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (roomOnceGivenUp ? ", room once steps are given up" : ", no room at all"));
            const qsizetype shownBefore = messages().size();
            MainWindow& w = photoWindow(64, 48);
            // Earlier edits, each a whole picture of its own in the history.
            QList<QImage> shown{w.picCanvas->Picture()};
            // The undo point is saved before each new picture, so every step holds the picture as
            // it was before that edit.
            for (int i = 0; i < kEarlierEdits; ++i) {
                w.picCanvas->SaveUndoPoint();
                QImage edited(64, 48, QImage::Format_RGB32);
                edited.fill(qRgb(30 * i, 100, 200));
                w.picCanvas->setPicture(edited);
                shown << w.picCanvas->Picture();
            }
            w.picThumb->setPicture(w.picCanvas->Picture());
            // 12288 bytes per whole-picture step; the allocator below compares against twice this.
            const qint64 stepBytes = qint64(64) * 48 * 4;
            ASSERT_EQ(w.picCanvas->history().bytesHeld(), kEarlierEdits * stepBytes);
            ownPhotoFlags().gPhotoModified = false;

            // Memory for the effect only once the history holds at most two steps.
            PixTwixEngine engine;
            // A null QImage is the engine's sign that memory ran short. With room allowed, memory
            // comes back once the history has dropped to 24576 bytes or less, which is two steps.
            // With no room, every request fails.
            engine.setPictureAllocator([&](QSize size, QImage::Format format) {
                const bool room = roomOnceGivenUp && w.picCanvas->history().bytesHeld() <= 2 * stepBytes;
                return room ? QImage(size, format) : QImage();
            });
            EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
            // Frames is built on the same runner, so the frame route shares its undo and memory
            // handling.
            Frames frames(w.framesParts(), w.toolEndingParts(), w.photo(), w.toolPanels(), runner);
            switch (r.road) {
            case Road::Whole:
                runner.run(kInvert);
                break;
            case Road::Rectangle:
                // Rectangle at 8,4, 20 wide and 10 high, armed after it is placed.
                w.picCanvas->SetSelection(8, 4, 20, 10);
                armSelection(w, CanvasSelection::kRectangle);
                runner.run(kInvert);
                break;
            case Road::Lasso:
                // The lasso is armed before the outline is set, matching the order of a real
                // freehand drag.
                armSelection(w, CanvasSelection::kLasso);
                w.picCanvas->SetFreehandSelection(QPolygon(QRect(8, 4, 20, 10)));
                runner.run(kInvert);
                break;
            case Road::Frame:
                // Frame style 2 is passed as it stands.
                frames.fFramePicture(2);
                break;
            }

            // The last earlier edit is the photo the effect started from, shown[6].
            const QImage before = shown.back();
            // Steps were dropped until two were left: the effect's own point, which holds
            // shown[6], and the one before it, which holds shown[5].
            if (roomOnceGivenUp) {
                EXPECT_EQ(messages().size(), shownBefore);
                EXPECT_NE(w.picCanvas->Picture(), before);
                EXPECT_TRUE(photoFlags().gPhotoModified);
                // The oldest steps went; the newest earlier edit is still one Undo further.
                ASSERT_EQ(undoSteps(w), 2);
                w.picCanvas->Undo();
                EXPECT_EQ(w.picCanvas->Picture(), before);
                w.picCanvas->Undo();
                EXPECT_EQ(w.picCanvas->Picture(), shown[kEarlierEdits - 1]);
            } else {
                // Exactly one new message, with the runner's own text, not the engine's.
                ASSERT_EQ(messages().size(), shownBefore + 1);
                EXPECT_EQ(messages().back().text, QString::fromLatin1(EffectRunner::kNoMemory));
                EXPECT_EQ(messages().back().icon, MessageBox::Icon::Exclamation);
                EXPECT_EQ(w.picCanvas->Picture(), before);
                EXPECT_EQ(w.picThumb->Picture(), before);
                EXPECT_FALSE(photoFlags().gPhotoModified);
                // Given up for room down to the newest step, which stays: the photo before
                // the last edit is still one Undo away. No empty step is stored.
                ASSERT_EQ(undoSteps(w), 1);
                w.picCanvas->Undo();
                EXPECT_EQ(w.picCanvas->Picture(), shown[kEarlierEdits - 1]);
                // Redo comes back to the last edit, so the selection checks below see the window
                // as the failed run left it.
                w.picCanvas->Redo();
                // kInvert asked for progress, yet the panel is hidden again after the failure.
                EXPECT_TRUE(w.pnlProgress->isHidden());
                if (r.road == Road::Rectangle) {
                    EXPECT_TRUE(toolFlags().gSelectActive);
                }
                if (r.road == Road::Lasso) {
                    EXPECT_TRUE(w.picCanvas->HasFreehandSelection());
                }
            }
            // The effect routes must release the engine's copy of the picture even when they fail.
            if (r.road != Road::Frame) {
                EXPECT_TRUE(engine.Picture().isNull());
            }
            // The busy guard must be released on every route and outcome, or later runs would be
            // refused.
            EXPECT_FALSE(BusyGuard::isBusy());
            // Unloading gives the next route and case a fresh window and history.
            MainWindow::unload();
            processEvents();
        }
    }
    // The Caption in the shipped language file, under the runner's section, must be the same text
    // as kNoMemory.
    EXPECT_EQ(ini::readValue(QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini"),
                             QString::fromLatin1(EffectRunner::kNoMemorySection), QStringLiteral("Caption"), {}),
              QString::fromLatin1(EffectRunner::kNoMemory))
        << "the shipped language file says the same";
}

// A thrown AppError is shown as a Critical "Error" box with the engine's own text. The run then
// keeps no undo point and no modified mark, and the rectangle stays armed for another try.
TEST_F(EffectRunnerTest, AFailingEngineShowsTheErrorHidesTheProgressAndKeepsTheSelection)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Throws;
    // The reports 0 then 40 show the panel before the throw, so hiding it afterwards is really
    // tested.
    engine.reports = {0, 40}; // the panel is up when the failure comes
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    w.picCanvas->SetSelection(10, 20, 50, 50);
    armSelection(w, CanvasSelection::kRectangle);
    const int stepsBefore = undoSteps(w);

    runner.run(kInvert);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_EQ(messages()[0].text, "The engine ran out of memory.");
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(w.pnlProgress->isHidden());
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(toolFlags().gSelectActive);
    EXPECT_FALSE(BusyGuard::isBusy());
}

// The expected log shows that the region is set once the engine holds the picture. The rectangle
// is sent with exclusive right and bottom: 10+200=210 and 20+100=120. A final setPicture releases
// the engine's copy.
TEST_F(EffectRunnerTest, ARectangleLimitsTheEffectAndIsDroppedAfterwards)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    w.picCanvas->SetSelection(10, 20, 200, 100);
    armSelection(w, CanvasSelection::kRectangle);

    runner.run(kInvert);

    // The engine lets go of its copy once the photo has taken the result.
    EXPECT_EQ(engine.calls,
              QStringList({"setPicture", "ResetRegion", "ResetRegion", "SetRectRegion(10,20,210,120)", "Invert regionOnly=1",
                           "setPicture"}));
    EXPECT_TRUE(engine.Picture().isNull());
    // mSelRect keeps left, top, right and bottom, so it matches the region sent to the engine.
    EXPECT_EQ(w.selection().mSelRect, (std::array<qint32, 4>{10, 20, 210, 120}));
    const QRect inside(10, 20, 200, 100);
    // The FakeEngine paints the whole 200x100 region red, so all 20000 pixels inside differ and
    // none outside do.
    EXPECT_EQ(pixelsDiffering(before, w.picCanvas->Picture(), inside, false), 0);
    EXPECT_EQ(pixelsDiffering(before, w.picCanvas->Picture(), inside, true), 200 * 100);
    // After a successful run the selection is cleared to zeros, the tool is turned off and the
    // shape is reset to 0.
    int left = -1, top = -1, width = -1, height = -1;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(std::tie(left, top, width, height), std::make_tuple(0, 0, 0, 0));
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_EQ(w.picCanvas->SelectionShape(), 0);
}

// Only a zero width counts as no selection: a rectangle or ellipse 0 wide asks, while a rectangle
// 10 wide and 0 high runs.
TEST_F(EffectRunnerTest, OnlyASelectionWithoutWidthAsksForASelectionFirst)
{
    const struct {
        int shape;
        int width, height;
        bool asks;
    } cases[] = {
        {CanvasSelection::kRectangle, 0, 50, true},
        {CanvasSelection::kEllipse, 0, 50, true},
        {CanvasSelection::kRectangle, 10, 0, false}, // only the width is looked at
    };
    for (const auto& c : cases) {
        MainWindow& w = photoWindow();
        FakeEngine engine;
        EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
        w.picCanvas->SetSelection(10, 20, c.width, c.height);
        armSelection(w, c.shape);
        // The drag corners are set to match the selection, since an ellipse takes its box from
        // them.
        w.selection().mDragStartX = 10, w.selection().mDragStartY = 20, w.selection().mDragCurX = 10 + c.width,
        w.selection().mDragCurY = 20 + c.height;
        // The tip is hidden first, so any showing after the run comes from the runner asking.
        w.picTip->hide();
        const int stepsBefore = undoSteps(w);

        runner.run(kInvert);

        EXPECT_EQ(!w.picTip->isHidden(), c.asks) << c.shape;
        EXPECT_EQ(undoSteps(w), stepsBefore + (c.asks ? 0 : 1));
        EXPECT_EQ(photoFlags().gPhotoModified, !c.asks);
        // When it asks, the selection stays armed and no undo point or modified mark is made.
        EXPECT_EQ(toolFlags().gSelectActive, c.asks);
        EXPECT_EQ(engine.calls.filter("Invert").size(), c.asks ? 0 : 1);
        w.close();
        processEvents();
    }
}

// The drag went right to left: x from 200 to 150, y from 100 to 160.
TEST_F(EffectRunnerTest, TheEllipseIsTheBoxOfTheDragWhicheverWayItWent)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    w.picCanvas->SetSelection(150, 100, 50, 60);
    armSelection(w, CanvasSelection::kEllipse);
    w.selection().mDragStartX = 200, w.selection().mDragStartY = 100, w.selection().mDragCurX = 150,
    w.selection().mDragCurY = 160;

    runner.run(kInvert);

    // The region is the sorted box of the drag corners, 150,100 to 200,160, whichever corner the
    // drag started from.
    EXPECT_TRUE(engine.calls.contains("SetEllipseRegion(150,100,200,160)")) << engine.calls.join(" | ").toStdString();
    EXPECT_TRUE(engine.calls.contains("Invert regionOnly=1"));
}

// For a lasso, the engine inverts the whole picture (regionOnly=0); only the part inside the
// outline is then kept on the photo.
TEST_F(EffectRunnerTest, ALassoChangesOnlyTheInsideOfTheOutlineAndOneUndoTakesItBack)
{
    MainWindow& w = photoWindow(300, 200);
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    armSelection(w, CanvasSelection::kLasso);
    // The outline is the 100x80 box at 50,40. The check box at 45,35, 110x90, leaves a 5-pixel
    // margin around it.
    w.picCanvas->SetFreehandSelection(QPolygon(QRect(50, 40, 100, 80)));
    // 99 is only a marker value, to see the pointer put back to 0 afterwards.
    w.picCanvas->setMousePointer(99);
    const int stepsBefore = undoSteps(w);

    runner.run(kInvert);

    EXPECT_TRUE(engine.calls.contains("Invert regionOnly=0"));
    const QImage after = w.picCanvas->Picture();
    EXPECT_EQ(pixelsDiffering(before, after, QRect(45, 35, 110, 90), false), 0);
    // The middle of the outline takes the FakeEngine's red.
    EXPECT_EQ(after.pixel(100, 80), qRgb(255, 0, 0));
    EXPECT_FALSE(w.picCanvas->HasFreehandSelection());
    EXPECT_EQ(w.picCanvas->MousePointer(), 0);
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
    EXPECT_EQ(w.picThumb->Picture(), after);
    // The small copy is rebuilt: 300x200 scaled so its longer side is 480.
    EXPECT_EQ(w.pic2nd->ImageWidth(), 480);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
    // The whole 300x200 photo is 240000 bytes, so the step must stay under 60000; it keeps only
    // the area around the outline.
    EXPECT_LT(w.picCanvas->history().bytesHeld(), before.sizeInBytes() / 4) << "the step keeps the outline's box";
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->Picture(), before);
    w.picCanvas->Redo();
    EXPECT_EQ(w.picCanvas->Picture(), after);
}

// Called through runLassoVariant directly. A refused lasso leaves the pixels and the outline
// alone, but it still stores an undo point, marks the photo and resets the pointer.
TEST_F(EffectRunnerTest, ARefusedLassoEffectKeepsPhotoAndOutlineButStillCounts)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Refused;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    armSelection(w, CanvasSelection::kLasso);
    w.picCanvas->SetFreehandSelection(QPolygon(QRect(50, 40, 100, 80)));
    w.picCanvas->setMousePointer(99);
    const int stepsBefore = undoSteps(w);

    runner.runLassoVariant(kInvertLasso);

    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_TRUE(w.picCanvas->HasFreehandSelection());
    EXPECT_TRUE(engine.Picture().isNull()) << "a refused run lets go of the engine's copy as well";
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_EQ(w.picCanvas->MousePointer(), 0);
}

// No photo is needed. With gShowProgress on, 0 shows the panel, 50 moves the bar and 100 hides it.
// With it off, a report never shows the panel.
TEST_F(EffectRunnerTest, ProgressShowsMovesAndHidesThePanelUnlessPreviewsAreBeingMade)
{
    MainWindow& w = loadMainWindow();
    FakeEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    ownEffectFlags().gShowProgress = true;

    runner.PixTwix1_Progress(0);
    EXPECT_FALSE(w.pnlProgress->isHidden());
    runner.PixTwix1_Progress(50);
    EXPECT_FALSE(w.pnlProgress->isHidden());
    EXPECT_EQ(w.pnlProgress->pBar1->Value(), 50.0);
    runner.PixTwix1_Progress(100);
    EXPECT_TRUE(w.pnlProgress->isHidden());

    ownEffectFlags().gShowProgress = false;
    runner.PixTwix1_Progress(50);
    EXPECT_TRUE(w.pnlProgress->isHidden());
}

// The reports 0 and 100 make FakeEngine call the hook on the 0 report, while Invert is still
// running.
TEST_F(EffectRunnerTest, NoSecondEffectStartsWhileOneIsInsideTheEngine)
{
    MainWindow& w = photoWindow();
    FakeEngine engine;
    engine.reports = {0, 100};
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const EffectMember sharpen{.name = "ApplyBasicSFX3", .operation = [](EffectEngine& e, bool r) { return e.Sharpen(r); }};
    // This re-entry must be refused: no Sharpen call and only one undo point.
    engine.duringOperation = [&] { runner.run(sharpen); };
    const int stepsBefore = undoSteps(w);

    runner.run(kInvert);

    EXPECT_EQ(engine.calls.filter("Sharpen").size(), 0);
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
}

// The engine works off the window's thread while the window runs its events. Whatever
// they are (a timer, a repaint, a second run of the effect, the progress panel's
// reports), the photo changes only when the work has ended, and once: one undo point, the
// result applied one time, nothing put in place again by anything that comes after.
TEST_F(EffectRunnerTest, TheResultAndItsUndoPointArePutInPlaceOnceWhateverTheWindowRunsMeanwhile)
{
    MainWindow& w = photoWindow(2000, 1000); // large: worked off the window's thread
    PixTwixEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    const int stepsBefore = undoSteps(w);
    // The work goes on once the window has run a series of events, each posted by the
    // one before: the window's thread is free while the engine works (a thread that only
    // let events run now and then would never get to the end of them).
    auto windowRan = std::make_shared<std::atomic<bool>>(false);
    // Whatever thread asks the engine for memory waits here until the window's event chain has
    // run, or at most 30 seconds. So the work cannot end before the window has had its turn.
    engine.setPictureAllocator([windowRan](QSize size, QImage::Format format) {
        const QDeadlineTimer limit(30000);
        while (!*windowRan && !limit.hasExpired())
            QThread::yieldCurrentThread();
        return QImage(size, format);
    });
    // These start at the failing values, so if the hop callback never ran, both checks fail.
    bool busyMeanwhile = false;
    bool changedMeanwhile = true;
    // Runs after a chain of 40 posted events, while the engine is still waiting in the allocator.
    afterEventHops(40, [&] {
        busyMeanwhile = BusyGuard::isBusy();
        changedMeanwhile = w.picCanvas->Picture() != before || undoSteps(w) != stepsBefore || photoFlags().gPhotoModified;
        runner.run(kInvert); // a second click's work, refused while the first runs
        w.repaint();
        *windowRan = true;
    });

    runner.run(kInvert);
    // Runs events so the finished work can be put in place on the window's thread.
    processEvents(50);

    EXPECT_TRUE(busyMeanwhile);
    EXPECT_FALSE(changedMeanwhile) << "nothing is put in place before the work has ended";
    // Inverting twice would give back the original, so an exact single inversion shows the result
    // was applied once.
    QImage inverted = before;
    inverted.invertPixels();
    EXPECT_EQ(w.picCanvas->Picture(), inverted) << "inverted once";
    EXPECT_EQ(undoSteps(w), stepsBefore + 1);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.pnlProgress->isHidden());
    w.picCanvas->Undo();
    EXPECT_EQ(w.picCanvas->Picture(), before);
}

// 3000x2000 gives 480x320, 2000x3000 gives 320x480, and 300x300 is scaled up to 480x480.
TEST_F(EffectRunnerTest, TheSmallCopyIs480PixelsOnItsLongerSide)
{
    const struct {
        int width, height, smallWidth, smallHeight;
    } cases[] = {{3000, 2000, 480, 320}, {2000, 3000, 320, 480}, {300, 300, 480, 480}};
    for (const auto& c : cases) {
        MainWindow& w = photoWindow(c.width, c.height);
        // picCM1 is given a picture first, so the test sees CreateDummyPicture empty it.
        w.picCM1->setPicture(QImage(8, 8, QImage::Format_RGB32));
        w.effects().CreateDummyPicture();
        EXPECT_EQ(w.pic2nd->ImageWidth(), c.smallWidth) << c.width << "x" << c.height;
        EXPECT_EQ(w.pic2nd->ImageHeight(), c.smallHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(w.picCM1->isEmpty());
        w.close();
        processEvents();
    }
}

// A large photo's effect runs on a thread of its own: a thread the system cannot start
// (an address-space limit leaves no room for its stack) is memory that ran short, told in
// the same plain words, never as "Resource temporarily unavailable"; nothing changes.
TEST_F(EffectRunnerTest, AnEffectWhoseThreadCannotStartSaysMemoryRanShort)
{
    MainWindow& w = photoWindow(2000, 1000);
    PixTwixEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    const int stepsBefore = undoSteps(w);
    {
        // Thread starts are refused only while this object lives, so the second run below has a
        // thread again.
        const ThreadStartRefusal noThreads;
        runner.run(kInvert);
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QString::fromLatin1(EffectRunner::kNoMemory));
    EXPECT_EQ(w.picCanvas->Picture(), before);
    EXPECT_EQ(undoSteps(w), stepsBefore);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_FALSE(BusyGuard::isBusy());

    runner.run(kInvert); // room again
    EXPECT_NE(w.picCanvas->Picture(), before);
    // The message count stays at 1: the successful run shows nothing new.
    EXPECT_EQ(messages().size(), 1);
}

// With the real engine on a 64x48 photo, only the 20x10 rectangle at 8,4 is inverted, and Undo
// restores it byte for byte.
TEST_F(EffectRunnerTest, WithTheRealEngineOnlyTheRectangleChangesAndUndoGivesBackTheExactBytes)
{
    MainWindow& w = photoWindow(64, 48);
    PixTwixEngine engine;
    EffectRunner runner(w.effectRunnerParts(), w.selection(), engine);
    const QImage before = w.picCanvas->Picture();
    w.picCanvas->SetSelection(8, 4, 20, 10);
    armSelection(w, CanvasSelection::kRectangle);

    runner.run(kInvert);

    const QImage after = w.picCanvas->Picture();
    const QRect inside(8, 4, 20, 10);
    EXPECT_EQ(pixelsDiffering(before, after, inside, false), 0);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ASSERT_EQ(after.pixel(x, y) & 0xFFFFFF, ~before.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    // The undo step keeps the changed rectangle, not the whole photo.
    EXPECT_LE(w.picCanvas->history().bytesHeld(), qint64(inside.width()) * inside.height() * 4);
    w.picCanvas->Undo();
    const QImage undone = w.picCanvas->Picture();
    ASSERT_EQ(undone.size(), before.size());
    for (int y = 0; y < before.height(); ++y)
        ASSERT_EQ(0, memcmp(undone.constScanLine(y), before.constScanLine(y), static_cast<size_t>(before.width()) * 4));
    w.picCanvas->Redo();
    EXPECT_EQ(w.picCanvas->Picture(), after);
}

} // namespace
