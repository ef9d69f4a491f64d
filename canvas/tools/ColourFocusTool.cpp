#include "canvas/tools/ColourFocusTool.h"

#include "shell/NotBuiltYet.h"

void ColourFocusTool::cmdExitBrio_Click() { notBuiltYet::reached("ColourFocusTool::cmdExitBrio_Click"); }
