/*
 * Checks the twelve numbered special effects, each in a basic form with fixed values and an
 * advanced form read from the settings panel. Most tests call SpecialEffects directly through
 * `recorded()`, which builds an EffectRunner and SpecialEffects around the test's ValueEngine, so
 * every engine call and its arguments can be compared as text. The toolbar tests go through the
 * main window instead: the FT4 toolbar, the `cmdTool10` button, and the settings panel's Apply and
 * close buttons. ValueEngine adds a `values` log of operations with their arguments on top of
 * FakeEngine's own `calls` log and `paint` colour, which the tests also read.
 */
#include "FakeEngine.h"

#include "app/mainwindow/MainWindow.h"
#include "canvas/tools/CanvasSelection.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "effects/EffectRunner.h"
#include "effects/Effects.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "effects/sfx/SpecialEffectTable.h"
#include "effects/sfx/SpecialEffects.h"
#include "platform/units/Colour.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/image/view/ImageSurface.h"
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/ToolPanels.h"
#include "shell/panels/PictureBox.h"
#include "support/WindowsTest.h"

#include <QPolygon>
#include <QRadioButton>
#include <QTimer>

#include <memory>

namespace {

// Records every special-effect operation with the values it was given.
class ValueEngine : public FakeEngine {
public:
    // One entry per operation. Operations that take a region flag get a " region=0" or " region=1"
    // suffix.
    QStringList values;

    // Each override records its call first and then forwards to FakeEngine. `note` always returns
    // true, so the forward always happens and its answer becomes the result.
    bool Solarize(int r, int g, int b, bool above, bool ro) override
    {
        return note(QStringLiteral("Solarize %1 %2 %3 %4").arg(r).arg(g).arg(b).arg(above), ro)
            && FakeEngine::Solarize(r, g, b, above, ro);
    }
    bool Colorize(int r, int g, int b, bool ro) override
    {
        return note(QStringLiteral("Colorize %1 %2 %3").arg(r).arg(g).arg(b), ro) && FakeEngine::Colorize(r, g, b, ro);
    }
    bool HighPass(int level, bool ro) override
    {
        return note(QStringLiteral("HighPass %1").arg(level), ro) && FakeEngine::HighPass(level, ro);
    }
    bool Sharpen(bool ro) override { return note(QStringLiteral("Sharpen"), ro) && FakeEngine::Sharpen(ro); }
    bool Mosaic(int h, int w, bool ro) override
    {
        return note(QStringLiteral("Mosaic %1 %2").arg(h).arg(w), ro) && FakeEngine::Mosaic(h, w, ro);
    }
    bool OilPaint(int a, bool ro) override
    {
        return note(QStringLiteral("OilPaint %1").arg(a), ro) && FakeEngine::OilPaint(a, ro);
    }
    bool Blur(int a, bool ro) override { return note(QStringLiteral("Blur %1").arg(a), ro) && FakeEngine::Blur(a, ro); }
    bool Texture(int a, int s, bool ro) override
    {
        return note(QStringLiteral("Texture %1 %2").arg(a).arg(s), ro) && FakeEngine::Texture(a, s, ro);
    }
    bool ColorEmboss(int d, bool ro) override
    {
        return note(QStringLiteral("ColorEmboss %1").arg(d), ro) && FakeEngine::ColorEmboss(d, ro);
    }
    // The nine kernel values are written as three rows separated by " / ", followed by the divisor
    // and the bias.
    bool Convolve3x3(float k1, float k2, float k3, float k4, float k5, float k6, float k7, float k8, float k9, float divisor,
                     int bias, bool ro) override
    {
        // The divisor and bias go in a second string, so their markers stay %1 and %2 after the
        // nine kernel markers.
        return note(QStringLiteral("Convolve3x3 %1 %2 %3 / %4 %5 %6 / %7 %8 %9")
                            .arg(k1)
                            .arg(k2)
                            .arg(k3)
                            .arg(k4)
                            .arg(k5)
                            .arg(k6)
                            .arg(k7)
                            .arg(k8)
                            .arg(k9)
                        + QStringLiteral(" / %1 %2").arg(divisor).arg(bias),
                    ro)
            && FakeEngine::Convolve3x3(k1, k2, k3, k4, k5, k6, k7, k8, k9, divisor, bias, ro);
    }
    // Tile, Perspective and Reflect take no region flag, so their entries carry no region suffix.
    bool Tile(int w, int h) override { return note(QStringLiteral("Tile %1 %2").arg(w).arg(h)) && FakeEngine::Tile(w, h); }
    bool Perspective(int a, int r, int g, int b) override
    {
        return note(QStringLiteral("Perspective %1 %2 %3 %4").arg(a).arg(r).arg(g).arg(b))
            && FakeEngine::Perspective(a, r, g, b);
    }
    bool Reflect(int d) override { return note(QStringLiteral("Reflect %1").arg(d)) && FakeEngine::Reflect(d); }

private:
    // With no region flag given, the call is recorded bare. Booleans show as 0 or 1, as the
    // expected strings in the tests show.
    bool note(const QString& call, std::optional<bool> regionOnly = std::nullopt)
    {
        values << (regionOnly ? call + QStringLiteral(" region=%1").arg(*regionOnly) : call);
        return true;
    }
};

class SpecialEffectsTest : public WindowsTest {
protected:
    MainWindow& photoWindow(int width = 300, int height = 200)
    {
        MainWindow& w = loadMainWindow();
        openPhoto(w, width, height);
        ownPhotoFlags().gPhotoModified = false;
        return w;
    }

    // The special effects driven through a recording engine instead of the window's.
    SpecialEffects& recorded(MainWindow& w)
    {
        // Both objects are built anew on each call. SpecialEffects holds the runner, and the
        // runner holds the test's engine.
        m_runner = std::make_unique<EffectRunner>(w.effectRunnerParts(), w.selection(), engine);
        m_effects
            = std::make_unique<SpecialEffects>(w.specialEffectsParts(), w.toolEndingParts(),
                                               SpecialEffects::Areas{w.photo(), w.toolPanels(), w.settings(), *m_runner});
        return *m_effects;
    }

    // Arms a rectangle in both places the effects read it: the global tool flags and the canvas's
    // own selection and mouse mode.
    static void armRectangle(MainWindow& w, int left, int top, int width, int height)
    {
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kRectangle;
        w.picCanvas->setMouseMode(mouseMode::kRectangle);
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        w.picCanvas->SetSelection(left, top, width, height);
    }

    static int undoSteps(MainWindow& w) { return w.picCanvas->history().undoCount(); }

    // The button's own state: the side panel around it is disabled while progress shows.
    static bool selectionToolEnabled(MainWindow& w) { return w.cmdTool2->isEnabledTo(w.cmdTool2->parentWidget()); }

    // The effects go first and then the runner they were built on, both before the window base is
    // torn down.
    void TearDown() override
    {
        m_effects.reset();
        m_runner.reset();
        WindowsTest::TearDown();
    }

    // A member, so it outlives the runner and the effects that hold it.
    ValueEngine engine;

private:
    std::unique_ptr<EffectRunner> m_runner;
    std::unique_ptr<SpecialEffects> m_effects;
};

TEST_F(SpecialEffectsTest, EveryEffectPassesItsValuesInOrder)
{
    MainWindow& w = photoWindow(1000, 750);
    SpecialEffects& sfx = recorded(w);
    SfxSettingsPanel& panel = *w.panelSFX;
    // Every slider gets a distinct value, so each advanced call shows which slider fed which
    // argument.
    panel.sldSFX1_1->setValue(10);
    panel.sldSFX1_2->setValue(20);
    panel.sldSFX1_3->setValue(30);
    panel.sldSFX2_1->setValue(40);
    panel.sldSFX2_2->setValue(50);
    panel.sldSFX2_3->setValue(60);
    panel.sldSFX4_1->setValue(5);
    panel.sldSFX4_2->setValue(20);
    panel.sldSFX5->setValue(2);
    panel.sldSFX6_1->setValue(9);
    panel.sldSFX7->setValue(70);
    panel.sldSFX8_1->setValue(20);
    panel.sldSFX8_2->setValue(1);
    panel.optHighPass[3]->setChecked(true);        // perspective "Style 1"
    panel.CP1->setBackColor(rgbColour(255, 0, 0)); // a pure red swatch
    ownEffectFlags().gReflectDir = 0;              // the toolbox's second button

    // The basic forms ignore the sliders. Tile here is the photo's sides over five: 1000 / 5 = 200
    // and 750 / 5 = 150.
    const char* const basic[] = {"Solarize 180 180 180 1 region=0",
                                 "Colorize 255 0 0 region=0",
                                 "HighPass 0 region=0",
                                 "Mosaic 10 10 region=0",
                                 "OilPaint 6 region=0",
                                 "Blur 6 region=0",
                                 "Texture 0 0 region=0",
                                 "Tile 200 150",
                                 "ColorEmboss 1 region=0",
                                 "Convolve3x3 1 1 1 / 1 -7 1 / 1 1 1 / 1 0 region=0",
                                 "Perspective -30 255 255 255",
                                 "Reflect 1"};
    // The advanced forms read the panel. Mosaic takes 5 and 20 from the 4_x sliders, and Tile
    // gives 1000 / 20 = 50 and 750 / 1 = 750 from the 8_x sliders.
    const char* const advanced[] = {"Solarize 10 20 30 1 region=0",
                                    "Colorize 40 50 60 region=0",
                                    "Sharpen region=0",
                                    "Mosaic 5 20 region=0",
                                    "OilPaint 2 region=0",
                                    "Blur 9 region=0",
                                    "Texture 70 0 region=0",
                                    "Tile 50 750",
                                    "ColorEmboss 1 region=0",
                                    "Convolve3x3 1 1 1 / 1 -7 1 / 1 1 1 / 1 0 region=0",
                                    "Perspective 30 255 0 0",
                                    "Reflect 0"};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // A fresh 1000x750 picture each round keeps the sizes derived from the photo the same
        // after effects that change the photo.
        w.picCanvas->setPicture(QImage(1000, 750, QImage::Format_RGB32)); // Tile and Perspective
        engine.values.clear();
        // Basic then advanced, so each round records exactly two entries, in that order.
        sfx.ApplyBasicSFX(n);
        sfx.ApplyAdvancedSFX(n);
        EXPECT_EQ(engine.values, QStringList({basic[n - 1], advanced[n - 1]}));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpecialEffectsTest, TextureLaysItsPictureOverThePhotoBeforeItRuns)
{
    MainWindow& w = photoWindow();
    recorded(w).ApplyBasicSFX(7);
    // The overlay must be set before Texture runs, so its index has to be the smaller one.
    const qsizetype overlay = engine.calls.indexOf("setOverlayPicture");
    ASSERT_GE(overlay, 0);
    EXPECT_LT(overlay, engine.calls.indexOf("Texture regionOnly=0"));
}

TEST_F(SpecialEffectsTest, ABasicEffectOnARectangleRunsInItsRegionAndDropsTheSelection)
{
    MainWindow& w = photoWindow();
    SpecialEffects& sfx = recorded(w);
    armRectangle(w, 10, 20, 200, 100);
    sfx.ApplyBasicSFX(1);
    // The region is given as left, top, right, bottom: 10 + 200 = 210 and 20 + 100 = 120.
    EXPECT_TRUE(engine.calls.contains("SetRectRegion(10,20,210,120)"));
    EXPECT_EQ(engine.values, QStringList{"Solarize 180 180 180 1 region=1"});
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
}

TEST_F(SpecialEffectsTest, AnEmptySelectionShowsTheTipAndReadsNoSlider)
{
    MainWindow& w = photoWindow();
    SpecialEffects& sfx = recorded(w);
    for (int n : {6, 7}) {
        // A zero width makes the selection empty even though the flags are armed.
        armRectangle(w, 10, 10, 0, 50);
        w.cmdTool2->setEnabled(false);
        const int steps = undoSteps(w);
        sfx.ApplyAdvancedSFX(n);
        EXPECT_TRUE(w.picTip->isVisibleTo(&w));
        EXPECT_TRUE(engine.values.isEmpty());
        EXPECT_FALSE(engine.calls.contains("setOverlayPicture")) << "Texture sets no overlay";
        // Nothing runs: no undo step, the selection tool stays disabled and the flags stay as they
        // were, with the advanced flag still raised.
        EXPECT_EQ(undoSteps(w), steps);
        EXPECT_FALSE(selectionToolEnabled(w));
        EXPECT_TRUE(toolFlags().gSelectActive);
        EXPECT_TRUE(effectFlags().gAdvancedSFXApplied);
    }
}

TEST_F(SpecialEffectsTest, AFreehandOutlineGetsTheEffectOnlyInsideIt)
{
    MainWindow& w = photoWindow(200, 100);
    SpecialEffects& sfx = recorded(w);
    // A 50-pixel square outline from (10, 10) to (60, 60) on a 200x100 photo.
    const auto armLasso = [&] {
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = CanvasSelection::kLasso;
        w.picCanvas->setMouseMode(mouseMode::kFreehand);
        w.picCanvas->SetFreehandSelection(QPolygon({QPoint(10, 10), QPoint(60, 10), QPoint(60, 60), QPoint(10, 60)}));
    };
    struct Case {
        int effect;
        bool advanced;
        const char* call;
    };
    for (const Case& c :
         {Case{6, false, "Blur 6 region=0"}, Case{3, true, "HighPass 0 region=0"}, Case{7, true, "Texture 50 0 region=0"}}) {
        SCOPED_TRACE(c.call);
        armLasso();
        w.cmdTool2->setEnabled(false);
        engine.values.clear();
        const QImage before = w.picCanvas->Picture();
        const int steps = undoSteps(w);
        c.advanced ? sfx.ApplyAdvancedSFX(c.effect) : sfx.ApplyBasicSFX(c.effect);
        // The engine itself is called in its whole-picture form (region=0).
        EXPECT_EQ(engine.values, QStringList{c.call});
        // (30, 30) lies inside the outline and gets the engine's paint; (150, 80) lies outside and
        // keeps its old colour.
        EXPECT_EQ(w.picCanvas->Picture().pixel(30, 30), engine.paint);
        EXPECT_EQ(w.picCanvas->Picture().pixel(150, 80), before.pixel(150, 80));
        EXPECT_EQ(undoSteps(w), steps + 1);
        EXPECT_FALSE(toolFlags().gSelectActive);
        EXPECT_FALSE(w.picCanvas->HasFreehandSelection());
        EXPECT_FALSE(selectionToolEnabled(w)) << "the freehand form runs no extra";
    }

    // Tile has no freehand form: the whole photo, and the lasso goes with the rest.
    armLasso();
    sfx.ApplyBasicSFX(8);
    // (150, 80) lies outside the outline, yet it is painted too.
    EXPECT_EQ(w.picCanvas->Picture().pixel(150, 80), engine.paint);
    EXPECT_FALSE(toolFlags().gSelectActive);
    EXPECT_FALSE(w.picCanvas->HasFreehandSelection());
}

TEST_F(SpecialEffectsTest, ACopiedTableCarriesItsOwnFreehandForms)
{
    MainWindow& w = loadMainWindow();
    // The table is built with a picture callback that returns a static empty image.
    auto original = std::make_unique<SpecialEffectTable>(
        specialEffectTable({w.panelSFX, &w.holders.txtAngle, w.cmdTool2, w.toolEndingParts()}, []() -> const QImage& {
            static const QImage none;
            return none;
        }));
    const SpecialEffectTable copy = *original;
    original.reset(); // a row that pointed into it would now read freed memory
    int withFreehandForm = 0;
    for (const SpecialEffect& effect : copy) {
        if (!effect.basic.lasso)
            continue;
        ++withFreehandForm;
        // Basic freehand forms are named ApplySimplePoly..., and advanced ones ApplyPoly....
        EXPECT_TRUE(QByteArray(effect.basic.lasso->name).startsWith("ApplySimplePoly")) << effect.number;
        ASSERT_TRUE(effect.advanced.lasso) << effect.number;
        EXPECT_TRUE(QByteArray(effect.advanced.lasso->name).startsWith("ApplyPoly")) << effect.number;
    }
    EXPECT_EQ(withFreehandForm, 9) << "every effect but Tile and the two that change the whole photo";
}

TEST_F(SpecialEffectsTest, TileReflectionAndPerspectiveChangeTheWholePhotoAndDropTheWholeSelection)
{
    MainWindow& w = photoWindow(200, 100);
    SpecialEffects& sfx = recorded(w);
    for (bool advanced : {false, true}) {
        for (int n : {8, 11, 12}) {
            SCOPED_TRACE(testing::Message() << n << (advanced ? " advanced" : " basic"));
            // The rectangle is armed anew each round, since every run drops it.
            armRectangle(w, 10, 10, 50, 50);
            engine.calls.clear();
            const int steps = undoSteps(w);
            advanced ? sfx.ApplyAdvancedSFX(n) : sfx.ApplyBasicSFX(n);
            // No region call of any kind reaches the engine, whatever its prefix.
            EXPECT_FALSE(engine.calls.join(' ').contains("Region("));
            EXPECT_EQ(w.picCanvas->Picture().pixel(150, 80), engine.paint) << "the whole photo changed";
            EXPECT_EQ(undoSteps(w), steps + 1);
            // Never armed without a shape to drag or an outline to see.
            EXPECT_FALSE(toolFlags().gSelectActive);
            // Zero here means no selection shape is chosen.
            EXPECT_EQ(toolFlags().gSelectShape, 0);
            EXPECT_EQ(w.picCanvas->SelectionShape(), ImageDocument::ShapeNone);
            int left = 0, top = 0, width = 0, height = 0;
            w.picCanvas->GetSelection(left, top, width, height);
            EXPECT_EQ(width, 0) << "no rectangle left to limit the next effect";
            EXPECT_EQ(w.picCanvas->MouseMode(), mouseMode::kNone);
        }
    }
}

TEST_F(SpecialEffectsTest, BasicPerspectiveRunsOnceInARunOfTheProgram)
{
    MainWindow& w = photoWindow();
    SpecialEffects& sfx = recorded(w);
    // The engine refuses, yet the once-only flag and the modified flag are still set.
    engine.answer = FakeEngine::Answer::Refused;
    sfx.ApplyBasicSFX(11);
    EXPECT_TRUE(effectFlags().gPerspectiveDone) << "also when the engine refused";
    EXPECT_TRUE(photoFlags().gPhotoModified);

    openPhoto(w, 120, 80); // another photo does not bring it back
    ownPhotoFlags().gPhotoModified = false;
    const int steps = undoSteps(w);
    engine.values.clear();
    // The second basic Perspective reaches no engine, adds no undo step and does not mark the
    // photo modified.
    sfx.ApplyBasicSFX(11);
    EXPECT_TRUE(engine.values.isEmpty());
    EXPECT_EQ(undoSteps(w), steps);
    EXPECT_FALSE(photoFlags().gPhotoModified);

    // The advanced form uses the panel's values, here the defaults.
    sfx.ApplyAdvancedSFX(11);
    EXPECT_EQ(engine.values, QStringList{"Perspective -30 255 255 255"}) << "the panel's has no such limit";
}

TEST_F(SpecialEffectsTest, TileSizesFollowThePhotoDownToZero)
{
    struct Case {
        int width, height;
        const char* expected;
    };
    // Basic Tile sizes are the sides over five with whole-number division: 4 / 5 = 0 and 750 / 5 =
    // 150, then 9 / 5 = 1 and 3 / 5 = 0.
    for (const Case& c : {Case{1000, 750, "Tile 200 150"}, Case{4, 750, "Tile 0 150"}, Case{9, 3, "Tile 1 0"}}) {
        MainWindow& w = photoWindow(c.width, c.height);
        SpecialEffects& sfx = recorded(w);
        sfx.ApplyBasicSFX(8);
        EXPECT_EQ(engine.values, QStringList{c.expected});
        // The engine is shared across the windows, so its log is cleared before the next case.
        engine.values.clear();
        w.close();
    }
}

TEST_F(SpecialEffectsTest, ThePreviewsRunTheBasicValuesOnTheSmallCopy)
{
    MainWindow& w = photoWindow(1600, 1200);
    SpecialEffects& sfx = recorded(w);
    w.panelSFX->sldSFX7->setValue(90); // never read by a preview
    sfx.CreateThumbnailSFX();
    QStringList expected;
    // The preview Tile uses the small copy's sides: the 1600x1200 photo shrinks to 120x90, and 120
    // / 5 = 24, 90 / 5 = 18.
    for (const char* call :
         {"Solarize 180 180 180 1 region=0", "Colorize 255 0 0 region=0", "HighPass 0 region=0", "Mosaic 10 10 region=0",
          "OilPaint 6 region=0", "Blur 6 region=0", "Texture 0 0 region=0", "Tile 24 18", "ColorEmboss 1 region=0",
          "Convolve3x3 1 1 1 / 1 -7 1 / 1 1 1 / 1 0 region=0", "Perspective -30 255 255 255", "Reflect 1"})
        expected << call;
    EXPECT_EQ(engine.values, expected);
    for (int n = 1; n <= 12; ++n) {
        // Each effect's preview sits on button 2n − 1, and each icon holds a 120x90 picture.
        const QIcon picture = w.FT4->ButtonPicture(2 * n - 1);
        EXPECT_EQ(picture.pixmap(picture.availableSizes().value(0)).size(), QSize(120, 90)) << n;
    }
}

class SpecialEffectsToolbarTest : public SpecialEffectsTest {
protected:
    static void chooseOnToolbar(MainWindow& w, int n)
    {
        // Clicks button 2n − 1 with the key keySFXn, the same numbering the previews use.
        emit w.FT4->ButtonClick(2 * n - 1, QStringLiteral("keySFX%1").arg(n));
    }
};

TEST_F(SpecialEffectsToolbarTest, TheToolButtonBuildsThePreviewsAndTogglesTheToolbarWithoutTouchingThePhoto)
{
    MainWindow& w = loadMainWindow();
    // With no photo, the click neither shows the pager nor builds any preview.
    emit w.cmdTool10->Click();
    EXPECT_TRUE(w.hPager2->isHidden()) << "nothing without a photo";
    EXPECT_TRUE(w.FT4->ButtonPicture(1).isNull());

    openPhoto(w, 400, 600);
    ownPhotoFlags().gPhotoModified = false;
    const QImage photo = w.picCanvas->Picture();
    const int steps = undoSteps(w);
    // The first toolbar is shown and the selection tool latched first, so the test can see the
    // button hide and unlatch them.
    w.FT1->setVisible(true);
    w.cmdTool2->setValue(true);

    emit w.cmdTool10->Click();
    EXPECT_FALSE(w.hPager2->isHidden());
    EXPECT_TRUE(w.FT4->isVisibleTo(w.hPager2)) << "the bar shows in its pager";
    EXPECT_TRUE(w.FT1->isHidden());
    EXPECT_TRUE(w.cmdTool10->Value());
    EXPECT_FALSE(w.cmdTool2->Value());
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(w.picSFX[static_cast<std::size_t>(n - 1)]->ImageHeight(), 120) << n;
    EXPECT_EQ(w.picCanvas->Picture(), photo);
    EXPECT_EQ(undoSteps(w), steps);
    EXPECT_FALSE(photoFlags().gPhotoModified);
    EXPECT_EQ(w.picThumb->Picture(), photo);

    // A second click hides the pager, but the button stays latched.
    emit w.cmdTool10->Click();
    EXPECT_TRUE(w.hPager2->isHidden());
    EXPECT_TRUE(w.cmdTool10->Value());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SpecialEffectsToolbarTest, TheToolButtonKeepsAnArmedSelectionAndClearsAnUnarmedOne)
{
    MainWindow& w = photoWindow();
    armRectangle(w, 5, 5, 40, 40);
    // With the mouse mode cleared but the flags still armed, the rectangle survives the click.
    w.picCanvas->setMouseMode(mouseMode::kNone);
    emit w.cmdTool10->Click();
    EXPECT_EQ(w.picCanvas->SelectionShape(), ImageDocument::ShapeRectangle);

    // Once the flag is lowered, the same click clears the shape and the rectangle.
    ownToolFlags().gSelectActive = false;
    emit w.cmdTool10->Click();
    EXPECT_EQ(w.picCanvas->SelectionShape(), ImageDocument::ShapeNone);
    int left = 0, top = 0, width = 0, height = 0;
    w.picCanvas->GetSelection(left, top, width, height);
    EXPECT_EQ(width, 0);
}

TEST_F(SpecialEffectsToolbarTest, WithoutAdvancedSettingsAButtonRunsItsEffectAtOnce)
{
    MainWindow& w = photoWindow();
    // The settings text "0" makes a toolbar choice run its effect at once, with no panel.
    w.holders.txtSFX = QStringLiteral("0");
    emit w.cmdTool10->Click();
    w.cmdTool2->setEnabled(false);
    const QImage photo = w.picCanvas->Picture();
    const int steps = undoSteps(w);

    chooseOnToolbar(w, 8); // Tile
    EXPECT_EQ(effectFlags().gCurrentSFX, 8);
    EXPECT_EQ(undoSteps(w), steps + 1);
    EXPECT_NE(w.picCanvas->Picture(), photo);
    EXPECT_TRUE(photoFlags().gPhotoModified);
    EXPECT_TRUE(w.hPager2->isHidden());
    EXPECT_FALSE(selectionToolEnabled(w)) << "Tile leaves the selection tool as it was";
    EXPECT_TRUE(effectFlags().gShowProgress);
    EXPECT_FALSE(effectFlags().gAdvancedSFXApplied);
    // The immediate path never starts the panel's animation timer.
    EXPECT_FALSE(w.tmrAnimateSFX->isActive());

    chooseOnToolbar(w, 3); // Sharpen enables it when chosen
    EXPECT_TRUE(selectionToolEnabled(w));
}

TEST_F(SpecialEffectsToolbarTest, WithAdvancedSettingsAButtonOpensThePanelWhoseApplyRunsTheEffect)
{
    MainWindow& w = photoWindow();
    // The settings text "1" opens the panel instead of running the effect.
    w.holders.txtSFX = QStringLiteral("1");
    w.cmdTool2->setEnabled(false);
    const int steps = undoSteps(w);

    chooseOnToolbar(w, 7); // Texture
    EXPECT_EQ(undoSteps(w), steps) << "nothing runs before Apply";
    EXPECT_TRUE(effectFlags().gAdvancedSFXApplied);
    EXPECT_TRUE(selectionToolEnabled(w));
    EXPECT_TRUE(w.tmrAnimateSFX->isActive());
    // Drives the animation by hand, at most 100 ticks, instead of waiting on real time.
    for (int tick = 0; tick < 100 && w.tmrAnimateSFX->isActive(); ++tick)
        w.toolPanels().tmrAnimateSFX_Timer();
    EXPECT_FALSE(w.tmrAnimateSFX->isActive());
    EXPECT_TRUE(w.panelSFX->SFXBox7->isVisibleTo(w.panelSFX));
    EXPECT_TRUE(w.panelSFX->isVisibleTo(&w));

    // Each press runs it once more, on a selection when one is armed.
    w.panelSFX->sldSFX7->setValue(80);
    emit w.panelSFX->cmdApplySFXNow->Click();
    armRectangle(w, 10, 10, 30, 20);
    const QImage before = w.picCanvas->Picture();
    emit w.panelSFX->cmdApplySFXNow->Click();
    EXPECT_EQ(undoSteps(w), steps + 2);
    EXPECT_FALSE(toolFlags().gSelectActive) << "the selection is dropped after its run";
    // The second run is limited to the rectangle: a pixel outside keeps its colour while the
    // rectangle's pixels change.
    EXPECT_EQ(w.picCanvas->Picture().pixel(100, 100), before.pixel(100, 100)) << "outside the rectangle";
    EXPECT_NE(w.picCanvas->Picture().copy(10, 10, 30, 20), before.copy(10, 10, 30, 20));

    // Closing the panel puts the Texture slider back to its start of 50 and parks the panel below
    // the window.
    emit w.panelSFX->cmdpnlSFXExit->Click();
    EXPECT_EQ(w.panelSFX->sldSFX7->Value(), 50);
    EXPECT_GE(w.panelSFX->y(), w.height()) << "parked below the window";

    // Any other setting text chooses nothing beyond the first steps.
    w.holders.txtSFX = QStringLiteral("2");
    ownEffectFlags().gAdvancedSFXApplied = false;
    chooseOnToolbar(w, 1);
    EXPECT_EQ(effectFlags().gCurrentSFX, 1);
    EXPECT_FALSE(effectFlags().gAdvancedSFXApplied);
    EXPECT_EQ(undoSteps(w), steps + 2);
}

TEST_F(SpecialEffectsToolbarTest, ApplyBeforeAnyChoiceDoesNothing)
{
    MainWindow& w = photoWindow();
    // Zero means no effect has been chosen yet, so Apply has nothing to run.
    ownEffectFlags().gCurrentSFX = 0;
    const int steps = undoSteps(w);
    emit w.panelSFX->cmdApplySFXNow->Click();
    EXPECT_EQ(undoSteps(w), steps);
}

TEST_F(SpecialEffectsToolbarTest, TheCloseButtonResetsEverySliderButNotTheOtherChoices)
{
    MainWindow& w = photoWindow();
    SfxSettingsPanel& panel = *w.panelSFX;
    // Each slider paired with the value the close button must put back.
    const std::pair<cpvSlider*, int> starts[]
        = {{panel.sldSFX1_1, 127}, {panel.sldSFX1_2, 127}, {panel.sldSFX1_3, 127}, {panel.sldSFX2_1, 127},
           {panel.sldSFX2_2, 127}, {panel.sldSFX2_3, 127}, {panel.sldSFX4_1, 15},  {panel.sldSFX4_2, 15},
           {panel.sldSFX5, 3},     {panel.sldSFX6_1, 5},   {panel.sldSFX7, 50},    {panel.sldSFX8_1, 10},
           {panel.sldSFX8_2, 10}};
    // Two differs from every start value, so each reset can be seen.
    for (const auto& [slider, start] : starts)
        slider->setValue(2);
    panel.optHighPass[3]->setChecked(true);
    panel.CP1->setBackColor(rgbColour(0, 0, 255));
    ownEffectFlags().gReflectDir = 0;
    ownToolFlags().gSelectActive = true;

    // Closing enables the selection tool when effect 8 or 6 is the current one, but not for effect
    // 9.
    for (const auto& [current, enables] : {std::pair{8, true}, std::pair{9, false}, std::pair{6, true}}) {
        ownEffectFlags().gCurrentSFX = static_cast<qint16>(current);
        w.cmdTool2->setEnabled(false);
        w.effects().cmdpnlSFXExit_Click();
        EXPECT_EQ(selectionToolEnabled(w), enables) << current;
    }
    for (const auto& [slider, start] : starts)
        EXPECT_EQ(slider->Value(), start);
    // After closing, the angle text reads 30, while the colour swatch, the reflect direction and
    // the other choices keep what was set.
    EXPECT_EQ(w.holders.txtAngle, "30");
    EXPECT_EQ(panel.CP1->BackColor(), rgbColour(0, 0, 255));
    EXPECT_EQ(effectFlags().gReflectDir, 0);
    EXPECT_FALSE(toolFlags().gSelectActive);
}

} // namespace
