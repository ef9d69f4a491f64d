/*
 * Builds a fixed-size panel that starts hidden and holds a centred text line above a progress bar.
 * The pair sits in the middle of the panel's height.
 */
#include "shell/panels/ProgressPanel.h"

#include "platform/controls/ProgressBarXP.h"
#include "shell/panels/PanelParts.h"

#include <QLabel>

using namespace panelParts;

ProgressPanel::ProgressPanel(QWidget* parent) : asxPanel(parent)
{
    constexpr float kWidth = 7335;
    constexpr float kHeight = 2535;
    Move(Left(), Top(), kWidth, kHeight);
    setVisible(false);

    // The text above the bar, both centred down the panel.
    constexpr float kLeft = 300;
    constexpr float kTextHeight = 495;
    constexpr float kGap = 225;
    constexpr float kBarHeight = 450;
    // Centres the text, gap and bar as one block: (2535 − 495 − 225 − 450) / 2 = 682.5.
    constexpr float kTop = (kHeight - kTextHeight - kGap - kBarHeight) / 2;
    // Text and bar share the same 300 inset on each side, so both are 7335 − 600 = 6735 wide.
    lblProgress = addLabel(*this, QStringLiteral("Processing... Please Wait."), kLeft, kTop, kWidth - 2 * kLeft, kTextHeight,
                           Qt::AlignCenter);
    pBar1 = new ProgressBarXP(this);
    pBar1->Move(kLeft, kTop + kTextHeight + kGap, kWidth - 2 * kLeft, kBarHeight);
}
