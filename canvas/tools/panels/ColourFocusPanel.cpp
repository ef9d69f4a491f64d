/*
 * Builds the colour-focus panel in twips: a banner and close button, a strength slider with its
 * label, a colour swatch with its label to the slider's right, and an Apply button in the shared
 * button column. Labels sit on one row and their controls on the row below.
 */
#include "canvas/tools/panels/ColourFocusPanel.h"

#include "platform/controls/asxPowerBanner.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/cpvSlider.h"
#include "shell/panels/PanelParts.h"
#include "shell/panels/PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

using namespace panelParts;

ColourFocusPanel::ColourFocusPanel(QWidget* parent) : SlidingPanel(parent)
{
    // The banner shows the instruction; "Colour Focus" is the title it is first given.
    LN6 = addBanner(*this, 6975, 1455, QStringLiteral("Colour Focus - Select a colour, then press 'Apply':"));

    constexpr float kLabelTop = 495;
    constexpr float kControlTop = 855;
    constexpr float kSliderWidth = 3000;
    lblIntensity = addLabel(*this, QStringLiteral("Strength"), 120, kLabelTop, kSliderWidth, 330);
    // The slider runs from 30 to 100 and starts at 30. It is placed at left 120, top 855, 3000
    // wide.
    sldCFocus = addSlider(*this, 30, 100, 30, 120, kControlTop, kSliderWidth);

    // The swatch column starts 240 twips past the slider's right edge: 120 + 3000 + 240 = 3360.
    constexpr float kSwatchLeft = 120 + kSliderWidth + 240;
    lblAQFXCC = addLabel(*this, QStringLiteral("Chosen Colour"), kSwatchLeft, kLabelTop, 1800, 330);
    picTarget2 = addPictureBox(*this, kSwatchLeft, kControlTop, 975, 495);
    // The starting swatch colour is taken from the application palette's Base role when the panel
    // is built.
    picTarget2->setBackColor(qRgbToColour(QApplication::palette().color(QPalette::Base).rgb()));

    cmdApplyColourFocus
        = addButton(*this, QStringLiteral("Apply"), kButtonColumnLeft, 705, kButtonColumnWidth, kButtonHeight);
    cmdExitBrio = addCloseButton(*this, *LN6);
    nameControls({{sldCFocus, "sldCFocus"}, {cmdApplyColourFocus, "cmdApplyColourFocus"}, {cmdExitBrio, "cmdExitBrio"}});
}
