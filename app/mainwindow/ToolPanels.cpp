/*
 * Connects the main window's tool buttons, slide-in timers and selection tip to this area, and
 * handles the behaviour all tools share. Each tool button turns white while the pointer is over
 * it. Each of the six panel timers calls its own tick method. A click on the tip, or on its text,
 * hides the tip. ResetTools and HideBoxes work only on the window's members and on appState, so
 * they can be called in any order.
 */
#include "app/mainwindow/ToolPanels.h"

#include "app/AppState.h"
#include "app/FormStyle.h"
#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/panels/ClickableLabel.h"
#include "app/mainwindow/panels/ColourFocusPanel.h"
#include "app/mainwindow/panels/ColourManagerPanel.h"
#include "app/mainwindow/panels/CropPanel.h"
#include "app/mainwindow/panels/RedEyePanel.h"
#include "app/mainwindow/panels/ScanPanel.h"
#include "app/mainwindow/panels/SelectionTip.h"
#include "app/mainwindow/panels/SfxSettingsPanel.h"
#include "platform/Colour.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"

#include <QObject>
#include <QTimer>

namespace {

constexpr ColourValue kHoverFace = rgbColour(255, 255, 255);

} // namespace

ToolPanels::ToolPanels(MainWindow& window) : w(window) {}

ToolPanels::~ToolPanels() = default;

void ToolPanels::connectSignals()
{
    // Each connection uses the button itself as its context, so the connection ends when the
    // button goes.
    for (asxToolButton* button : w.toolButtons()) {
        QObject::connect(button, &asxToolButton::MouseEnter, button, [button] { cmdTool_MouseEnter(*button); });
        QObject::connect(button, &asxToolButton::MouseLeave, button, [button] { cmdTool_MouseLeave(*button); });
    }

    // Pairs each timer with the tick method it drives. Adding a sliding panel needs a row here as
    // well as its timer on the window.
    const struct {
        QTimer* timer;
        void (ToolPanels::*tick)();
    } timers[] = {
        {w.tmrAnimateSFX, &ToolPanels::tmrAnimateSFX_Timer}, {w.tmrAnimateCrop, &ToolPanels::tmrAnimateCrop_Timer},
        {w.tmrAniAdjust, &ToolPanels::tmrAniAdjust_Timer},   {w.tmrAniRedEye, &ToolPanels::tmrAniRedEye_Timer},
        {w.tmrAnimateScan, &ToolPanels::tmrAnimateScan_Timer}, {w.tmrAnimateBrio, &ToolPanels::tmrAnimateBrio_Timer},
    };
    // The method pointer is captured by value for each row, so each timer's lambda calls only its
    // own tick.
    for (const auto& entry : timers)
        QObject::connect(entry.timer, &QTimer::timeout, entry.timer, [this, tick = entry.tick] { (this->*tick)(); });

    QObject::connect(w.picTip, &PictureBox::Click, w.picTip, [this] { picTip_Click(); });
    // The hint's text closes it the same way.
    QObject::connect(w.picTip->lblBubble, &ClickableLabel::Click, w.picTip, [this] { picTip_Click(); });

    connectDragging();
}

void ToolPanels::ResetTools()
{
    // cmdTool1, the arrow tool, is left out, so it keeps its state. cmdCropCut is included even
    // though it comes last in the window's list.
    for (asxToolButton* button : {w.cmdTool2, w.cmdTool3, w.cmdTool4, w.cmdTool5, w.cmdTool6, w.cmdTool7,
                                  w.cmdTool8, w.cmdTool9, w.cmdTool10, w.cmdTool11, w.cmdCropCut})
        button->setValue(false);
}

void ToolPanels::HideBoxes()
{
    for (asxPanel* panel : std::initializer_list<asxPanel*>{w.pnlScan, w.pnlBrio, w.pnlColmgr, w.panelSFX,
                                                             w.pnlCrop, w.pnlRedEye})
        panel->setVisible(false);
    // This is cleared even when no panel was showing.
    appState().gPanelOpen = false;
}

void ToolPanels::cmdTool_MouseEnter(asxToolButton& button) { button.setBackColor(kHoverFace); }

// Leaving always restores the form's face colour, not any colour the button had before the hover.
void ToolPanels::cmdTool_MouseLeave(asxToolButton& button) { button.setBackColor(formStyle::kFaceColour); }

void ToolPanels::picTip_Click() { w.picTip->setVisible(false); }
