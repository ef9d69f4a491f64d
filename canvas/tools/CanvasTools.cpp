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
#include "canvas/PhotoFlags.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/PanelFlags.h"
#include "shell/AppState.h"
#include "shell/ErrorTrap.h"
#include "shell/GuardedHandler.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/ToolPanels.h"
#include "shell/panels/ClickableLabel.h"

CanvasTools::CanvasTools(MainForm& form, toolEnding::Parts ending, PhotoDocument& photo, ToolPanels& panels,
                         MainSettings& settings, const ToolAreas& areas)
    : w(form), m_ending(ending), m_photo(photo), m_panels(panels), m_settings(settings), m_areas(areas)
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
    if (!photoFlags().gPhotoLoaded)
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
        [this] {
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
            w.picCanvas->setMouseMode(mouseMode::kNone);
            w.picCanvas->setMousePointer(ImageView::kDefaultPointer);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            if (panelFlags().gPanelOpen)
                m_panels.HideBoxes();
        },
        [this] { w.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}

void CanvasTools::cmdTool2_Click()
{
    if (!photoFlags().gPhotoLoaded)
        return;
    m_panels.ResetTools();
    toolEnding::endOtherTools(m_ending, m_photo, toolEnding::ToolButton::Selection);
    w.picCanvas->setMouseMode(mouseMode::kNone);
    m_panels.latchTool(*w.cmdTool2);
    m_panels.hideFloatingToolbarsExcept(*w.FT1);
    w.FT1->setVisible(w.FT1->isHidden());
    w.FT1->raise();
    if (panelFlags().gPanelOpen)
        m_panels.HideBoxes();
}

void CanvasTools::FT1_ButtonClick(int /*index*/, const QString& key)
{
    // The simple set has no lasso picture: the lasso shows the rectangle's.
    constexpr int kSimpleRectangleIcon = 2;
    constexpr int kSimpleEllipseIcon = 1;
    if (key == QLatin1String("keySqr")) {
        w.cmdTool2->setPicture(appState().gSimpleMode ? w.picSimpleIcons[kSimpleRectangleIcon] : w.picSelSqr);
        HideFloatingToolbars();
        w.picCanvas->ClearFreehandSelection(); // a lasso's mask goes with its outline
        w.picCanvas->setSelectionShape(ImageDocument::ShapeRectangle);
        w.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(MainForm::kSelectionPointer);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = selectShape::kRectangle;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyCircle")) {
        w.cmdTool2->setPicture(appState().gSimpleMode ? w.picSimpleIcons[kSimpleEllipseIcon] : w.picSelCircle);
        HideFloatingToolbars();
        w.picCanvas->ClearFreehandSelection();
        w.picCanvas->setSelectionShape(ImageDocument::ShapeEllipse);
        w.picCanvas->SetSelection(0, 0, 0, 0);
        giveCanvasPointer(MainForm::kSelectionPointer);
        ownToolFlags().gSelectActive = true;
        ownToolFlags().gSelectShape = selectShape::kEllipse;
        m_photo.setRDMode(false);
    } else if (key == QLatin1String("keyLasso")) {
        w.cmdTool2->setPicture(appState().gSimpleMode ? w.picSimpleIcons[kSimpleRectangleIcon] : w.picSelLasso);
        w.picCanvas->setMouseMode(mouseMode::kFreehand);
        w.picCanvas->ClearFreehandSelection();
        w.picCanvas->SetSelection(0, 0, 0, 0);
        w.picCanvas->setSelectionShape(ImageDocument::ShapeNone);
        giveCanvasPointer(MainForm::kLassoPointer);
        ownToolFlags().gSelectActive = true;
        HideFloatingToolbars();
        ownToolFlags().gSelectShape = selectShape::kLasso;
        m_photo.setRDMode(false);
        ownToolFlags().gToolMode = toolMode::kCutOut;
        ownToolFlags().gCropMode = false;
        ownToolFlags().gFreeResizeMode = false;
        m_photo.setRDMode(false);
        ownToolFlags().gColourPickMode = false;
    }
}

void CanvasTools::HideFloatingToolbars() { m_panels.HideFloatingToolbars(); }

void CanvasTools::picTip_Click() { w.picTip->setVisible(false); }
