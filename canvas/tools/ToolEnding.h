#pragma once

#include "shell/CommandRights.h"

#include <QIcon>

#include <array>

class ImageSurface;
class PhotoDocument;
class QWidget;
class asxToolButton;

// The one place that ends the other tools when a tool button is chosen. The current tool
// is a set of program-wide flags (free resize, free rotation, crop, colour pick, red-eye)
// plus the canvas selection; every tool button calls `endOtherTools` first and then starts
// its own: the flags all go down, the resize handles go, and the selection keeps what the
// button's row of the table below says.
namespace toolEnding {

// What ending the tools works with in the main window: the canvas, the selection button and
// its rectangle pictures (the simple set's and the full set's), and the commands' rights,
// which hear that the tool on has ended and which every tool button asks before it starts.
struct Parts {
    ImageSurface* picCanvas = nullptr;
    asxToolButton* cmdTool2 = nullptr;
    const std::array<QIcon, 8>* picSimpleIcons = nullptr;
    const QIcon* picSelSqr = nullptr;
    commandRights::Parts rights;
};

// The tool buttons, by what they do (their controls are in shell/MainForm.h).
enum class ToolButton {
    Arrow,       // cmdTool1: everything back to rest
    Selection,   // cmdTool2: opens the shapes bar FT1
    Crop,        // cmdTool3
    CutOut,      // cmdCropCut: the lasso of the crop panel
    Resize,      // cmdTool4
    Rotation,    // cmdTool5
    RedEye,      // cmdTool6
    ColourFocus, // cmdTool11
    EffectBar,   // cmdTool7 frames, cmdTool8 colour modes, cmdTool9 adjustments, cmdTool10 effects
};

// What happens to the selection's outline (its box and shape on the canvas).
enum class Outline {
    Keep,            // the tool sets its own
    Drop,            // box and shape cleared
    DropUnlessArmed, // cleared unless a drag mode shows it or a selection is armed
};

// What a tool button keeps of the selection.
struct Keeps {
    bool armedFlag; // `gSelectActive` stays as it was
    Outline outline;
    bool freehandMask; // the lasso's mask stays on the canvas: only where its outline stays
                       // shown, since Delete and Ctrl+Delete cut along the mask
};

struct Row {
    ToolButton tool;
    Keeps keeps;
};

// One row per tool button, in ToolButton's order. A row that keeps none of the selection drops all of it
// (`dropSelection`), so no part of an old one (a lasso's mask, the shape bar's choice)
// outlives the rest.
inline constexpr Row kTable[] = {
    {ToolButton::Arrow, {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::Selection, {.armedFlag = true, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::Crop, {.armedFlag = true, .outline = Outline::Keep, .freehandMask = false}},
    {ToolButton::CutOut, {.armedFlag = true, .outline = Outline::Keep, .freehandMask = false}},
    {ToolButton::Resize, {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::Rotation, {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::RedEye, {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::ColourFocus, {.armedFlag = false, .outline = Outline::Drop, .freehandMask = false}},
    {ToolButton::EffectBar, {.armedFlag = true, .outline = Outline::DropUnlessArmed, .freehandMask = true}},
};

// `tool`'s row.
Keeps keeps(ToolButton tool);

// Ends every tool (free resize and its handles, free rotation, crop, colour pick, red-eye
// and its hold on the commands, with the canvas pointer back to the plain one) and treats the selection as `tool`'s row
// says. The tool's own flag is the caller's to raise afterwards.
void endOtherTools(const Parts& w, PhotoDocument& photo, ToolButton tool);

// Drops the whole selection: the armed flag, the box and shape, the drag mode that shows the
// outline, the lasso's mask, the shape bar's choice (back to the rectangle, also on the
// selection button's picture) and the cut-out tool mode. A selection is never left armed
// with nothing to show or drag.
void dropSelection(const Parts& w);

} // namespace toolEnding
