/*
 * Builds the hidden crop tip: a pale hint box with a clickable message on top and a "Don't show
 * this again" checkbox below, each inset 120 twips from the box's sides.
 */
#include "canvas/tools/panels/CropTip.h"

#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/ClickableLabel.h"

#include <QCheckBox>

namespace {
constexpr ColourValue kHintColour = rgbColour(255, 255, 225);
} // namespace

CropTip::CropTip(QWidget* parent) : PictureBox(parent)
{
    constexpr float kWidth = 3255;
    Move(3840, 2280, kWidth, 1455);
    setBackColor(kHintColour);
    setVisible(false);

    lblCropWarning = new ClickableLabel(this);
    setCaption(*lblCropWarning, QStringLiteral("Click here to crop your photo now!"));
    lblCropWarning->setAlignment(Qt::AlignCenter);
    lblCropWarning->setWordWrap(true);
    lblCropWarning->setCursor(Qt::PointingHandCursor);
    // The label is 3255 - 240 = 3015 twips wide, leaving 120 on each side.
    placeInTwips(lblCropWarning, 120, 120, kWidth - 240, 735);

    chkNoCropShow = new QCheckBox(this);
    setCaption(*chkNoCropShow, QStringLiteral("Don't show this again"));
    // The checkbox sits at 975 = 120 + 735 + 120, one 120-twip gap below the label.
    placeInTwips(chkNoCropShow, 120, 975, kWidth - 240, 375);
}
