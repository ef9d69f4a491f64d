/*
 * Builds the hidden "make a selection first" hint: a pale box with a pointing-hand cursor and one
 * centred, word-wrapped clickable label.
 */
#include "canvas/tools/panels/SelectionTip.h"

#include "platform/controls/CaptionText.h"
#include "platform/controls/TwipsPlacement.h"
#include "shell/panels/ClickableLabel.h"

namespace {
// The pale yellow of a hint.
constexpr ColourValue kHintColour = rgbColour(255, 255, 225);
} // namespace

SelectionTip::SelectionTip(QWidget* parent) : PictureBox(parent)
{
    Move(3840, 960, 3255, 1215);
    setBackColor(kHintColour);
    setVisible(false);
    setCursor(Qt::PointingHandCursor);

    lblBubble = new ClickableLabel(this);
    setCaption(*lblBubble, QStringLiteral("Please Make a Selection First"));
    lblBubble->setAlignment(Qt::AlignCenter);
    lblBubble->setWordWrap(true);
    // The 120-twip inset on every side leaves a label of 3015 x 975 twips.
    placeInTwips(lblBubble, 120, 120, 3255 - 240, 1215 - 240);
}
