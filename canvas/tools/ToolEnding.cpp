#include "canvas/tools/ToolEnding.h"

#include "canvas/PhotoDocument.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "shell/AppState.h"
#include "shell/MainForm.h"
#include "shell/ToolGreying.h"

namespace toolEnding {

Keeps keeps(ToolButton tool)
{
    switch (tool) {
    case ToolButton::Arrow:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false};
    case ToolButton::Selection:
        return {.armedFlag = true, .outline = Outline::Drop, .freehandMask = false};
    case ToolButton::Crop:
        return {.armedFlag = true, .outline = Outline::Keep, .freehandMask = false};
    case ToolButton::CutOut:
        return {.armedFlag = true, .outline = Outline::Keep, .freehandMask = false};
    case ToolButton::Resize:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false};
    case ToolButton::Rotation:
    case ToolButton::RedEye:
    case ToolButton::ColourFocus:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false};
    case ToolButton::EffectBar:
        return {.armedFlag = true, .outline = Outline::DropUnlessArmed, .freehandMask = true};
    }
    return {};
}

namespace {

bool dropsOutline(Outline outline, const ImageSurface& canvas)
{
    const bool idle = canvas.MouseMode() == mouseMode::kNone;
    switch (outline) {
    case Outline::Keep:
        return false;
    case Outline::Drop:
        return true;
    case Outline::DropUnlessArmed:
        return idle && !appState().gSelectActive;
    }
    return false;
}

bool keepsNothing(const Keeps& kept)
{
    return !kept.armedFlag && kept.outline == Outline::Drop && !kept.freehandMask;
}

} // namespace

void dropSelection(MainForm& w)
{
    AppState& g = appState();
    ImageSurface& canvas = *w.picCanvas;
    g.gSelectActive = false;
    canvas.setMouseMode(mouseMode::kNone);
    canvas.SetSelection(0, 0, 0, 0);
    canvas.setSelectionShape(ImageDocument::ShapeNone);
    canvas.ClearFreehandSelection();
    g.gSelectShape = 0;
    g.gToolMode = 1;
    // The simple set's rectangle picture; the shape bar's own choice shows the same.
    constexpr int kSimpleRectangleIcon = 2;
    w.cmdTool2->setPicture(g.gSimpleMode ? w.picSimpleIcons[kSimpleRectangleIcon] : w.picSelSqr);
}

void endOtherTools(MainForm& w, PhotoDocument& photo, ToolButton tool)
{
    AppState& g = appState();
    ImageSurface& canvas = *w.picCanvas;
    const Keeps kept = keeps(tool);
    if (canvas.MouseMode() == mouseMode::kResizeHandles)
        canvas.setMouseMode(mouseMode::kNone);
    g.gFreeResizeMode = false;
    g.gFreeRotateMode = false;
    g.gCropMode = false;
    photo.setRDMode(false);
    toolGreying::toolEnded(w);
    g.gColourPickMode = false;
    photo.ColorPickerMode();
    if (keepsNothing(kept)) {
        dropSelection(w);
        return;
    }
    if (!kept.armedFlag)
        g.gSelectActive = false;
    if (dropsOutline(kept.outline, canvas)) {
        canvas.SetSelection(0, 0, 0, 0);
        canvas.setSelectionShape(ImageDocument::ShapeNone);
    }
    if (!kept.freehandMask)
        canvas.ClearFreehandSelection();
}

} // namespace toolEnding
