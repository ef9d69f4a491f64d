/*
 * Takes the shared steps of an effect tool button: the other tools end, this button latches, and
 * every floating bar except its own hides.
 */
#include "effects/EffectToolButton.h"

#include "canvas/tools/ToolEnding.h"
#include "shell/PanelFlags.h"
#include "shell/ToolPanels.h"

void effectToolButton::leaveOtherTools(const toolEnding::Parts& ending, PhotoDocument& photo, ToolPanels& panels,
                                       const asxToolButton& tool, const QWidget& ownBar)
{
    toolEnding::endOtherTools(ending, photo, toolEnding::ToolButton::EffectBar);
    panels.latchTool(tool);
    panels.hideFloatingToolbarsExcept(ownBar);
    // Only an open panel is hidden; otherwise HideBoxes is skipped.
    if (panelFlags().gPanelOpen)
        panels.HideBoxes();
}
