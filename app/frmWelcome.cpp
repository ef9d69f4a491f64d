/*
 * Builds the welcome window as a separate top-level window owned by the given widget and deleted
 * on close, and fills its texts at once from the language file. A 500 ms timer blinks the ring.
 * The check box only stores its choice in txtShow, which OK writes to the WelcomeShow setting. OK,
 * Enter and Cancel all leave through unload, which stops the blinker and closes the window.
 */
#include "app/frmWelcome.h"

#include "app/SettingsNotSaved.h"

#include "platform/controls/Artwork.h"
#include "platform/controls/asxPanel.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/units/Twips.h"
#include "shell/basMisc.h"
#include "shell/DialogFrame.h"
#include "shell/FormStyle.h"
#include "shell/Settings.h"
#include "shell/TitleStrip.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {
constexpr float kWidth = 7200;
constexpr float kHeight = 4920;
} // namespace

frmWelcome::frmWelcome(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // With this attribute, the close() in unload destroys the window, so no caller may keep a
    // pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    formStyle::prepareSmallWindow(this, kWidth, kHeight);
    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, QStringLiteral("Welcome"), kWidth);

    pnlWelcome = new asxPanel(this);
    pnlWelcome->Move(180, 705, kWidth - 360, 2895);
    Picture1 = new QLabel(pnlWelcome);
    Picture1->setPixmap(
        artwork::icon(QStringLiteral("art/welcome.svg")).pixmap(twips::toPixelsX(2100), twips::toPixelsY(2100)));
    placeInTwips(Picture1, 240, 390, 2100, 2100);
    picRing = new QLabel(pnlWelcome);
    picRing->setPixmap(artwork::icon(QStringLiteral("art/ring.svg")).pixmap(twips::toPixelsX(900), twips::toPixelsY(900)));
    placeInTwips(picRing, 2640, 300, 900, 900);
    lblDesc = formStyle::makeLabel(pnlWelcome, QString(), true);
    // A width of 7200 - 360 - 2880 = 3960, starting at 2640, ends at 6600, 240 inside the
    // 6840-wide panel.
    placeInTwips(lblDesc, 2640, 1260, kWidth - 360 - 2880, 1400);

    chkShow = new QCheckBox(this);
    placeInTwips(chkShow, 240, 3780, 4200, 360);

    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("OK"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    // OK runs from 3720 to 5280 and Cancel from 5400 to 6960: 120 apart, with 240 left at the
    // right edge.
    cmdOK->Move(kWidth - 3480, kHeight - 900, 1560, 660);
    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kWidth - 1800, kHeight - 900, 1560, 660);

    tmrBlinker = new QTimer(this);
    tmrBlinker->setInterval(500);
    tmrBlinker->start();

    connect(chkShow, &QCheckBox::toggled, this, &frmWelcome::chkShow_Click);
    connect(cmdOK, &asxToolButton::Click, this, &frmWelcome::cmdOK_Click);
    connect(cmdCancel, &asxToolButton::Click, this, &frmWelcome::cmdCancel_Click);
    connect(tmrBlinker, &QTimer::timeout, this, &frmWelcome::tmrBlinker_Timer);
    nameControls({{chkShow, "chkShow"}, {cmdOK, "cmdOK"}, {cmdCancel, "cmdCancel"}});
    frame = new DialogFrame(this, dialogFrameTraits(u"frmWelcome"), {picTBar, lblTitle, cmdOK, cmdCancel, &mAnimFrame});
    // Unlike the other windows here, this one fills its texts in its own constructor, so a new
    // instance is ready to show.
    Form_Load();
}

void frmWelcome::Form_Load()
{
    setCaption(
        *lblDesc,
        ReadLanguageText(QStringLiteral("LblWelcomeTip"),
                         QStringLiteral("To start, open a picture by clicking on the yellow folder on the main toolbar.")));
    chkShow->setText(
        captionText(ReadLanguageText(QStringLiteral("Welcome_Bubble"), QStringLiteral("Don't show this again"))));
}

// Checked stores "0" and unchecked stores "1"; the setting itself changes only when OK is clicked.
void frmWelcome::chkShow_Click() { txtShow = chkShow->isChecked() ? QStringLiteral("0") : QStringLiteral("1"); }

void frmWelcome::cmdOK_Click()
{
    // A settings file that cannot be written (read-only, a full disk) does not keep the
    // choice: the user hears it, as in the options. A failed write that changes nothing
    // (the window shows again, as it would anyway) is not worth a word.
    const bool kept = writeSetting(Setting::WelcomeShow, txtShow)
        || readSetting(Setting::WelcomeShow, QString::fromLatin1(SettingDefault::MainWindow::WelcomeShow)) == txtShow;
    // Example: with the box left unchecked, txtShow is "1". If the write fails but the file
    // already reads "1", kept is true and no message shows.
    if (!kept)
        tellSettingsNotSaved(this);
    unload();
}

void frmWelcome::cmdCancel_Click() { unload(); }

void frmWelcome::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeats are passed on, so holding Enter acts once. After cmdOK_Click the window is
    // closing, hence the immediate return.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        cmdOK_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Toggles on every 500 ms tick, so the ring is visible for half a second, then hidden for half a
// second.
void frmWelcome::tmrBlinker_Timer() { picRing->setVisible(picRing->isHidden()); }

void frmWelcome::unload()
{
    // Stopped first so no tick reaches the ring while the window closes and is deleted.
    tmrBlinker->stop();
    close();
}
