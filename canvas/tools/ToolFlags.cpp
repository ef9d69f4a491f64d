/*
 * Holds the single ToolFlags instance, a function-local static built on first call, and the few
 * setters the other areas use.
 */
#include "canvas/tools/ToolFlags.h"

ToolFlags& ownToolFlags()
{
    static ToolFlags flags;
    return flags;
}

const ToolFlags& toolFlags() { return ownToolFlags(); }

void toolModes::disarmSelection() { ownToolFlags().gSelectActive = false; }

void toolModes::setFreeResize(bool on) { ownToolFlags().gFreeResizeMode = on; }

void toolModes::startFreeRotation() { ownToolFlags().gFreeRotateMode = true; }

// Leaves gSelectShape, gCutOutReady, gCropReady and gFreeRotateMode as they were.
void toolModes::resetForNewWindow()
{
    ToolFlags& g = ownToolFlags();
    g.gFreeResizeMode = false;
    g.gSelectActive = false;
    g.gColourPickMode = false;
    g.gCropMode = false;
    g.gToolMode = toolMode::kNormal;
}
