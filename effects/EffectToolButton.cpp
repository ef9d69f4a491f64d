#include "effects/EffectToolButton.h"

#include "canvas/PhotoDocument.h"
#include "platform/image/ImageDocument.h"
#include "platform/image/ImageSurface.h"
#include "platform/image/MouseModes.h"
#include "shell/AppState.h"
#include "shell/MainForm.h"
#include "shell/ToolPanels.h"

void effectToolButton::leaveOtherTools(MainForm& w, PhotoDocument& photo, ToolPanels& panels,
                                       const asxToolButton& tool, const QWidget& ownBar)
{
    AppState& g = appState();
    ImageSurface& canvas = *w.picCanvas;
    if (canvas.MouseMode() == mouseMode::kResizeHandles)
        canvas.setMouseMode(mouseMode::kNone);
    g.gFreeResizeMode = false;
    g.gColourPickMode = false;
    photo.ColorPickerMode();
    g.gCropMode = false;
    g.gFreeRotateMode = false;
    if (canvas.MouseMode() == mouseMode::kNone && !g.gSelectActive) {
        canvas.SetSelection(0, 0, 0, 0);
        canvas.setSelectionShape(ImageDocument::ShapeNone);
    }
    panels.latchTool(tool);
    panels.hideFloatingToolbarsExcept(ownBar);
    if (g.gPanelOpen)
        panels.HideBoxes();
}
