/*
 * Builds the red-eye panel: a banner and close button, a square preview box holding a circle that
 * stands for the brush, and a radius slider filling the rest of the row.
 */
#include "canvas/tools/panels/RedEyePanel.h"

#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/cpvSlider.h"
#include "shell/FormStyle.h"
#include "shell/panels/CircleShape.h"
#include "shell/panels/PanelParts.h"
#include "shell/panels/PictureBox.h"

using namespace panelParts;

RedEyePanel::RedEyePanel(QWidget* parent) : SlidingPanel(parent)
{
    constexpr float kWidth = 4575;
    LN4 = addBanner(*this, kWidth, 1875, QStringLiteral("Remove Red Eye"));

    constexpr float kBoxSide = 1335;
    constexpr float kBoxTop = 465;
    picRedEye = addPictureBox(*this, 120, kBoxTop, kBoxSide, kBoxSide);
    picRedEye->setBackColor(formStyle::kFaceColour);

    // The brush preview as the slider's start value sizes it: 10 x 20 twips, centred.
    constexpr float kStartSide = 10 * 20;
    shpRedEye = new CircleShape(picRedEye);
    // The circle is 200 twips across, so each offset is (1335 - 200) / 2 = 567.5, centring it in
    // the box.
    shpRedEye->Move((kBoxSide - kStartSide) / 2, (kBoxSide - kStartSide) / 2, kStartSide, kStartSide);

    constexpr float kSliderLeft = 120 + kBoxSide + 120;
    // The slider starts 120 + 1335 + 120 = 1575 twips in and is 4575 - 120 - 1575 = 2880 wide. Its
    // top centres one row of kRowHeight on the box; it runs from 1 to 50 and starts at 10.
    sldRD = addSlider(*this, 1, 50, 10, kSliderLeft, kBoxTop + (kBoxSide - kRowHeight) / 2, kWidth - 120 - kSliderLeft);

    cmdExitPnlRedEye = addCloseButton(*this, *LN4);
    nameControls({{sldRD, "sldRD"}, {cmdExitPnlRedEye, "cmdExitPnlRedEye"}});
}
