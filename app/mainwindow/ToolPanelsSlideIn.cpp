// The slide-in of the six tool panels: each opening handler only starts the panel's timer,
// and the ticks carry the panel up from wherever it is to its resting place on the status
// bar, where the timer stops itself.

#include "app/mainwindow/ToolPanels.h"

#include "app/AppState.h"
#include "app/basMisc.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/panels/ColourFocusPanel.h"
#include "app/mainwindow/panels/ColourManagerPanel.h"
#include "app/mainwindow/panels/CropPanel.h"
#include "app/mainwindow/panels/PictureBox.h"
#include "app/mainwindow/panels/RedEyePanel.h"
#include "app/mainwindow/panels/ScanPanel.h"
#include "app/mainwindow/panels/SfxSettingsPanel.h"
#include "platform/Rounding.h"
#include "platform/Twips.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxPowerBanner.h"

#include <QTimer>

#include <array>

namespace {

constexpr float kRiseEachTick = 500;

// The banner of the effects panel names the chosen effect (the eleventh default is
// spelt as the program has always spelt it there).
struct EffectName {
    const char16_t* section;
    const char16_t* englishDefault;
};
constexpr std::array<EffectName, 12> kEffectNames{{
    {u"SFX1", u"Solarise"},
    {u"SFX2", u"Colourise"},
    {u"SFX3", u"Sharpen"},
    {u"SFX4", u"Mosaic"},
    {u"SFX5", u"Oil Painting"},
    {u"SFX6", u"Blur"},
    {u"SFX7", u"Texture"},
    {u"SFX8", u"Tile"},
    {u"SFX9", u"Colour Emboss"},
    {u"SFX10", u"Tracing"},
    {u"SFX11", u"Prespective"},
    {u"SFX12", u"Reflection"},
}};

} // namespace

struct ToolPanels::SlideIn {
    asxPanel* panel;
    QTimer* timer;
    bool frontAtRest = true;        // the crop panel's resting tick leaves the stacking alone
    bool showsChosenEffect = false; // the effects panel follows gCurrentSFX on every tick
};

float ToolPanels::restingTop(const asxPanel& panel) const
{
    const float clientHeight = twips::fromPixelsY(w.height());
    return static_cast<float>(roundHalfEven(clientHeight - w.SBar->Height() - panel.Height()));
}

void ToolPanels::slideIn(const SlideIn& slide)
{
    asxPanel& panel = *slide.panel;
    panel.setVisible(true);
    appState().gPanelOpen = true;
    const float rest = restingTop(panel);
    if (panel.Top() > rest) {
        // No check against the resting top: the last rise may carry the panel up to 499
        // twips past it, and the next tick settles it.
        panel.setTop(panel.Top() - kRiseEachTick);
        if (slide.showsChosenEffect)
            showChosenEffect();
        panel.ZOrder(0);
    } else {
        panel.setTop(rest);
        // Also on the resting tick: a panel hidden at rest and opened again for another
        // effect rises no more, and must not show the previous effect's settings under a
        // button that applies the new one.
        if (slide.showsChosenEffect)
            showChosenEffect();
        if (slide.frontAtRest)
            panel.ZOrder(0);
        slide.timer->stop();
    }
}

void ToolPanels::showChosenEffect()
{
    const int chosen = appState().gCurrentSFX;
    if (chosen < 1 || chosen > static_cast<int>(kEffectNames.size()))
        return;
    for (int n = 1; n <= static_cast<int>(kEffectNames.size()); ++n)
        w.panelSFX->SFXBox(n)->setVisible(n == chosen);
    const EffectName& name = kEffectNames[static_cast<std::size_t>(chosen - 1)];
    w.panelSFX->LN1->setCaption(ReadLanguageText(QString::fromUtf16(name.section),
                                                 QString::fromUtf16(name.englishDefault)));
}

void ToolPanels::tmrAnimateSFX_Timer()
{
    slideIn({w.panelSFX, w.tmrAnimateSFX, true, true});
}

void ToolPanels::tmrAnimateCrop_Timer()
{
    slideIn({w.pnlCrop, w.tmrAnimateCrop, false, false});
}

void ToolPanels::tmrAniAdjust_Timer()
{
    // Tells the arrow tool later that the adjust panel has to be closed.
    appState().gAdjustOpen = true;
    slideIn({w.pnlColmgr, w.tmrAniAdjust, true, false});
}

void ToolPanels::tmrAniRedEye_Timer()
{
    slideIn({w.pnlRedEye, w.tmrAniRedEye, true, false});
}

void ToolPanels::tmrAnimateScan_Timer()
{
    slideIn({w.pnlScan, w.tmrAnimateScan, true, false});
}

void ToolPanels::tmrAnimateBrio_Timer()
{
    slideIn({w.pnlBrio, w.tmrAnimateBrio, true, false});
}
