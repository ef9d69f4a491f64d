#include "shell/ToolPanels.h"

#include "platform/units/Colour.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "shell/PanelFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/MainForm.h"
#include "shell/panels/SlidingPanel.h"

#include <QObject>
#include <QTimer>

namespace {

constexpr ColourValue kHoverFace = rgbColour(255, 255, 255);

} // namespace

ToolPanels::ToolPanels(MainForm& form) : w(form)
{
    for (asxToolButton* button : w.toolButtons) {
        QObject::connect(button, &asxToolButton::MouseEnter, button, [button] { cmdTool_MouseEnter(*button); });
        QObject::connect(button, &asxToolButton::MouseLeave, button, [button] { cmdTool_MouseLeave(*button); });
    }

    const struct {
        QTimer* timer;
        void (ToolPanels::*tick)();
    } timers[] = {
        {w.tmrAnimateSFX, &ToolPanels::tmrAnimateSFX_Timer},   {w.tmrAnimateCrop, &ToolPanels::tmrAnimateCrop_Timer},
        {w.tmrAniAdjust, &ToolPanels::tmrAniAdjust_Timer},     {w.tmrAniRedEye, &ToolPanels::tmrAniRedEye_Timer},
        {w.tmrAnimateScan, &ToolPanels::tmrAnimateScan_Timer}, {w.tmrAnimateBrio, &ToolPanels::tmrAnimateBrio_Timer},
    };
    for (const auto& entry : timers)
        QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [this, tick = entry.tick] { (this->*tick)(); });

    connectDragging();
}

ToolPanels::~ToolPanels() = default;

void ToolPanels::ResetTools()
{
    for (asxToolButton* button : {w.cmdTool2, w.cmdTool3, w.cmdTool4, w.cmdTool5, w.cmdTool6, w.cmdTool7, w.cmdTool8,
                                  w.cmdTool9, w.cmdTool10, w.cmdTool11, w.cmdCropCut})
        button->setValue(false);
}

void ToolPanels::HideBoxes()
{
    for (const int index : {MainForm::kScanPanel, MainForm::kColourFocusPanel, MainForm::kAdjustPanel,
                            MainForm::kEffectsPanel, MainForm::kCropPanel, MainForm::kRedEyePanel})
        w.slidingPanels[static_cast<std::size_t>(index)]->setVisible(false);
    ownPanelFlags().gPanelOpen = false;
}

void ToolPanels::HideFloatingToolbars()
{
    // A bar that cannot be hidden must not keep the others up.
    runEachStep({
        [this] { w.FT1->setVisible(false); },
        [this] { w.FT2->setVisible(false); },
        [this] { w.FT3->setVisible(false); },
        [this] { w.FT6->setVisible(false); },
        [this] { w.hPager1->setVisible(false); },
        [this] { w.hPager2->setVisible(false); },
    });
}

void ToolPanels::hideFloatingToolbarsExcept(const QWidget& own)
{
    for (QWidget* bar : {static_cast<QWidget*>(w.FT1), static_cast<QWidget*>(w.FT2), static_cast<QWidget*>(w.FT3),
                         static_cast<QWidget*>(w.FT6), static_cast<QWidget*>(w.hPager1), static_cast<QWidget*>(w.hPager2)})
        if (bar != &own)
            bar->setVisible(false);
}

void ToolPanels::latchTool(const asxToolButton& tool)
{
    for (asxToolButton* button : w.toolButtons)
        if (button != w.cmdTool1)
            button->setValue(button == &tool);
}

void ToolPanels::cmdTool_MouseEnter(asxToolButton& button) { button.setBackColor(kHoverFace); }

void ToolPanels::cmdTool_MouseLeave(asxToolButton& button) { button.setBackColor(formStyle::kFaceColour); }
