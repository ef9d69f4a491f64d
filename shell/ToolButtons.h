#pragma once

#include <array>

class asxToolButton;

// The tool column's buttons in their order: cmdTool1..11, then cmdCropCut. Every area that
// greys or lights "the other tools" walks this one list.
using ToolButtons = std::array<asxToolButton*, 12>;
