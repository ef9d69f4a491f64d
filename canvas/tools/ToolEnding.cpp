#include "canvas/tools/ToolEnding.h"

#include "canvas/PhotoDocument.h"
#include "platform/image/ImageDocument.h"
#include "platform/image/ImageSurface.h"
#include "platform/image/MouseModes.h"
#include "shell/AppState.h"
#include "shell/MainForm.h"

namespace toolEnding {

Keeps keeps(ToolButton tool)
{
    switch (tool) {
    case ToolButton::Arrow:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = true};
    case ToolButton::Selection:
        return {.armedFlag = true, .outline = Outline::Drop, .freehandMask = true};
    case ToolButton::Crop:
        return {.armedFlag = true, .outline = Outline::Keep, .freehandMask = true};
    case ToolButton::CutOut:
        return {.armedFlag = true, .outline = Outline::Keep, .freehandMask = true};
    case ToolButton::Resize:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = true};
    case ToolButton::Rotation:
        return {.armedFlag = false, .outline = Outline::Drop, .freehandMask = true};
    case ToolButton::RedEye:
    case ToolButton::ColourFocus:
        return {.armedFlag = false, .outline = Outline::DropWhenIdle, .freehandMask = true};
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
    case Outline::DropWhenIdle:
        return idle;
    case Outline::DropUnlessArmed:
        return idle && !appState().gSelectActive;
    }
    return false;
}

} // namespace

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
    g.gColourPickMode = false;
    photo.ColorPickerMode();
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
