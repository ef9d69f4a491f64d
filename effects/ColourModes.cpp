/*
 * Black-and-white, greyscale, sepia and invert as one tool: button cmdTool8, floating bar FT3 with
 * four previews, and four fixed effect rows run by the shared EffectRunner. Each effect is one
 * free function used three ways: as its preview's operation, as its row's plain operation and as
 * its lasso variant, so all three look alike. The button checks command rights, turns progress
 * off, leaves the other tools, rebuilds the previews and toggles the bar. A bar key then runs the
 * matching row at once through m_bar. There is no setting or slider here, and the previews are
 * rebuilt in a fresh local PreviewSet on each button click.
 */
#include "effects/ColourModes.h"

#include "canvas/PhotoDocument.h"
#include "effects/EffectMember.h"
#include "effects/EffectRunner.h"
#include "effects/EffectToolButton.h"
#include "effects/previews/PreviewSet.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/effects/EffectEngine.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "shell/CommandRights.h"
#include "effects/EffectFlags.h"
#include "shell/GuardedHandler.h"
#include "shell/ToolPanels.h"

namespace {

// One threshold for BlackWhite, shared by the preview and the applied effect so the two match.
constexpr int kThreshold = 127;

bool blackWhiteOn(EffectEngine& engine, bool regionOnly) { return engine.BlackWhite(kThreshold, regionOnly); }
bool greyscaleOn(EffectEngine& engine, bool regionOnly) { return engine.Greyscale(0, regionOnly); }
bool sepiaOn(EffectEngine& engine, bool regionOnly) { return engine.Sepia(regionOnly); }
bool invertOn(EffectEngine& engine, bool regionOnly) { return engine.Invert(true, true, true, regionOnly); }

// The freehand forms run on the whole picture and are merged through the outline.
const LassoVariant kPolyBW{.name = "ApplyPolyBW", .operation = blackWhiteOn};
const LassoVariant kPolyGS{.name = "ApplyPolyGS", .operation = greyscaleOn};
const LassoVariant kPolySepia{.name = "ApplyPolySepia", .operation = sepiaOn};
const LassoVariant kPolyInvert{.name = "ApplyPolyInvert", .operation = invertOn};

// Each row refreshes the small working copy after it runs; the fields not named keep
// EffectMember's defaults.
const EffectMember kBW{.name = "ApplyBW", .operation = blackWhiteOn, .lasso = kPolyBW, .refreshesSmallCopy = true};
const EffectMember kGS{.name = "ApplyGS", .operation = greyscaleOn, .lasso = kPolyGS, .refreshesSmallCopy = true};
const EffectMember kSepia{.name = "ApplySepia", .operation = sepiaOn, .lasso = kPolySepia, .refreshesSmallCopy = true};
const EffectMember kInvert{.name = "ApplyInvert", .operation = invertOn, .lasso = kPolyInvert, .refreshesSmallCopy = true};

} // namespace

ColourModes::ColourModes(const ColourModesParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                         EffectRunner& runner)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_runner(runner),
      m_bar(panels, photo, FloatingBarButtons::Progress::Shown, barRows())
{
    // The tool and its bar set no trap of their own: a failure shows "Error" here.
    connectGuarded(m_parts.cmdTool8, &asxToolButton::Click, this, &ColourModes::cmdTool8_Click, m_parts.window);
    connectGuarded(m_parts.FT3, &asxToolbar::ButtonClick, this, &ColourModes::FT3_ButtonClick, m_parts.window);
}

// When rights refuse, nothing changes, and the bar is neither rebuilt nor toggled.
void ColourModes::cmdTool8_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::ColourModesTool))
        return;
    ownEffectFlags().gShowProgress = false;
    // An armed selection is what the colour mode chosen next works on.
    effectToolButton::leaveOtherTools(m_ending, m_photo, m_panels, *m_parts.cmdTool8, *m_parts.FT3);
    CreateCMSFX();
    m_parts.FT3->RefreshBar();
    // Toggles the bar: a hidden bar shows and a shown one hides.
    m_parts.FT3->setVisible(m_parts.FT3->isHidden());
    m_parts.FT3->raise();
}

// Four keys, each running its row at once; unknown keys are left to FloatingBarButtons.
std::vector<FloatingBarButtons::Row> ColourModes::barRows()
{
    return {{"keyBW", [this] { ApplyBW(); }},
            {"keyGS", [this] { ApplyGS(); }},
            {"keySepia", [this] { ApplySepia(); }},
            {"keyInvert", [this] { ApplyInvert(); }}};
}

// Only the key matters; the button position is ignored.
void ColourModes::FT3_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

// The previews pair with bar buttons 1, 3, 5 and 7. The set is a local built and used within this
// call.
void ColourModes::CreateCMSFX()
{
    const PreviewSet set(*m_parts.FT3,
                         {{m_parts.picCM1, 1, blackWhiteOn},
                          {m_parts.picCM2, 3, greyscaleOn},
                          {m_parts.picCM3, 5, sepiaOn},
                          {m_parts.picCM4, 7, invertOn}});
    set.build(*m_parts.picCanvas, m_runner.engine(), QImage()); // no member lays the texture over
}

// Each applies its fixed row through the shared runner, which uses the lasso variant or the plain
// operation.
void ColourModes::ApplyBW() { m_runner.run(kBW); }
void ColourModes::ApplyGS() { m_runner.run(kGS); }
void ColourModes::ApplySepia() { m_runner.run(kSepia); }
void ColourModes::ApplyInvert() { m_runner.run(kInvert); }
