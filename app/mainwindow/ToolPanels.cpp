#include "app/mainwindow/ToolPanels.h"

#include "app/AppState.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"

void ToolPanels::ResetTools()
{
    for (asxToolButton* button : {w.cmdTool2, w.cmdTool3, w.cmdTool4, w.cmdTool5, w.cmdTool6, w.cmdTool7,
                                  w.cmdTool8, w.cmdTool9, w.cmdTool10, w.cmdTool11, w.cmdCropCut})
        button->setValue(false);
}

void ToolPanels::HideBoxes()
{
    const auto panels = w.slidingPanels();
    // In the order the program has always hidden them.
    for (std::size_t index : {4u, 5u, 2u, 0u, 1u, 3u})
        panels[index]->setVisible(false);
    appState().gPanelOpen = false;
}
