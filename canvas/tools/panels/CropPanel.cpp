/*
 * Builds the crop panel shared by the crop and cut-out tools. Three buttons of one size sit on one
 * row. The crop button and "Delete Background" share the left slot, so the panel starts with the
 * two cut-out buttons hidden.
 */
#include "canvas/tools/panels/CropPanel.h"

#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "shell/panels/PanelParts.h"

using namespace panelParts;

CropPanel::CropPanel(QWidget* parent) : SlidingPanel(parent)
{
    LN2 = addBanner(*this, 6975, 1350, QStringLiteral("Crop"));

    constexpr float kTop = 555;
    constexpr float kWidth = 2160;
    constexpr float kHeight = 660;
    cmdCropNow = addButton(*this, QStringLiteral("Crop Photo"), 120, kTop, kWidth, kHeight);
    // Same rectangle as cmdCropNow; only one of the two should be visible at a time.
    cmdCropCutNow = addButton(*this, QStringLiteral("Delete Background"), 120, kTop, kWidth, kHeight);
    // Its left edge is 120 + 2160 + 120 = 2400, one 120-twip gap right of the shared slot.
    cmdDelInverse = addButton(*this, QStringLiteral("Delete Selection"), 120 + kWidth + 120, kTop, kWidth, kHeight);
    cmdCropCutNow->setVisible(false);
    cmdDelInverse->setVisible(false);

    cmdpnlCropExit = addCloseButton(*this, *LN2);
    nameControls({{cmdCropNow, "cmdCropNow"},
                  {cmdCropCutNow, "cmdCropCutNow"},
                  {cmdDelInverse, "cmdDelInverse"},
                  {cmdpnlCropExit, "cmdpnlCropExit"}});
}
