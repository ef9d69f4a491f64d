#include "canvas/tools/CanvasTools.h"

#include "canvas/CanvasBackground.h"
#include "canvas/PhotoDocument.h"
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
#include "shell/AppState.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ClickableLabel.h"

CanvasTools::CanvasTools(MainForm& form, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings,
                         const ToolAreas& areas)
    : w(form), m_photo(photo), m_panels(panels), m_settings(settings), m_areas(areas)
{
    canvasPointers::load(w.picTarget, w.devicePixelRatioF());
    connectGuardedUntrapped(w.cmdTool1, &asxToolButton::Click, this, &CanvasTools::cmdTool1_Click);
    connectGuardedUntrapped(w.cmdTool2, &asxToolButton::Click, this, &CanvasTools::cmdTool2_Click);
    connectGuardedUntrapped(w.FT1, &asxToolbar::ButtonClick, this, &CanvasTools::FT1_ButtonClick);
    QObject::connect(w.picTip, &PictureBox::Click, this, [this] { picTip_Click(); });
    // The hint's text closes it the same way.
    QObject::connect(w.picTip->lblBubble, &ClickableLabel::Click, this, [this] { picTip_Click(); });
}

void CanvasTools::giveCanvasPointer(int index) { canvasPointers::give(*w.picCanvas, w.picTarget, index); }

void CanvasTools::cmdTool1_Click()
{
    AppState& g = appState();
    if (!g.gPhotoLoaded)
        return;
    runEachStep({
        [this] { HideFloatingToolbars(); },
        [this] { m_panels.ResetTools(); },
        [this] { m_areas.background.HideGrid(); },
        [this] {
            for (asxToolButton* button : w.toolButtons)
                if (button != w.cmdTool1)
                    button->setEnabled(true);
        },
        [this, &g] {
            if (g.gColourPickMode) {
                g.gColourPickMode = false;
                m_areas.colourFocus.cmdExitBrio_Click();
            }
        },
        [this] {
            if (m_photo.RDMode()) {
                m_photo.setRDMode(false);
                m_areas.redEye.cmdExitPnlRedEye_Click();
            }
        },
        [this, &g] {
            if (g.gAdvancedSFXApplied) {
                g.gAdvancedSFXApplied = false;
                emit effectSettingsPanelExit();
            }
        },
        [this, &g] {
            if (g.gAdjustOpen) {
                g.gAdjustOpen = false;
                emit adjustPanelExit();
            }
        },
        [this, &g] {
            if (g.gCropMode) {
                g.gCropMode = false;
                m_areas.crop.cmdpnlCropExit_Click();
            }
        },
        [this] { toolEnding::endOtherTools(w, m_photo, toolEnding::ToolButton::Arrow); },
        [this] {
            w.picCanvas->setMouseMode(mouseMode::kNone);
            w.picCanvas->setMousePointer(ImageView::kDefaultPointer);
        },
        [this] { m_settings.chkLMButtons(); },
        [this, &g] {
            if (g.gPanelOpen)
                m_panels.HideBoxes();
        },
        [this] { w.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}

void CanvasTools::cmdTool2_Click()
{
    AppState& g = appState();
    if (!g.gPhotoLoaded)
        return;
    m_panels.ResetTools();
    toolEnding::endOtherTools(w, m_photo, toolEnding::ToolButton::Selection);
    w.picCanvas->setMouseMode(mouseMode::kNone);
    m_panels.latchTool(*w.cmdTool2);
    m_panels.hideFloatingToolbarsExcept(*w.FT1);
    w.FT1->setVisible(w.FT1->isHidden());
    w.FT1->raise();
    if (g.gPanelOpen)
        m_panels.HideBoxes();
}

void CanvasTools::FT1_ButtonClick(int /*index*/, const QString& key)
{
    AppState& g = appState();
    // The simple set has no lasso picture: the lasso shows the rectangle's.
    constexpr int kSimpleRectangleIcon = 2;
    constexpr int kSimpleEllipseIcon = 1;
    if (key == QLatin1String("keySqr")) {
        w.cmdTool2->setPicture(g.gSimpleMode ? w.picSimpleIcons[kSimpleRectangleIcon] : w.picSelSqr);
        HideFloatingToolbars();
        w.picCanvas->ClearFreehandSelection(); // a lasso's mask goes with its outline
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        w.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(MainForm::kSelectionPointer);
        g.gSelectActive = true;
        g.gSelectShape = 1;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyCircle")) {
        w.cmdTool2->setPicture(g.gSimpleMode ? w.picSimpleIcons[kSimpleEllipseIcon] : w.picSelCircle);
        HideFloatingToolbars();
        w.picCanvas->ClearFreehandSelection();
        w.picCanvas->setSelectionShape(ImageDocument::ShapeEllipse);
        w.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(MainForm::kSelectionPointer);
        g.gSelectActive = true;
        g.gSelectShape = 2;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyLasso")) {
        w.cmdTool2->setPicture(g.gSimpleMode ? w.picSimpleIcons[kSimpleRectangleIcon] : w.picSelLasso);
        w.picCanvas->setMouseMode(mouseMode::kFreehand);
        w.picCanvas->ClearFreehandSelection();
        w.picCanvas->SetSelection(0, 0, 0, 0);
        w.picCanvas->setSelectionShape(ImageDocument::ShapeNone);
        giveCanvasPointer(MainForm::kLassoPointer);
        g.gSelectActive = true;
        HideFloatingToolbars();
        g.gSelectShape = 3;
        m_photo.setRDMode(false);
        g.gToolMode = 2;
        g.gCropMode = false;
        g.gFreeResizeMode = false;
        m_photo.setRDMode(false);
        g.gColourPickMode = false;
    }
}

void CanvasTools::HideFloatingToolbars() { m_panels.HideFloatingToolbars(); }

void CanvasTools::picTip_Click() { w.picTip->setVisible(false); }
