// The slide-in of the six tool panels: each opening handler only starts the panel's timer,
// and the ticks carry the panel up from wherever it is to its resting place on the status
// bar, where the timer stops itself.

#include "shell/ToolPanels.h"

#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"
#include "shell/PanelFlags.h"
#include "shell/MainForm.h"
#include "shell/panels/SlidingPanel.h"

#include <QTimer>

namespace {

constexpr float kRiseEachTick = 500;

} // namespace

struct ToolPanels::SlideIn {
    MainForm::SlidingPanelIndex panel;
    QTimer* timer;
    bool frontAtRest = true; // the crop panel's resting tick leaves the stacking alone
};

float ToolPanels::restingTop(const asxPanel& panel) const
{
    const float clientHeight = twips::fromPixelsY(w.height());
    return static_cast<float>(roundHalfEven(clientHeight - w.SBar->Height() - panel.Height()));
}

void ToolPanels::slideIn(const SlideIn& slide)
{
    SlidingPanel& panel = *w.slidingPanels[static_cast<std::size_t>(slide.panel)];
    panel.setVisible(true);
    ownPanelFlags().gPanelOpen = true;
    const float rest = restingTop(panel);
    if (panel.Top() > rest) {
        // No check against the resting top: the last rise may carry the panel up to 499
        // twips past it, and the next tick settles it.
        panel.setTop(panel.Top() - kRiseEachTick);
        panel.slideTick();
        panel.ZOrder(0);
    } else {
        panel.setTop(rest);
        // Also on the resting tick: a panel hidden at rest and opened again (for another
        // effect, say) rises no more, and must not show what it showed before.
        panel.slideTick();
        if (slide.frontAtRest)
            panel.ZOrder(0);
        slide.timer->stop();
    }
}

void ToolPanels::tmrAnimateSFX_Timer() { slideIn({MainForm::kEffectsPanel, w.tmrAnimateSFX, true}); }

void ToolPanels::tmrAnimateCrop_Timer() { slideIn({MainForm::kCropPanel, w.tmrAnimateCrop, false}); }

void ToolPanels::tmrAniAdjust_Timer()
{
    // Tells the arrow tool later that the adjust panel has to be closed.
    ownPanelFlags().gAdjustOpen = true;
    slideIn({MainForm::kAdjustPanel, w.tmrAniAdjust, true});
}

void ToolPanels::forgetAdjustPanel() { ownPanelFlags().gAdjustOpen = false; }

void ToolPanels::tmrAniRedEye_Timer() { slideIn({MainForm::kRedEyePanel, w.tmrAniRedEye, true}); }

void ToolPanels::tmrAnimateScan_Timer() { slideIn({MainForm::kScanPanel, w.tmrAnimateScan, true}); }

void ToolPanels::tmrAnimateBrio_Timer() { slideIn({MainForm::kColourFocusPanel, w.tmrAnimateBrio, true}); }
