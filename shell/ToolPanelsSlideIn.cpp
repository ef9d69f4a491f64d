// The slide-in of the six tool panels: each opening handler only starts the panel's timer,
// and the ticks carry the panel up from wherever it is to its resting place on the status
// bar, where the timer stops itself.

#include "shell/ToolPanels.h"

#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"
#include "platform/units/Rounding.h"
#include "platform/units/Twips.h"
#include "shell/PanelFlags.h"
#include "shell/SlidingPanelIndices.h"
#include "shell/panels/SlidingPanel.h"

#include <QTimer>

namespace {

constexpr float kRiseEachTick = 500;

} // namespace

struct ToolPanels::SlideIn {
    SlidingPanelIndices::SlidingPanelIndex panel;
    QTimer* timer;
    bool frontAtRest = true; // the crop panel's resting tick leaves the stacking alone
};

float ToolPanels::restingTop(const asxPanel& panel) const
{
    const float clientHeight = twips::fromPixelsY(m_parts.window->height());
    return static_cast<float>(roundHalfEven(clientHeight - m_parts.SBar->Height() - panel.Height()));
}

void ToolPanels::slideIn(const SlideIn& slide)
{
    SlidingPanel& panel = *m_parts.slidingPanels[static_cast<std::size_t>(slide.panel)];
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

void ToolPanels::tmrAnimateSFX_Timer() { slideIn({SlidingPanelIndices::kEffectsPanel, m_parts.tmrAnimateSFX, true}); }

void ToolPanels::tmrAnimateCrop_Timer() { slideIn({SlidingPanelIndices::kCropPanel, m_parts.tmrAnimateCrop, false}); }

void ToolPanels::tmrAniAdjust_Timer()
{
    // Tells the arrow tool later that the adjust panel has to be closed.
    ownPanelFlags().gAdjustOpen = true;
    slideIn({SlidingPanelIndices::kAdjustPanel, m_parts.tmrAniAdjust, true});
}

void ToolPanels::forgetAdjustPanel() { ownPanelFlags().gAdjustOpen = false; }

void ToolPanels::tmrAniRedEye_Timer() { slideIn({SlidingPanelIndices::kRedEyePanel, m_parts.tmrAniRedEye, true}); }

void ToolPanels::tmrAnimateScan_Timer() { slideIn({SlidingPanelIndices::kScanPanel, m_parts.tmrAnimateScan, true}); }

void ToolPanels::tmrAnimateBrio_Timer() { slideIn({SlidingPanelIndices::kColourFocusPanel, m_parts.tmrAnimateBrio, true}); }
