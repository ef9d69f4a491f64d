#include "canvas/tools/CropTool.h"

#include "shell/NotBuiltYet.h"

void CropTool::DeleteSelection() { notBuiltYet::reached("CropTool::DeleteSelection"); }

void CropTool::cmdpnlCropExit_Click() { notBuiltYet::reached("CropTool::cmdpnlCropExit_Click"); }

void CropTool::InverseDelete() { notBuiltYet::reached("CropTool::InverseDelete"); }
