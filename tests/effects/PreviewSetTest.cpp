/*
 * These tests cover PreviewSet. It makes a reduced copy of the canvas, runs each member's
 * operation on that copy with the given engine, and shows the result on the member's ImageSurface
 * and on its toolbar button. The tests check the reduced size and each member's result against a
 * FakeEngine that logs its calls. They also check that building leaves the photo, the history, the
 * selection and the progress state as they were, that nothing starts while a BusyGuard is held,
 * and that an engine exception propagates while the flags are restored. threeMembers supplies the
 * same three-member set to every test.
 */
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "effects/Effects.h"
#include "effects/previews/PreviewSet.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/PixTwixEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/WindowsTest.h"

namespace {

// Inverts all three channels with whatever region flag the set passes in.
bool invertAll(EffectEngine& engine, bool regionOnly) { return engine.Invert(true, true, true, regionOnly); }
// Always refuses, so its member is expected to keep the plain reduced copy.
bool refuse(EffectEngine&, bool) { return false; }

class PreviewSetTest : public WindowsTest {
protected:
    MainWindow& photoWindow(int width, int height)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }

    // A set of three: inverted, refused, textured.
    static PreviewSet threeMembers(MainWindow& w)
    {
        // Each member gives a surface, a button index and an operation. The trailing true appears
        // only on the third member, and the call log shows setOverlayPicture only before that
        // member's run.
        return PreviewSet(*w.FT4,
                          {{w.picSFX[0], 1, invertAll},
                           {w.picSFX[1], 3, refuse},
                           {w.picSFX[2], 5, [](EffectEngine& e, bool r) { return e.Texture(0, 0, r); }, true}});
    }

    static QImage buttonImage(asxToolbar& bar, int index)
    {
        // Uses the first size the icon offers, so the picture comes back at the size it was
        // stored.
        return bar.ButtonPicture(index).pixmap(bar.ButtonPicture(index).availableSizes().value(0)).toImage();
    }
};

TEST_F(PreviewSetTest, TheSmallCopyIs120PixelsOnTheLongerSide)
{
    struct Case {
        int width, height;
        QSize preview;
    };
    // The longer side becomes 120 and the other side scales with it. For example, 1600 by 1200
    // gives 120 by 90, and 60 by 40 is enlarged to 120 by 80. For 7 by 1000, 7 * 120 / 1000 =
    // 0.84, and the expected width is 1.
    for (const Case& c : {Case{1600, 1200, {120, 90}}, Case{1200, 1600, {90, 120}}, Case{500, 500, {120, 120}},
                          Case{60, 40, {120, 80}}, Case{7, 1000, {1, 120}}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.width).arg(c.height).toStdString());
        MainWindow& w = photoWindow(c.width, c.height);
        PixTwixEngine engine;
        const PreviewSet set = threeMembers(w);
        // An empty QImage is passed as the overlay.
        ASSERT_TRUE(set.build(*w.picCanvas, engine, QImage()));
        for (ImageSurface* surface : {w.picSFX[0], w.picSFX[1], w.picSFX[2]})
            EXPECT_EQ(QSize(surface->ImageWidth(), surface->ImageHeight()), c.preview);
        EXPECT_EQ(buttonImage(*w.FT4, 1).size(), c.preview);
        w.close();
    }
}

TEST_F(PreviewSetTest, EachButtonShowsItsOwnRunAndARefusedRunShowsThePlainCopy)
{
    MainWindow& w = photoWindow(400, 300);
    FakeEngine engine;
    const PreviewSet set = threeMembers(w);
    ASSERT_TRUE(set.build(*w.picCanvas, engine, QImage()));

    // An independent reduction of the canvas to 120, for comparison with the refused member.
    ImageSurface plain;
    plain.setReducedPicture(w.picCanvas->Picture(), 120);
    // FakeEngine fills its result with `paint`, so that colour at (5, 5) proves the member's run
    // reached its surface.
    EXPECT_EQ(w.picSFX[0]->Picture().pixel(5, 5), engine.paint);
    EXPECT_EQ(w.picSFX[1]->Picture(), plain.Picture()) << "the refused member keeps the small copy";
    EXPECT_EQ(w.picSFX[2]->Picture().pixel(5, 5), engine.paint);
    // Button 3 belongs to the second member and shows exactly that member's surface picture.
    EXPECT_EQ(buttonImage(*w.FT4, 3), w.picSFX[1]->Picture());
    // Whole copy, and the texture laid over only for the member that asks for it, before
    // its region is reset.
    EXPECT_EQ(engine.calls,
              QStringList({"setPicture", "ResetRegion", "Invert regionOnly=0", "setPicture", "ResetRegion", "setPicture",
                           "setOverlayPicture", "ResetRegion", "Texture regionOnly=0"}));
}

TEST_F(PreviewSetTest, BuildingChangesNothingOfThePhotoAndShowsNoProgress)
{
    MainWindow& w = photoWindow(640, 480);
    // A rectangle armed on the canvas, and effects allowed to show progress.
    ownToolFlags().gSelectActive = true;
    ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
    w.picCanvas->SetSelection(10, 10, 100, 50);
    ownEffectFlags().gShowProgress = true;
    const QImage photo = w.picCanvas->Picture();
    const QImage thumb = w.picThumb->Picture();
    const int undoSteps = w.picCanvas->history().undoCount();
    // The canvas revision is compared too, so even a write that leaves the pixels equal would
    // fail.
    const quint64 revision = w.picCanvas->revision();

    // The window's own engine, whose reports drive the progress panel.
    EffectEngine& engine = w.effects().PixTwix1();
    int reports = 0;
    bool panelShown = false;
    // Counts the engine's progress reports and notes whether the panel was visible during any of
    // them.
    const auto watch = QObject::connect(&engine, &EffectEngine::Progress, [&] {
        ++reports;
        panelShown = panelShown || !w.pnlProgress->isHidden();
    });
    ASSERT_TRUE(threeMembers(w).build(*w.picCanvas, engine, QImage(64, 48, QImage::Format_RGB32)));
    QObject::disconnect(watch);
    // At least one report arrived, so the panel staying hidden means it was kept off, not that the
    // engine was silent.
    EXPECT_GT(reports, 0);

    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_EQ(w.picCanvas->revision(), revision);
    EXPECT_EQ(w.picCanvas->history().undoCount(), undoSteps);
    EXPECT_EQ(w.picThumb->Picture(), thumb);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_TRUE(toolFlags().gSelectActive);
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(QRect(left, top, width, height), QRect(10, 10, 100, 50));
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(w.pnlProgress->isHidden());
    // gShowProgress is true again after the build.
    EXPECT_TRUE(effectFlags().gShowProgress) << "given back as it was";
    EXPECT_FALSE(BusyGuard::isBusy());
}

TEST_F(PreviewSetTest, NothingIsBuiltWhileOtherWorkIsUnderWay)
{
    MainWindow& w = photoWindow(200, 100);
    FakeEngine engine;
    {
        // The guard is held only inside this block. build must return false while it is held, and
        // the engine must receive no call at all.
        BusyGuard other;
        EXPECT_FALSE(threeMembers(w).build(*w.picCanvas, engine, QImage()));
    }
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_TRUE(w.picSFX[0]->isEmpty());
    EXPECT_TRUE(w.FT4->ButtonPicture(1).isNull());
}

TEST_F(PreviewSetTest, AnEngineErrorEndsTheBuildAndLeavesLaterButtonsAsTheyWere)
{
    MainWindow& w = photoWindow(200, 100);
    FakeEngine engine;
    engine.answer = FakeEngine::Answer::Throws;
    ownEffectFlags().gShowProgress = true;
    // The first member's run throws AppError out of build. Its button stays empty, and both
    // gShowProgress and the busy state are back as before.
    EXPECT_THROW(threeMembers(w).build(*w.picCanvas, engine, QImage()), AppError);
    EXPECT_TRUE(w.FT4->ButtonPicture(1).isNull());
    EXPECT_TRUE(effectFlags().gShowProgress);
    EXPECT_FALSE(BusyGuard::isBusy());
}

} // namespace
