#include "canvas/tools/RedEyeTool.h"

#include "shell/NotBuiltYet.h"

void RedEyeTool::cmdExitPnlRedEye_Click() { notBuiltYet::reached("RedEyeTool::cmdExitPnlRedEye_Click"); }
