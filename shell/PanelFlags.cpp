/*
 * One static instance, built on first use; panelFlags() reads it read-only.
 */
#include "shell/PanelFlags.h"

PanelFlags& ownPanelFlags()
{
    static PanelFlags flags;
    return flags;
}

const PanelFlags& panelFlags() { return ownPanelFlags(); }
