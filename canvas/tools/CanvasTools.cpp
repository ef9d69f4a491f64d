#include "canvas/tools/CanvasTools.h"

#include "canvas/PhotoDocument.h"
#include "canvas/tools/panels/SelectionTip.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/ImageSurface.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"
#include "shell/MainForm.h"
#include "shell/MainSettings.h"
#include "shell/panels/ClickableLabel.h"
#include "shell/ToolPanels.h"

CanvasTools::CanvasTools(MainForm& form, PhotoDocument& photo, ToolPanels& panels, MainSettings& settings)
    : w(form), m_photo(photo), m_panels(panels), m_settings(settings)
{
    QObject::connect(w.cmdTool1, &asxToolButton::Click, &w, [this] {
        if (!BusyGuard::isBusy())
            cmdTool1_Click();
    });
    QObject::connect(w.picTip, &PictureBox::Click, w.picTip, [this] { picTip_Click(); });
    // The hint's text closes it the same way.
    QObject::connect(w.picTip->lblBubble, &ClickableLabel::Click, w.picTip, [this] { picTip_Click(); });
}

void CanvasTools::cmdTool1_Click()
{
    AppState& g = appState();
    if (!g.gPhotoLoaded)
        return;
    runEachStep({
        [this] { m_panels.ResetTools(); },
        [this] {
            for (asxToolButton* button : w.toolButtons)
                if (button != w.cmdTool1)
                    button->setEnabled(true);
        },
    });
    g.gSelectActive = false;
    g.gFreeResizeMode = false;
    g.gFreeRotateMode = false;
    g.gColourPickMode = false;
    runEachStep({
        [this] { m_photo.ColorPickerMode(); },
        [this] {
            w.picCanvas->setMouseMode(mouseMode::kNone);
            w.picCanvas->SetSelection(0, 0, 0, 0);
            w.picCanvas->setSelectionShape(0);
            w.picCanvas->setMousePointer(ImageView::kDefaultPointer);
        },
        [this] { m_settings.chkLMButtons(); },
        [this] {
            if (appState().gPanelOpen)
                m_panels.HideBoxes();
        },
        [this] { w.picCanvas->setMousePointer(ImageView::kDefaultPointer); },
    });
}

void CanvasTools::picTip_Click() { w.picTip->setVisible(false); }
