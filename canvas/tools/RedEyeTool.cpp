#include "canvas/tools/RedEyeTool.h"

#include "shell/NotBuiltYet.h"

void RedEyeTool::FixRedEyeAt(int, int, int) { notBuiltYet::reached("RedEyeTool::FixRedEyeAt"); }

void RedEyeTool::cmdExitPnlRedEye_Click() { notBuiltYet::reached("RedEyeTool::cmdExitPnlRedEye_Click"); }
