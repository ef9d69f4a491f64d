#pragma once

#include <QtGlobal>

// The sliding tool panels' state. It changes only in shell/ToolPanels (the areas ask the
// panels); everyone reads it through panelFlags().
struct PanelFlags {
    bool gPanelOpen = false;      // a sliding tool panel has been slid in
    bool gPanelDragging = false;  // a panel is dragged by its banner
    qint32 gPanelDragOffsetX = 0; // twips: pointer distance from the banner's left edge
    bool gAdjustOpen = false;     // the adjust panel has been slid in
};

const PanelFlags& panelFlags();
// For the tool panels' own code only.
PanelFlags& ownPanelFlags();
