/*
 * Builds the table of the twelve special effects. Each has a basic form with fixed amounts and an
 * advanced form that reads the settings panel at the moment it runs. The operations capture the
 * panel, the angle text and the texture getter, so those must outlive the table. Each row also
 * carries flags and extra steps, such as dropping the selection, setting effect flags or enabling
 * the selection tool. Finally, the first ten rows except Tile get freehand variants that reuse the
 * rows' own operations.
 */
#include "effects/sfx/SpecialEffectTable.h"

#include "canvas/tools/ToolEnding.h"
#include "effects/panels/SfxSettingsPanel.h"
#include "platform/AppError.h"
#include "platform/units/Colour.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/cpvSlider.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "effects/EffectFlags.h"
#include "shell/panels/PictureBox.h"

#include <algorithm>
#include <iterator>

namespace {

// Used as setFlags by every advanced form except Tile's, whose setFlags also drops the selection.
void setAdvancedApplied(EffectFlags& g) { g.gAdvancedSFXApplied = true; }

// Tile, Perspective and Reflection always change the whole picture, so the selection goes
// whole: one left armed without its outline would draw nothing and limit nothing visible.
using toolEnding::dropSelection;

// The engine holds the photo while an operation runs (the small copy for a preview), so
// sizes taken from it fit either.
int pictureWidth(const EffectEngine& engine) { return engine.Picture().width(); }
// Tile's basic and advanced forms divide these sizes to get their tile sizes.
int pictureHeight(const EffectEngine& engine) { return engine.Picture().height(); }

// Basic and advanced Tracing and their freehand variants all share this one function, so every
// form runs the same kernel.
bool tracing(EffectEngine& e, bool regionOnly)
{
    return e.Convolve3x3(1.0f, 1.0f, 1.0f, 1.0f, -7.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0, regionOnly);
}

// Converts the angle text to a whole number after trimming spaces. For example, " -30 " gives -30,
// while "12.5" or "abc" throw a TypeMismatch AppError.
qint32 perspectiveAngle(const QString& text)
{
    bool ok = false;
    const qint32 angle = text.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
    return angle;
}

} // namespace

SpecialEffectTable specialEffectTable(const SpecialEffectTableParts& parts, std::function<const QImage&()> texture)
{
    // Copied out once, so the lambdas below capture plain pointers and values rather than the
    // parts struct.
    SfxSettingsPanel* const panel = parts.panelSFX;
    const toolEnding::Parts ending = parts.ending;
    const QString* const angleText = parts.txtAngle;
    // Used as the extra step of both Blur forms and both Tracing forms.
    const auto enableSelectionTool = [selectionTool = parts.cmdTool2] { selectionTool->setEnabled(true); };
    const auto value = [](const cpvSlider* slider) { return slider->Value(); };

    // The rows run from number 1 to 12 in order, and the freehand loop below relies on row i
    // holding effect i + 1.
    SpecialEffectTable table{{
        {.number = 1,
         .basic = {.name = "ApplyBasicSFX1",
                   .operation = [](EffectEngine& e, bool r) { return e.Solarize(180, 180, 180, true, r); },
                   .refreshesSmallCopy = true},
         .advanced = {.name = "ApplyAdvancedSFX1",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) {
                          // The sliders are read when the operation runs, not when the table is
                          // built, so each run uses their current positions.
                          const qint32 red = value(panel->sldSFX1_1);
                          const qint32 green = value(panel->sldSFX1_2);
                          const qint32 blue = value(panel->sldSFX1_3);
                          return e.Solarize(red, green, blue, true, r);
                      },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 2,
         .basic = {.name = "ApplyBasicSFX2",
                   .operation = [](EffectEngine& e, bool r) { return e.Colorize(255, 0, 0, r); }},
         .advanced = {.name = "ApplyAdvancedSFX2",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) {
                          const qint32 red = value(panel->sldSFX2_1);
                          const qint32 green = value(panel->sldSFX2_2);
                          const qint32 blue = value(panel->sldSFX2_3);
                          return e.Colorize(red, green, blue, r);
                      },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 3,
         .basic = {.name = "ApplyBasicSFX3", .operation = [](EffectEngine& e, bool r) { return e.HighPass(0, r); }},
         // The strength options on its page choose nothing the engine's Sharpen takes.
         .advanced = {.name = "ApplyAdvancedSFX3",
                      .setFlags = setAdvancedApplied,
                      .operation = [](EffectEngine& e, bool r) { return e.Sharpen(r); },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 4,
         .basic = {.name = "ApplyBasicSFX4", .operation = [](EffectEngine& e, bool r) { return e.Mosaic(10, 10, r); }},
         .advanced = {.name = "ApplyAdvancedSFX4",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) {
                          const qint32 cellHeight = value(panel->sldSFX4_1);
                          const qint32 cellWidth = value(panel->sldSFX4_2);
                          return e.Mosaic(cellHeight, cellWidth, r);
                      },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 5,
         .basic = {.name = "ApplyBasicSFX5", .operation = [](EffectEngine& e, bool r) { return e.OilPaint(6, r); }},
         .advanced = {.name = "ApplyAdvancedSFX5",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) { return e.OilPaint(value(panel->sldSFX5), r); },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 6,
         .basic = {.name = "ApplyBasicSFX6",
                   .operation = [](EffectEngine& e, bool r) { return e.Blur(6, r); },
                   .extras = enableSelectionTool},
         .advanced = {.name = "ApplyAdvancedSFX6",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) { return e.Blur(value(panel->sldSFX6_1), r); },
                      .extras = enableSelectionTool}},
        {.number = 7,
         .basic = {.name = "ApplyBasicSFX7",
                   .operation = [=](EffectEngine& e, bool r) {
                       // texture() is called on every run, so the texture in use at that moment is
                       // laid over the picture.
                       e.setOverlayPicture(texture());
                       return e.Texture(0, 0, r);
                   }},
         .advanced = {.name = "ApplyAdvancedSFX7",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool r) {
                          e.setOverlayPicture(texture());
                          // The slider supplies the strength; the second argument is 0, as in the
                          // basic form.
                          return e.Texture(value(panel->sldSFX7), 0, r);
                      },
                      .refreshesSmallCopy = true},
         .choosingEnablesSelectionTool = true},
        {.number = 8,
         .basic = {.name = "ApplyBasicSFX8",
                   .operation = [](EffectEngine& e, bool) { return e.Tile(pictureWidth(e) / 5, pictureHeight(e) / 5); },
                   .followsSelection = false,
                   .dropsSelection = false,
                   .extras = [ending] { dropSelection(ending); }},
         .advanced = {.name = "ApplyAdvancedSFX8",
                      .setFlags = [ending](EffectFlags& g) { g.gAdvancedSFXApplied = true; dropSelection(ending); },
                      // The sliders start at 1, so they never divide by 0.
                      .operation = [=](EffectEngine& e, bool) {
                          const qint32 across = std::max(1, value(panel->sldSFX8_1));
                          const qint32 down = std::max(1, value(panel->sldSFX8_2));
                          // For example, with 4 across and 2 down on a 1000 x 800 picture, the
                          // call is Tile(250, 400).
                          return e.Tile(pictureWidth(e) / across, pictureHeight(e) / down);
                      },
                      .followsSelection = false,
                      .refreshesSmallCopy = true,
                      .dropsSelection = false,
                      .extras = [ending] { dropSelection(ending); }}},
        {.number = 9,
         .basic = {.name = "ApplyBasicSFX9",
                   .operation = [](EffectEngine& e, bool r) { return e.ColorEmboss(1, r); },
                   .refreshesSmallCopy = true},
         .advanced = {.name = "ApplyAdvancedSFX9",
                      .setFlags = setAdvancedApplied,
                      .operation = [](EffectEngine& e, bool r) { return e.ColorEmboss(1, r); },
                      .refreshesSmallCopy = true}},
        {.number = 10,
         .basic = {.name = "ApplyBasicSFX10", .operation = tracing, .refreshesSmallCopy = true,
                   .extras = enableSelectionTool},
         .advanced = {.name = "ApplyAdvancedSFX10",
                      .setFlags = setAdvancedApplied,
                      .operation = tracing,
                      .refreshesSmallCopy = true,
                      .extras = enableSelectionTool}},
        {.number = 11,
         // Run only once in a run of the program: the caller asks gPerspectiveDone first.
         .basic = {.name = "ApplyBasicSFX11",
                   .operation = [](EffectEngine& e, bool) { return e.Perspective(-30, 255, 255, 255); },
                   .followsSelection = false,
                   .dropsSelection = false,
                   .extras = [ending] {
                       // The selection is dropped first; then gPerspectiveDone is set, so later
                       // runs can be refused.
                       dropSelection(ending);
                       ownEffectFlags().gPerspectiveDone = true;
                   }},
         .advanced = {.name = "ApplyAdvancedSFX11",
                      .setFlags = setAdvancedApplied,
                      .operation = [=](EffectEngine& e, bool) {
                          quint8 red = 0, green = 0, blue = 0;
                          // The swatch's background colour is split into channels and becomes
                          // Perspective's background colour.
                          ColourToRGB(panel->CP1->BackColor(), red, green, blue);
                          // If the angle text is not a whole number, the exception ends the run
                          // before Perspective is called.
                          const qint32 angle = perspectiveAngle(*angleText);
                          return e.Perspective(angle, red, green, blue);
                      },
                      .followsSelection = false,
                      .dropsSelection = false,
                      .extras = [ending] { dropSelection(ending); }}},
        {.number = 12,
         .basic = {.name = "ApplyBasicSFX12",
                   .operation = [](EffectEngine& e, bool) { return e.Reflect(1); },
                   .followsSelection = false,
                   .dropsSelection = false,
                   .extras = [ending] { dropSelection(ending); }},
         .advanced = {.name = "ApplyAdvancedSFX12",
                      .setFlags = setAdvancedApplied,
                      .operation = [](EffectEngine& e, bool) { return e.Reflect(effectFlags().gReflectDir); },
                      .followsSelection = false,
                      .dropsSelection = false,
                      .extras = [ending] { dropSelection(ending); }}},
    }};

    // Freehand forms run the row's own operation on the whole picture and merge the result
    // through the outline. Sharpen's runs the basic HighPass in either form.
    const char* const names[][2] = {{"ApplySimplePolySolarize", "ApplyPolySolarize"},
                                    {"ApplySimplePolyColourise", "ApplyPolyColorize"},
                                    {"ApplySimplePolyHighPass", "ApplyPolyHighPass"},
                                    {"ApplySimplePolyMosaic", "ApplyPolyMosaic"},
                                    {"ApplySimplePolyOil", "ApplyPolyOil"},
                                    {"ApplySimplePolyBlur", "ApplyPolyBlur"},
                                    {"ApplySimplePolyTexture", "ApplyPolyTexture"},
                                    {nullptr, nullptr},
                                    {"ApplySimplePolyColorEmboss", "ApplyPolyColorEmboss"},
                                    {"ApplySimplePoly3x3", "ApplyPoly3x3"}};
    // Ten rows are covered. The null pair at index 7 skips Tile, and rows 11 and 12 are never
    // reached, so they keep no freehand variant.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (!names[i][0])
            continue;
        SpecialEffect& effect = table[i];
        // The freehand variant holds its own copy of the operation, taken after the row's
        // operation has been set above.
        effect.basic.lasso = LassoVariant{.name = names[i][0], .operation = effect.basic.operation};
        effect.advanced.lasso = LassoVariant{
            .name = names[i][1], .operation = effect.number == 3 ? effect.basic.operation : effect.advanced.operation};
    }
    return table;
}
