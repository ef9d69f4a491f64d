/*
 * Handles the arrow tool, the selection tool with its shapes bar, and the selection hint. The
 * constructor draws the canvas pointers for the window's pixel ratio and wires the buttons. The
 * arrow click checks the command rights, then resets flags, panels and canvas through a list of
 * independent steps. The shapes bar arms a shape by setting the canvas's selection shape, its
 * pointer and the program-wide tool flags.
 */
#include "canvas/tools/CanvasTools.h"

#include "canvas/CanvasBackground.h"
#include "canvas/PhotoDocument.h"
#include "canvas/tools/CanvasMouseRules.h"
#include "canvas/tools/CanvasPointers.h"
#include "canvas/tools/ColourFocusTool.h"
#include "canvas/tools/CropTool.h"
#include "canvas/tools/RedEyeTool.h"
#include "canvas/tools/ToolEnding.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/controls/asxPager.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/CommandRights.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ClickableLabel.h"

CanvasTools::CanvasTools(const CanvasToolsParts& parts, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                         MainSettings& settings, const ToolAreas& areas)
    : m_parts(parts), m_ending(ending), m_photo(photo), m_panels(panels), m_settings(settings), m_areas(areas)
{
    // The pointers are drawn before any handler can give one, which needs the window set in the
    // parts.
    canvasPointers::load(*m_parts.picTarget, m_parts.window->devicePixelRatioF());
    connectGuardedUntrapped(m_parts.cmdTool1, &asxToolButton::Click, this, &CanvasTools::cmdTool1_Click);
    connectGuardedUntrapped(m_parts.cmdTool2, &asxToolButton::Click, this, &CanvasTools::cmdTool2_Click);
    connectGuardedUntrapped(m_parts.FT1, &asxToolbar::ButtonClick, this, &CanvasTools::FT1_ButtonClick);
    QObject::connect(m_parts.picTip, &PictureBox::Click, this, [this] { picTip_Click(); });
    // The hint's text closes it the same way.
    QObject::connect(m_parts.picTip->lblBubble, &ClickableLabel::Click, this, [this] { picTip_Click(); });
}

void CanvasTools::giveCanvasPointer(int index) { canvasPointers::give(*m_parts.picCanvas, *m_parts.picTarget, index); }

void CanvasTools::cmdTool1_Click()
{
    // A refused command returns before any step, so no flag, panel or canvas mode changes.
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::ArrowTool))
        return;
    runEachStep({
        [this] { HideFloatingToolbars(); },
        [this] { m_panels.ResetTools(); },
        [this] { m_areas.background.HideGrid(); },
        [this] { commandRights::toolLetsGo(m_ending.rights); },
        [this] {
            // Each tool's exit runs only while its own flag or mode is set, and that flag is
            // cleared before the exit handler runs.
            if (toolFlags().gColourPickMode) {
                ownToolFlags().gColourPickMode = false;
                m_areas.colourFocus.cmdExitBrio_Click();
            }
        },
        [this] {
            if (m_photo.RDMode()) {
                m_photo.setRDMode(false);
                m_areas.redEye.cmdExitPnlRedEye_Click();
            }
        },
        // The effects know whether their settings panel is up.
        [this] { emit effectSettingsPanelExit(); },
        [this] {
            if (panelFlags().gAdjustOpen) {
                m_panels.forgetAdjustPanel();
                emit adjustPanelExit();
            }
        },
        [this] {
            if (toolFlags().gCropMode) {
                ownToolFlags().gCropMode = false;
                m_areas.crop.cmdpnlCropExit_Click();
            }
        },
        [this] { toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::Arrow); },
        [this] {
            // The default pointer is set here and again in the last step, so the canvas ends with
            // it whatever a step in between sets.
            m_parts.picCanvas->setMouseMode(mouseMode::kNone);
            m_parts.picCanvas->setMousePointer(ImageView::kDefaultPointer);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            if (panelFlags().gPanelOpen)
                m_panels.HideBoxes();
        },
        [this] { m_parts.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}

void CanvasTools::cmdTool2_Click()
{
    if (!commandRights::mayActNow(m_ending.rights, commandRights::Command::SelectionTool))
        return;
    // Unlike the arrow tool, these calls run plainly in sequence, so an exception in one skips the
    // rest.
    m_panels.ResetTools();
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::Selection);
    // Only the drag mode is reset here; the selection shape and flags stay as they were until a
    // shape is picked on the bar.
    m_parts.picCanvas->setMouseMode(mouseMode::kNone);
    m_panels.latchTool(*m_parts.cmdTool2);
    m_panels.hideFloatingToolbarsExcept(*m_parts.FT1);
    // Toggles the bar: a hidden bar is shown and a shown one hidden, so a second click on the
    // selection tool closes it.
    m_parts.FT1->setVisible(m_parts.FT1->isHidden());
    m_parts.FT1->raise();
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
}

void CanvasTools::FT1_ButtonClick(int /*index*/, const QString& key)
{
    // The simple set has no lasso picture: the lasso shows the rectangle's.
    constexpr int kSimpleRectangleIcon = 2;
    constexpr int kSimpleEllipseIcon = 1;
    if (key == QLatin1String("keySqr")) {
        // In simple mode the button takes the simple set's picture by index; otherwise it takes
        // the full set's picture for the shape.
        m_parts.cmdTool2->setPicture(appState().gSimpleMode ? (*m_parts.picSimpleIcons)[kSimpleRectangleIcon]
                                                            : *m_parts.picSelSqr);
        HideFloatingToolbars();
        m_parts.picCanvas->ClearFreehandSelection(); // a lasso's mask goes with its outline
        m_parts.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        // A selection of width 0 counts as nothing drawn, which CanvasSelection reports to the
        // effects.
        m_parts.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(canvasMouseRules::kSelection);
        // The rectangle and ellipse branches set only the select flags; tool mode, crop, free
        // resize and colour picking keep their values, unlike the lasso branch.
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = selectShape::kRectangle;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyCircle")) {
        m_parts.cmdTool2->setPicture(appState().gSimpleMode ? (*m_parts.picSimpleIcons)[kSimpleEllipseIcon]
                                                            : *m_parts.picSelCircle);
        HideFloatingToolbars();
        m_parts.picCanvas->ClearFreehandSelection();
        m_parts.picCanvas->setSelectionShape(ImageDocument::ShapeEllipse);
        m_parts.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(canvasMouseRules::kSelection);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = selectShape::kEllipse;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyLasso")) {
        m_parts.cmdTool2->setPicture(appState().gSimpleMode ? (*m_parts.picSimpleIcons)[kSimpleRectangleIcon]
                                                            : *m_parts.picSelLasso);
        // Only the lasso puts the canvas into freehand mouse mode, and it leaves the outline shape
        // at ShapeNone.
        m_parts.picCanvas->setMouseMode(mouseMode::kFreehand);
        m_parts.picCanvas->ClearFreehandSelection();
        m_parts.picCanvas->SetSelection(0, 0, 0, 0);
        m_parts.picCanvas->setSelectionShape(ImageDocument::ShapeNone);
        giveCanvasPointer(canvasMouseRules::kLasso);
        ownToolFlags().gSelectActive = true;
        HideFloatingToolbars();
        ownToolFlags().gSelectShape = selectShape::kLasso;
        m_photo.setRDMode(false);
        // The lasso also sets cut-out mode and clears crop, free resize and colour picking.
        ownToolFlags().gToolMode = toolMode::kCutOut;
        ownToolFlags().gCropMode = false;
        ownToolFlags().gFreeResizeMode = false;
        m_photo.setRDMode(false);
        ownToolFlags().gColourPickMode = false;
    }
}

void CanvasTools::HideFloatingToolbars() { m_panels.HideFloatingToolbars(); }

// Only the hint is hidden; the selection and the flags are unchanged.
void CanvasTools::picTip_Click() { m_parts.picTip->setVisible(false); }
