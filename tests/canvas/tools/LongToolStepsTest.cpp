// The canvas tools' long steps on a large photo: the work runs off the window's thread
// while the window runs its events (repaints, timers, the progress). Whatever runs
// meanwhile, the step itself again included, the photo changes once, when the work has
// ended: one undo point, one result, the panel gone.
#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasMouse.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/EventHops.h"
#include "support/WindowsTest.h"

#include <QPolygon>

#include <functional>

namespace {

class LongToolStepsTest : public WindowsTest {};

constexpr int kHops = 40;

struct Step {
    const char* name;
    std::function<void(MainWindow&)> prepare;
    std::function<void(MainWindow&)> run;
    std::function<bool(const QImage& before, const QImage& after)> done;
};

TEST_F(LongToolStepsTest, EachStepChangesThePhotoOnceWhenItsWorkHasEnded)
{
    const Step steps[] = {
        {"free resize",
         [](MainWindow& w) {
             ownToolFlags().gFreeResizeMode = true;
             w.picCanvas->setMouseMode(mouseMode::kResizeHandles);
             w.picCanvas->SetSelection(0, 0, 1800, 1200);
         },
         [](MainWindow& w) { w.mouse().picCanvas_MouseUp(1, 0, 0, 0); },
         [](const QImage&, const QImage& after) { return after.size() == QSize(1800, 1200); }},
        {"cut-out",
         [](MainWindow& w) {
             w.crop().cmdCropCut_Click();
             w.picCanvas->SetFreehandSelection(QPolygon({QPoint(100, 100), QPoint(1500, 200), QPoint(900, 1300)}));
         },
         [](MainWindow& w) { w.crop().InverseDelete(); },
         [](const QImage& before, const QImage& after) {
             return after.size() == before.size() && after.pixel(900, 500) != before.pixel(900, 500)
                 && after.pixel(10, 10) == before.pixel(10, 10);
         }},
        {"colour focus", [](MainWindow& w) { w.colourFocus().cmdTool11_Click(); },
         [](MainWindow& w) { w.colourFocus().cmdApplyColourFocus_Click(); },
         [](const QImage& before, const QImage& after) {
             const QRgb grey = after.pixel(1000, 700);
             return after.size() == before.size() && qRed(grey) == qGreen(grey) && qGreen(grey) == qBlue(grey);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        MainWindow& w = loadMainWindow();
        openPhoto(w, 2000, 1500);
        step.prepare(w);
        const QImage before = w.picCanvas->Picture();
        const int stepsBefore = w.picCanvas->history().undoCount();

        // The window's thread is free all through the work: a run of events, each
        // posted by the one before, goes through while the photo is still as it was (a
        // step that only let events run now and then would see a few of them).
        bool busyMeanwhile = false;
        bool changedMeanwhile = true;
        afterEventHops(kHops, [&] {
            busyMeanwhile = BusyGuard::isBusy();
            changedMeanwhile = w.picCanvas->Picture() != before;
            step.run(w); // the same step again, refused while the first works
            w.repaint();
        });
        step.run(w);
        processEvents(50);

        EXPECT_TRUE(busyMeanwhile) << "the timer ran while the work did";
        EXPECT_FALSE(changedMeanwhile);
        EXPECT_TRUE(step.done(before, w.picCanvas->Picture()));
        EXPECT_EQ(w.picCanvas->history().undoCount(), stepsBefore + 1);
        EXPECT_TRUE(w.pnlProgress->isHidden());
        EXPECT_FALSE(BusyGuard::isBusy());
        w.picCanvas->Undo();
        EXPECT_EQ(w.picCanvas->Picture(), before);
        w.close();
        processEvents();
    }
}

} // namespace
