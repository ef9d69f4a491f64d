/*
 * Ties brightness, contrast and saturation to the tool button cmdTool9, its floating bar FT6 and
 * the adjust page of the colour-manager panel. Construction sets up three previews and the bar's
 * key rows, fills one basic and one panel effect row per kind, and connects the three controls.
 * The tool button checks command rights, puts the other tools to rest, rebuilds the previews and
 * toggles the bar. A bar key records the kind in gBCSKind, then runs the basic row at once or
 * opens the panel page, depending on txtSFX. The panel's Apply later reads gBCSKind back and runs
 * the panel row, which reads the slider when the runner calls it.
 */
#include "effects/Adjustments.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectRunner.h"
#include "effects/EffectToolButton.h"
#include "effects/Effects.h"
#include "effects/panels/ColourManagerPanel.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/cpvSlider.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/CommandRights.h"
#include "canvas/tools/ToolFlags.h"
#include "effects/EffectFlags.h"
#include "shell/GuardedHandler.h"
#include "shell/basMisc.h"
#include "shell/ErrorTrap.h"
#include "shell/SettingsHolders.h"
#include "shell/panels/PictureBox.h"
#include "shell/ToolPanels.h"

#include <QTimer>

namespace {

// The toolbar's steps always change by this much; the panel's take the slider's value.
constexpr int kToolbarAmount = 50;

// Row and key names for one kind, found through index(kind) in kNames.
struct KindNames {
    const char* basic;
    const char* basicLasso;
    const char* panel;
    const char* panelLasso;
    const char* key;
    const char* banner; // the language section and its English default alike
};

// Rows in Kind order: index 0 is brightness, 1 contrast, 2 saturation.
constexpr std::array<KindNames, 3> kNames{{
    {"ApplyBasicBrightness", "ApplySimplePolyBrightness", "ApplyBrightness", "ApplyPolyBrightness", "keyBrightness",
     "Brightness"},
    {"ApplyBasicContrast", "ApplySimplePolyContrast", "ApplyContrast", "ApplyPolyContrast", "keyContrast", "Contrast"},
    {"ApplyBasicSaturation", "ApplySimplePolySaturation", "ApplySaturation", "ApplyPolySaturation", "keySaturation",
     "Saturation"},
}};

// Any value outside the three kinds runs nothing and reports false.
bool adjust(EffectEngine& engine, Adjustments::Kind kind, int amount, bool regionOnly)
{
    switch (kind) {
    case Adjustments::kBrightness:
        return engine.Brightness(amount, regionOnly);
    case Adjustments::kContrast:
        return engine.Contrast(amount, regionOnly);
    case Adjustments::kSaturation:
        return engine.Saturation(amount, regionOnly);
    }
    return false;
}

// The toolbar's step of one kind, as its preview shows it.
EngineOperation toolbarStep(Adjustments::Kind kind)
{
    // The kind is captured by value, so each step keeps its kind; the amount is always 50.
    return [kind](EffectEngine& engine, bool regionOnly) { return adjust(engine, kind, kToolbarAmount, regionOnly); };
}

// Pairs each preview surface with bar button 1, 3 or 5, in Kind order, each running that kind's
// fixed step.
std::vector<PreviewMember> previewMembers(const AdjustmentsParts& parts)
{
    return {{.surface = parts.picBCS1, .buttonIndex = 1, .operation = toolbarStep(Adjustments::kBrightness)},
            {.surface = parts.picBCS2, .buttonIndex = 3, .operation = toolbarStep(Adjustments::kContrast)},
            {.surface = parts.picBCS3, .buttonIndex = 5, .operation = toolbarStep(Adjustments::kSaturation)}};
}

} // namespace

// m_bar takes barRows() during construction. Its lambdas only capture this, and are called on
// later clicks, not now.
Adjustments::Adjustments(const AdjustmentsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                         Effects& effects)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_effects(effects),
      m_previews(*parts.FT6, previewMembers(parts)), m_bar(panels, photo, FloatingBarButtons::Progress::Shown, barRows())
{
    buildRows();
    connectGuarded(m_parts.cmdTool9, &asxToolButton::Click, this, &Adjustments::cmdTool9_Click, m_parts.window);
    connectGuarded(m_parts.FT6, &asxToolbar::ButtonClick, this, &Adjustments::FT6_ButtonClick, m_parts.window);
    // Unlike the other two, the Apply button is connected through connectGuardedUntrapped, without
    // the window.
    connectGuardedUntrapped(m_parts.pnlColmgr->cmdApplyBCS, &asxToolButton::Click, this, &Adjustments::cmdApplyBCS_Click);
}

// Which rows renew the small working copy, and on which road, differs from kind to kind;
// the table below keeps each as it always was.
void Adjustments::buildRows()
{
    for (const Kind kind : {kBrightness, kContrast, kSaturation}) {
        const std::size_t i = index(kind);
        // The basic rows use 50 in both their plain and lasso forms, refresh the small copy and
        // keep the selection. Only saturation limits that refresh to whole-picture runs.
        const KindNames& names = kNames[i];

        // Progress may show from the engine run on; the slider is read only then, after the
        // region is built.
        m_basic[i]
            = {.name = names.basic,
               .operation = toolbarStep(kind),
               .lasso = LassoVariant{.name = names.basicLasso, .overlaysTexture = true, .operation = toolbarStep(kind)},
               .refreshesSmallCopy = true,
               .dropsSelection = false,
               .smallCopyOnWholePictureOnly = kind == kSaturation};
        // The panel rows read the slider each time they run, not when built. Their lasso form
        // always passes false for regionOnly. Only contrast refreshes the small copy.
        m_panel[i]
            = {.name = names.panel,
               .operation = [this, kind](EffectEngine& engine,
                                         bool regionOnly) { return adjust(engine, kind, slider(kind).Value(), regionOnly); },
               .lasso
               = LassoVariant{.name = names.panelLasso,
                              .overlaysTexture = true,
                              .operation = [this, kind](EffectEngine& engine,
                                                        bool) { return adjust(engine, kind, slider(kind).Value(), false); }},
               .refreshesSmallCopy = kind == kContrast};
    }
}

// Saturation, and any value outside the three kinds, gets the third slider.
cpvSlider& Adjustments::slider(Kind kind) const
{
    switch (kind) {
    case kBrightness:
        return *m_parts.pnlColmgr->sldSFX9_1;
    case kContrast:
        return *m_parts.pnlColmgr->sldSFX9_2;
    case kSaturation:
        break;
    }
    return *m_parts.pnlColmgr->sldSFX9_3;
}

// Every row goes through the runner owned by Effects, not a runner of this class.
void Adjustments::run(const EffectMember& member) { m_effects.runner().run(member); }

// When rights refuse, nothing changes. Progress is turned off before the other tools are left and
// the previews are rebuilt.
void Adjustments::cmdTool9_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::AdjustmentsTool))
        return;
    ownEffectFlags().gShowProgress = false;
    effectToolButton::leaveOtherTools(m_ending, m_photo, m_panels, *m_parts.cmdTool9, *m_parts.FT6);
    // A preview that cannot be made is reported; the bar still opens and works.
    trapErrors(m_parts.window, [this] { CreateBCSSFX(); });
    m_parts.FT6->RefreshBar();
    // Toggles the bar: a hidden bar shows and a shown one hides.
    m_parts.FT6->setVisible(m_parts.FT6->isHidden());
    m_parts.FT6->raise();
}

// One row per kind in Kind order, keyed by the kNames key; each click goes to chooseKind.
std::vector<FloatingBarButtons::Row> Adjustments::barRows()
{
    std::vector<FloatingBarButtons::Row> rows;
    for (const Kind kind : {kBrightness, kContrast, kSaturation})
        rows.push_back({QString::fromLatin1(kNames[index(kind)].key), [this, kind] { chooseKind(kind); }});
    return rows;
}

// The button's position is ignored; FloatingBarButtons routes by key alone.
void Adjustments::FT6_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void Adjustments::chooseKind(Kind kind)
{
    // Stored as Kind's own value, 1 to 3, which cmdApplyBCS_Click switches on later.
    ownEffectFlags().gBCSKind = static_cast<qint16>(kind);
    toolModes::setFreeResize(false);

    const QString& effectSetting = m_parts.holders->txtSFX;
    // "0" runs the fixed-50 row now and "1" opens the panel page; any other setting does nothing
    // beyond the two steps above.
    if (effectSetting == QLatin1String("0"))
        run(basicMember(kind));
    else if (effectSetting == QLatin1String("1"))
        showAdjustPage(kind);
}

// The adjust panel turns to the adjust page (the resize tool may have left its own page up)
// and shows the one slider of the kind, always at the same place.
void Adjustments::showAdjustPage(Kind kind)
{
    ColourManagerPanel& panel = *m_parts.pnlColmgr;
    panel.picQZP1->setVisible(true);
    panel.picQZP2->setVisible(false);
    panel.cmdApplyBCS->setVisible(true);
    panel.cmdApplyResize->setVisible(false);
    for (const Kind each : {kBrightness, kContrast, kSaturation})
        slider(each).setVisible(each == kind);
    // Contrast's slider is the anchor. Brightness or saturation is moved to its top, so the one
    // visible slider is always in the same place.
    if (kind != kContrast)
        slider(kind).setTop(panel.sldSFX9_2->Top());
    const char* banner = kNames[index(kind)].banner;
    // The banner string is both the language key and the English fallback.
    panel.LN3->setCaption(ReadLanguageText(QString::fromLatin1(banner), QString::fromLatin1(banner)));
    m_parts.tmrAniAdjust->start();
    panel.cmdFreeResize->setVisible(false);
}

void Adjustments::cmdApplyBCS_Click()
{
    // Any value other than 1 to 3 runs nothing.
    switch (effectFlags().gBCSKind) {
    case kBrightness:
        ApplyBrightness();
        break;
    case kContrast:
        ApplyContrast();
        break;
    case kSaturation:
        ApplySaturation();
        break;
    default:
        break;
    }
}

// Builds the three previews from the canvas through the runner's engine, with the runner's
// texture.
void Adjustments::CreateBCSSFX()
{
    EffectRunner& runner = m_effects.runner();
    m_previews.build(*m_parts.picCanvas, runner.engine(), runner.picTexture());
}

// The bar's fixed-50 forms; the three below use the slider's value.
void Adjustments::ApplyBasicBrightness() { run(basicMember(kBrightness)); }
void Adjustments::ApplyBasicContrast() { run(basicMember(kContrast)); }
void Adjustments::ApplyBasicSaturation() { run(basicMember(kSaturation)); }
void Adjustments::ApplyBrightness() { run(panelMember(kBrightness)); }
void Adjustments::ApplyContrast() { run(panelMember(kContrast)); }
void Adjustments::ApplySaturation() { run(panelMember(kSaturation)); }
