/*
 * Sets the main window's buttons and floating bars for simple mode. Both roads share most steps,
 * and only the launcher road hides cmdCropCut and kIdeasButton, shows kCopyButton and sizes FT1.
 */
#include "app/SimpleModeRearrangement.h"

#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "shell/design/ToolbarFit.h"

void RearrangeForSimpleMode(MainWindow& w, SimpleModeRoad road)
{
    const bool fromLauncher = road == SimpleModeRoad::Launcher;
    w.cmdTool3->setVisible(false);
    w.cmdTool4->setTop(1650);
    w.cmdTool5->setTop(2440);
    w.cmdTool6->setVisible(false);
    w.cmdTool7->setTop(3240);
    // cmdTool8 takes cmdTool7's top, so the two sit in one row.
    w.cmdTool8->setTop(w.cmdTool7->Top());
    w.cmdTool9->setVisible(false);
    w.cmdTool10->setTop(4040);
    w.cmdTool11->setVisible(false);
    if (fromLauncher)
        w.cmdCropCut->setVisible(false);
    w.cmdScan->setVisible(false);

    asxToolbar& bar = *w.Toolbar1;
    bar.setButtonVisible(MainWindow::kSimpleModeSpacerButton, true);
    // Toolbar buttons 10 to 16 are hidden by index, so the toolbar's button order must keep those
    // buttons at these places.
    for (int index = 10; index <= 16; ++index)
        bar.setButtonVisible(index, false);
    // On the command-line road this hides kCopyButton, and on the launcher road it shows it.
    bar.setButtonVisible(MainWindow::kCopyButton, fromLauncher);
    if (fromLauncher)
        bar.setButtonVisible(MainWindow::kIdeasButton, false);
}

void SizeSimpleModeBars(MainWindow& w, SimpleModeRoad road)
{
    // widthShowingWholeButtons turns each twips figure into a width that ends after a whole
    // button.
    const auto size = [](asxToolbar& bar, float twips) { bar.setWidth(widthShowingWholeButtons(bar, twips)); };
    if (road == SimpleModeRoad::Launcher)
        size(*w.FT1, 8130);
    size(*w.FT2, 11400);
    size(*w.FT4, 18300);
}
