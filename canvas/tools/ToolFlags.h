#pragma once

#include <QtGlobal>

// `gSelectShape`: the selection shape last chosen on the shape bar.
namespace selectShape {
inline constexpr qint16 kNone = 0; // none chosen yet, or the selection dropped
inline constexpr qint16 kRectangle = 1;
inline constexpr qint16 kEllipse = 2;
inline constexpr qint16 kLasso = 3;
} // namespace selectShape

// `gToolMode`: how the canvas tools treat the selection.
namespace toolMode {
inline constexpr qint16 kNormal = 1; // the shapes and crop
inline constexpr qint16 kCutOut = 2; // the lasso or the cut-out tool
} // namespace toolMode

// The canvas tools' modes: which tool holds the canvas and what the selection is. They
// change only in canvas/tools/ (other areas ask through toolModes::); everyone above reads
// them through toolFlags().
struct ToolFlags {
    qint16 gToolMode = toolMode::kNormal;
    bool gSelectActive = false; // a selection tool is armed; effects act on it
    qint16 gSelectShape = selectShape::kNone;
    bool gCutOutReady = false; // the Delete keys may cut out
    bool gCropMode = false;
    bool gCropReady = false;
    bool gColourPickMode = false;
    bool gFreeResizeMode = false; // the resize tool's handles are on the canvas
    bool gFreeRotateMode = false; // the rotation tool's turning handles are on the canvas
};

const ToolFlags& toolFlags();
// For the canvas tools' own code only.
ToolFlags& ownToolFlags();

// What the areas above ask of the canvas tools' modes.
namespace toolModes {
// The armed selection no longer steers the effects (the outline itself stays).
void disarmSelection();
// The resize tool's handles go on the canvas, or leave it.
void setFreeResize(bool on);
// The rotation tool's turning handles go on the canvas.
void startFreeRotation();
// A fresh main window: no tool holds the canvas.
void resetForNewWindow();
} // namespace toolModes
