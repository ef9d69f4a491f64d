/*
 * Connects every tool button's hover colours, each slide-in timer to its tick on this object and
 * each banner's press to the drag. It then offers calls that release or latch the tool buttons and
 * hide the panels and floating bars. Both latching and releasing skip the arrow tool, cmdTool1.
 * Hiding leaves positions and running timers alone.
 */
#include "shell/ToolPanels.h"

#include "platform/units/Colour.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "shell/PanelFlags.h"
#include "shell/ErrorTrap.h"
#include "shell/FormStyle.h"
#include "shell/SlidingPanelIndices.h"
#include "shell/panels/SlidingPanel.h"

#include <QObject>
#include <QTimer>

namespace {

constexpr ColourValue kHoverFace = rgbColour(255, 255, 255);

} // namespace

ToolPanels::ToolPanels(const ToolPanelsParts& parts) : m_parts(parts)
{
    for (asxToolButton* button : m_parts.toolButtons) {
        // The button is also the connection's context, so both connections go away when the button
        // is destroyed.
        QObject::connect(button, &asxToolButton::MouseEnter, button, [button] { cmdTool_MouseEnter(*button); });
        QObject::connect(button, &asxToolButton::MouseLeave, button, [button] { cmdTool_MouseLeave(*button); });
    }

    // Pairs each timer with the member it ticks; the lambda keeps the member pointer and calls it
    // on this object.
    const struct {
        QTimer* timer;
        void (ToolPanels::*tick)();
    } timers[] = {
        {m_parts.tmrAnimateSFX, &ToolPanels::tmrAnimateSFX_Timer},
        {m_parts.tmrAnimateCrop, &ToolPanels::tmrAnimateCrop_Timer},
        {m_parts.tmrAniAdjust, &ToolPanels::tmrAniAdjust_Timer},
        {m_parts.tmrAniRedEye, &ToolPanels::tmrAniRedEye_Timer},
        {m_parts.tmrAnimateScan, &ToolPanels::tmrAnimateScan_Timer},
        {m_parts.tmrAnimateBrio, &ToolPanels::tmrAnimateBrio_Timer},
    };
    for (const auto& entry : timers)
        QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [this, tick = entry.tick] { (this->*tick)(); });

    // Connects the six banners' presses and installs the window's mouse relay that the drag
    // handlers rely on.
    connectDragging();
}

ToolPanels::~ToolPanels() = default;

void ToolPanels::ResetTools()
{
    // Example: with cmdTool4 latched, every button but cmdTool1 becomes false, and the arrow keeps
    // whatever state it had.
    for (asxToolButton* button : m_parts.toolButtons)
        if (button != m_parts.cmdTool1)
            button->setValue(false);
}

void ToolPanels::HideBoxes()
{
    // Looked up by named index, so the order of slidingPanels does not matter here; gPanelOpen is
    // then cleared once for all six.
    for (const int index :
         {SlidingPanelIndices::kScanPanel, SlidingPanelIndices::kColourFocusPanel, SlidingPanelIndices::kAdjustPanel,
          SlidingPanelIndices::kEffectsPanel, SlidingPanelIndices::kCropPanel, SlidingPanelIndices::kRedEyePanel})
        m_parts.slidingPanels[static_cast<std::size_t>(index)]->setVisible(false);
    ownPanelFlags().gPanelOpen = false;
}

void ToolPanels::HideFloatingToolbars()
{
    // A bar that cannot be hidden must not keep the others up.
    runEachStep({
        [this] { m_parts.FT1->setVisible(false); },
        [this] { m_parts.FT2->setVisible(false); },
        [this] { m_parts.FT3->setVisible(false); },
        [this] { m_parts.FT6->setVisible(false); },
        [this] { m_parts.hPager1->setVisible(false); },
        [this] { m_parts.hPager2->setVisible(false); },
    });
}

void ToolPanels::hideFloatingToolbarsExcept(const QWidget& own)
{
    // Compared by address, so a widget that is none of the six hides all of them.
    for (QWidget* bar : {static_cast<QWidget*>(m_parts.FT1), static_cast<QWidget*>(m_parts.FT2),
                         static_cast<QWidget*>(m_parts.FT3), static_cast<QWidget*>(m_parts.FT6),
                         static_cast<QWidget*>(m_parts.hPager1), static_cast<QWidget*>(m_parts.hPager2)})
        if (bar != &own)
            bar->setVisible(false);
}

void ToolPanels::latchTool(const asxToolButton& tool)
{
    for (asxToolButton* button : m_parts.toolButtons)
        if (button != m_parts.cmdTool1)
            button->setValue(button == &tool);
}

void ToolPanels::cmdTool_MouseEnter(asxToolButton& button) { button.setBackColor(kHoverFace); }

void ToolPanels::cmdTool_MouseLeave(asxToolButton& button) { button.setBackColor(formStyle::kFaceColour); }
