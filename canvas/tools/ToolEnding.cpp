/*
 * Ends the other tools when a tool button is chosen: the shared tool flags go down, the resize
 * handles leave the canvas, and the selection is kept or dropped as that button's row of kTable
 * says. A compile-time check ties each row to its ToolButton value, so keeps() can index the table
 * directly. endOtherTools reads the row and clears the tool flags and colour pick. It then either
 * hands the whole selection to dropSelection or drops the armed flag, the outline and the lasso
 * mask one at a time.
 */
#include "canvas/tools/ToolEnding.h"

#include "canvas/PhotoDocument.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/document/ImageDocument.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/image/view/MouseModes.h"
#include "canvas/tools/ToolFlags.h"
#include "shell/AppState.h"

#include <cstddef>
#include <iterator>

namespace toolEnding {

namespace {

// Checks that row i names button i and that there is one row per button. With Arrow through
// EffectBar, EffectBar is 8, so the table needs exactly 9 rows. keeps() relies on this.
constexpr bool oneRowPerButtonInOrder()
{
    for (std::size_t i = 0; i < std::size(kTable); ++i)
        if (static_cast<std::size_t>(kTable[i].tool) != i)
            return false;
    return std::size(kTable) == static_cast<std::size_t>(ToolButton::EffectBar) + 1;
}
static_assert(oneRowPerButtonInOrder(), "the table has one row per tool button, in the buttons' order");

} // namespace

// Plain indexing by the enum value; the static_assert above guarantees the row found is the
// button's own.
Keeps keeps(ToolButton tool) { return kTable[static_cast<std::size_t>(tool)].keeps; }

namespace {

// Keep never clears and Drop always clears. DropUnlessArmed clears only when the canvas has no
// mouse mode and no selection is armed, so a drag in progress or an armed selection keeps its
// outline.
bool dropsOutline(Outline outline, const ImageSurface& canvas)
{
    const bool idle = canvas.MouseMode() == mouseMode::kNone;
    switch (outline) {
    case Outline::Keep:
        return false;
    case Outline::Drop:
        return true;
    case Outline::DropUnlessArmed:
        return idle && !toolFlags().gSelectActive;
    }
    return false;
}

// True for rows that keep no part of the selection. Arrow, Resize, Rotation, RedEye and
// ColourFocus all match, so they go through dropSelection and also lose the shape choice and
// cut-out mode.
bool keepsNothing(const Keeps& kept) { return !kept.armedFlag && kept.outline == Outline::Drop && !kept.freehandMask; }

} // namespace

void dropSelection(const Parts& w)
{
    ImageSurface& canvas = *w.picCanvas;
    ownToolFlags().gSelectActive = false;
    // Without this, a drag mode could go on showing an outline whose box is cleared just below.
    canvas.setMouseMode(mouseMode::kNone);
    canvas.SetSelection(0, 0, 0, 0);
    canvas.setSelectionShape(ImageDocument::ShapeNone);
    canvas.ClearFreehandSelection();
    ownToolFlags().gSelectShape = selectShape::kNone;
    ownToolFlags().gToolMode = toolMode::kNormal;
    // The simple set's rectangle picture; the shape bar's own choice shows the same.
    constexpr int kSimpleRectangleIcon = 2;
    // The simple set's icon is shown when gSimpleMode is on, and the full set's rectangle picture
    // otherwise.
    w.cmdTool2->setPicture(appState().gSimpleMode ? (*w.picSimpleIcons)[kSimpleRectangleIcon] : *w.picSelSqr);
}

// The flags are lowered before the selection is handled. The only mouse mode cleared here is the
// resize handles', so DropUnlessArmed still sees any other drag mode.
void endOtherTools(const Parts& w, PhotoDocument& photo, ToolButton tool)
{
    ImageSurface& canvas = *w.picCanvas;
    const Keeps kept = keeps(tool);
    if (canvas.MouseMode() == mouseMode::kResizeHandles)
        canvas.setMouseMode(mouseMode::kNone);
    ownToolFlags().gFreeResizeMode = false;
    ownToolFlags().gFreeRotateMode = false;
    ownToolFlags().gCropMode = false;
    photo.setRDMode(false);
    commandRights::toolEnded(w.rights);
    ownToolFlags().gColourPickMode = false;
    photo.ColorPickerMode();
    // A row that keeps nothing returns after dropSelection; the piecewise steps below would leave
    // the shape choice and tool mode behind.
    if (keepsNothing(kept)) {
        dropSelection(w);
        return;
    }
    if (!kept.armedFlag)
        ownToolFlags().gSelectActive = false;
    // dropsOutline reads gSelectActive after the step above. For EffectBar, armedFlag is true, so
    // it sees the flag as the user left it.
    if (dropsOutline(kept.outline, canvas)) {
        canvas.SetSelection(0, 0, 0, 0);
        canvas.setSelectionShape(ImageDocument::ShapeNone);
    }
    if (!kept.freehandMask)
        canvas.ClearFreehandSelection();
}

} // namespace toolEnding
