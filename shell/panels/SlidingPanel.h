#pragma once

#include "platform/controls/asxPanel.h"

// A tool panel that slides in from below the main window and is dragged by its banner.
// The slide itself is shared (ToolPanels); what a panel shows while it slides is its own.
class SlidingPanel : public asxPanel {
    Q_OBJECT
public:
    using asxPanel::asxPanel;

    // Every tick of the slide-in, the resting one too.
    virtual void slideTick() {}
};
