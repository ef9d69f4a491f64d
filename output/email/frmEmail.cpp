/*
 * Builds the e-mail dialog in twips, then fills its captions and recipient from the settings. On
 * OK it checks the recipients, hands them and the message back through the EmailHandBack pointers,
 * starts the postman timer and closes. The destructor deletes the photo's e-mail copy unless OK
 * handed back, so Cancel or any other close discards the copy. The constructor ends by calling
 * Form_Load, so captions read from the settings replace the defaults used while building.
 */
#include "output/email/frmEmail.h"

#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlNames.h"
#include "platform/controls/TwipsPlacement.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/mail/MailAddress.h"
#include "shell/DialogFrame.h"
#include "shell/FormStyle.h"
#include "shell/Settings.h"
#include "shell/TitleStrip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
constexpr float kWidth = 6600;
constexpr float kHeight = 5880;
constexpr float kMargin = 360;
constexpr float kLabelWidth = 1800;
// 360 + 1800 = 2160 twips from the left. This leaves kFieldWidth = 6600 − 2160 − 360 = 4080.
constexpr float kFieldLeft = kMargin + kLabelWidth;
constexpr float kFieldWidth = kWidth - kFieldLeft - kMargin;
constexpr float kLineHeight = 375;
constexpr float kButtonWidth = 1560;
constexpr float kButtonHeight = 660;

QString latin1(const char* text) { return QString::fromLatin1(text); }
} // namespace

frmEmail::frmEmail(QWidget* owner, const EmailHandBack& handBack) : QWidget(owner, Qt::Window), m_handBack(handBack)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmEmail"));
    formStyle::prepareSmallWindow(this, kWidth, kHeight);

    picTBar = new TitleStrip(this);
    lblTitle = formStyle::makeStripTitle(picTBar, latin1(SettingDefault::Email::Title), kWidth);

    lblYourAddress = formStyle::makeLabel(this, latin1(SettingDefault::Email::YourEmail));
    placeInTwips(lblYourAddress, kMargin, 840, kLabelWidth, kLineHeight);
    txtYourAddress = new QLineEdit(this);
    // Shows the sender the main window handed in. It is display only.
    txtYourAddress->setEnabled(false);
    placeInTwips(txtYourAddress, kFieldLeft, 780, kFieldWidth, kLineHeight + 60);

    lblSend = formStyle::makeLabel(this, latin1(SettingDefault::Email::Sendto));
    placeInTwips(lblSend, kMargin, 1380, kLabelWidth, kLineHeight);
    txtAddress = new QLineEdit(this);
    placeInTwips(txtAddress, kFieldLeft, 1320, kFieldWidth, kLineHeight + 60);

    lblMessage = formStyle::makeLabel(this, latin1(SettingDefault::Email::Message));
    placeInTwips(lblMessage, kMargin, 1920, kWidth - 2 * kMargin, kLineHeight);
    txtMessage = new QPlainTextEdit(this);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeInTwips(txtMessage, kMargin, 2340, kWidth - 2 * kMargin, 2340);

    // Fixed captions: these two are not read from any file.
    cmdOK = new asxToolButton(this);
    cmdOK->setCaption(QStringLiteral("OK"));
    cmdOK->setPicture(DialogFrame::Pic(1));
    // OK's left edge is 6600 − 3120 − 360 = 3120 and it ends at 4680. Cancel starts at 6600 − 1560
    // − 240 = 4800, leaving a 120-twip gap.
    cmdOK->Move(kWidth - 2 * kButtonWidth - kMargin, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);
    cmdCancel = new asxToolButton(this);
    cmdCancel->setCaption(QStringLiteral("Cancel"));
    cmdCancel->setPicture(DialogFrame::Pic(9));
    cmdCancel->Move(kWidth - kButtonWidth - 240, kHeight - kButtonHeight - 240, kButtonWidth, kButtonHeight);

    connect(cmdOK, &asxToolButton::Click, this, &frmEmail::cmdOK_Click);
    connect(cmdCancel, &asxToolButton::Click, this, &frmEmail::cmdCancel_Click);
    nameControls({{txtYourAddress, "txtYourAddress"},
                  {txtAddress, "txtAddress"},
                  {txtMessage, "txtMessage"},
                  {cmdOK, "cmdOK"},
                  {cmdCancel, "cmdCancel"}});
    frame = new DialogFrame(this, dialogFrameTraits(u"frmEmail"), {picTBar, lblTitle, cmdOK, cmdCancel, &mAnimFrame});
    Form_Load();
}

frmEmail::~frmEmail()
{
    // m_handedBack becomes true only in cmdOK_Click. Every other way of closing reaches this
    // deletion.
    if (!m_handedBack)
        EmailSending::deleteCopy(m_handBack.copyFolder);
}

void frmEmail::Form_Load() { SetMeUp(); }

void frmEmail::SetMeUp()
{
    namespace Default = SettingDefault::Email;
    setCaption(*lblYourAddress, readSetting(Setting::DlgEmailYourEmail, latin1(Default::YourEmail)));
    setCaption(*lblSend, readSetting(Setting::DlgEmailSendto, latin1(Default::Sendto)));
    setCaption(*lblMessage, readSetting(Setting::DlgEmailMessage, latin1(Default::Message)));
    setCaption(*lblTitle, readSetting(Setting::DlgEmailTitle, latin1(Default::Title)));
    setWindowTitle(lblTitle->text());
    txtYourAddress->setText(m_handBack.sender);
    // The recipients from the last successful OK, saved by cmdOK_Click.
    txtAddress->setText(readSetting(Setting::RecipientAddress, latin1(Default::RecipientAddress)));
}

void frmEmail::cmdOK_Click()
{
    const QString recipients = txtAddress->text();
    // A recipient field of only blanks counts as empty.
    if (recipients.trimmed().isEmpty()) {
        emailTexts::showNoRecipient(this);
        return;
    }
    // Only plain addresses go on: a typed text must not add a header line or a recipient.
    // The dialog stays open with the text, to be put right.
    const QStringList addresses = mailAddress::splitRecipients(recipients);
    // Non-blank text that splits into no addresses is reported whole. Otherwise the first entry
    // that is not plain is reported, and an empty result means every entry passed.
    const QString bad = addresses.isEmpty() ? recipients : mailAddress::firstNotPlain(addresses);
    if (!bad.isEmpty()) {
        emailTexts::showNotAnAddress(this, bad);
        return;
    }
    *m_handBack.txtEmailAddress = recipients;
    *m_handBack.txtMessage = txtMessage->toPlainText();
    // The timer is started before the window closes; per EmailHandBack, the send begins only once
    // the dialog has closed.
    m_handBack.tmrPostman->start();
    writeSetting(Setting::RecipientAddress, recipients);
    // Set before unload so that when the window is destroyed the e-mail copy is kept for the send.
    m_handedBack = true;
    unload();
}

void frmEmail::cmdCancel_Click() { unload(); }

// Overwrites the recipient SetMeUp filled in. It must come after construction, or SetMeUp would
// replace it.
void frmEmail::showTexts(const QString& recipients, const QString& message)
{
    txtAddress->setText(recipients);
    txtMessage->setPlainText(message);
}

void frmEmail::unload() { frame->closeWindow(); }
