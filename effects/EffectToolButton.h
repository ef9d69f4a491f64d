#pragma once

#include "canvas/tools/ToolEnding.h"

class PhotoDocument;
class QWidget;
class ToolPanels;
class asxToolButton;

namespace effectToolButton {

// What the button of an effect toolbar does before it builds its previews and shows or
// hides its bar: the other tools end (canvas/tools/ToolEnding.h: an armed selection stays
// for the effect), the button latches, and the other bars and the tool panels hide.
void leaveOtherTools(const toolEnding::Parts& ending, PhotoDocument& photo, ToolPanels& panels, const asxToolButton& tool,
                     const QWidget& ownBar);

} // namespace effectToolButton
