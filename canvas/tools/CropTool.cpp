#include "canvas/tools/CropTool.h"

#include "shell/NotBuiltYet.h"

void CropTool::DeleteSelection() { notBuiltYet::reached("CropTool::DeleteSelection"); }

void CropTool::InverseDelete() { notBuiltYet::reached("CropTool::InverseDelete"); }
