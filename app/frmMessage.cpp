/*
 * Builds the small-screen notice: an icon, a message, a "don't show again" box and one button, all
 * placed in twips. Form_Load reads the texts from settings. The box only records its choice in
 * txtDisplayMessage, and OK writes that choice to the DisplayMessage setting before unloading.
 */
#include "app/frmMessage.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/units/Twips.h"
#include "shell/DialogFrame.h"
#include "shell/FormStyle.h"
#include "shell/Settings.h"
#include "shell/TitleStrip.h"

#include <QCheckBox>
#include <QLabel>

namespace {
constexpr float kWidth = 6600;
constexpr float kHeight = 3450;
} // namespace

frmMessage::frmMessage()
{
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    formStyle::centreOnScreen(this);
    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, QString(), kWidth);

    picExit = new QLabel(this);
    picExit->setPixmap(artwork::icon(QStringLiteral("art/notice.svg")).pixmap(twips::toPixelsX(900), twips::toPixelsY(900)));
    placeInTwips(picExit, 240, 780, 900, 900);
    lblError = formStyle::makeLabel(this, QString(), true);
    // 1350 + (6600 - 1590) = 6360, which leaves a 240 right margin, the same as the icon's left
    // edge.
    placeInTwips(lblError, 1350, 780, kWidth - 1590, 1300);

    chkDontShow = new QCheckBox(this);
    chkDontShow->setText(captionText(QStringLiteral("Don't show this message again")));
    placeInTwips(chkDontShow, 1350, 2250, 3600, 360);

    cmdYes = new asxToolButton(this);
    cmdYes->setPicture(DialogFrame::Pic(1));
    // Placed at 4800, 2550, the button ends at 6360, 3210: 240 from the right edge and 240 from
    // the bottom.
    cmdYes->Move(kWidth - 1800, kHeight - 900, 1560, 660);

    connect(chkDontShow, &QCheckBox::toggled, this, &frmMessage::chkDontShow_Click);
    connect(cmdYes, &asxToolButton::Click, this, &frmMessage::cmdYes_Click);
    nameControls({{chkDontShow, "chkDontShow"}, {cmdYes, "cmdYes"}});
    frame = new DialogFrame(this, dialogFrameTraits(u"frmMessage"), {picTBar, lblTitle, cmdYes, nullptr, &mAnimFrame});
}

void frmMessage::Form_Load()
{
    setCaption(*lblTitle, readSetting(Setting::ScreenMessageTitle, QStringLiteral("Notice")));
    setCaption(*lblError,
               readSetting(Setting::ScreenMessage,
                           QStringLiteral("Lumeno is designed to run best on screen size 1024 x 768 or higher.")));
    cmdYes->setCaption(readSetting(Setting::ScreenMessageButton, QStringLiteral("OK")));
}

void frmMessage::chkDontShow_Click()
{
    // Checked means "0" (don't show again); unchecking restores "1", the default. Nothing is
    // stored until OK is clicked.
    txtDisplayMessage = chkDontShow->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
}

void frmMessage::cmdYes_Click()
{
    writeSetting(Setting::DisplayMessage, txtDisplayMessage);
    unload();
}
