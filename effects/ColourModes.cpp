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
#include "canvas/PhotoFlags.h"
#include "effects/EffectFlags.h"
#include "shell/GuardedHandler.h"
#include "shell/MainForm.h"
#include "shell/ToolPanels.h"

namespace {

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

const EffectMember kBW{.name = "ApplyBW", .operation = blackWhiteOn, .lasso = kPolyBW, .refreshesSmallCopy = true};
const EffectMember kGS{.name = "ApplyGS", .operation = greyscaleOn, .lasso = kPolyGS, .refreshesSmallCopy = true};
const EffectMember kSepia{.name = "ApplySepia", .operation = sepiaOn, .lasso = kPolySepia, .refreshesSmallCopy = true};
const EffectMember kInvert{.name = "ApplyInvert", .operation = invertOn, .lasso = kPolyInvert, .refreshesSmallCopy = true};

} // namespace

ColourModes::ColourModes(MainForm& form, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                         EffectRunner& runner)
    : w(form), m_ending(ending), m_photo(photo), m_panels(panels), m_runner(runner),
      m_bar(panels, photo, FloatingBarButtons::Progress::Shown, barRows())
{
    // The tool and its bar set no trap of their own: a failure shows "Error" here.
    connectGuarded(w.cmdTool8, &asxToolButton::Click, this, &ColourModes::cmdTool8_Click, &w);
    connectGuarded(w.FT3, &asxToolbar::ButtonClick, this, &ColourModes::FT3_ButtonClick, &w);
}

void ColourModes::cmdTool8_Click()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    ownEffectFlags().gShowProgress = false;
    // An armed selection is what the colour mode chosen next works on.
    effectToolButton::leaveOtherTools(m_ending, m_photo, m_panels, *w.cmdTool8, *w.FT3);
    CreateCMSFX();
    w.FT3->RefreshBar();
    w.FT3->setVisible(w.FT3->isHidden());
    w.FT3->raise();
}

std::vector<FloatingBarButtons::Row> ColourModes::barRows()
{
    return {{"keyBW", [this] { ApplyBW(); }},
            {"keyGS", [this] { ApplyGS(); }},
            {"keySepia", [this] { ApplySepia(); }},
            {"keyInvert", [this] { ApplyInvert(); }}};
}

void ColourModes::FT3_ButtonClick(int /*index*/, const QString& key) { m_bar.click(key); }

void ColourModes::CreateCMSFX()
{
    const PreviewSet set(
        *w.FT3, {{w.picCM1, 1, blackWhiteOn}, {w.picCM2, 3, greyscaleOn}, {w.picCM3, 5, sepiaOn}, {w.picCM4, 7, invertOn}});
    set.build(*w.picCanvas, m_runner.engine(), QImage()); // no member lays the texture over
}

void ColourModes::ApplyBW() { m_runner.run(kBW); }
void ColourModes::ApplyGS() { m_runner.run(kGS); }
void ColourModes::ApplySepia() { m_runner.run(kSepia); }
void ColourModes::ApplyInvert() { m_runner.run(kInvert); }
