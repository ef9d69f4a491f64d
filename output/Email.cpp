#include "output/Email.h"

#include "output/EmailCopy.h"
#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "output/email/SenderAddress.h"
#include "output/email/frmEmail.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "output/OutputFlags.h"
#include "shell/BusyGuard.h"
#include "shell/SettingsHolders.h"
#include "shell/panels/ProgressPanel.h"

#include <QTimer>

Email::Email(const EmailParts& parts) : m_parts(parts)
{
    SettingsHolders& holders = *m_parts.holders;
    m_sending = std::make_unique<EmailSending>(
        EmailSendingParts{m_parts.window, &holders.txtEmailAddress, &holders.txtMessage, &holders.txtYourEmail,
                          &holders.txtComma, &outputFlags().gTempDir, m_parts.tmrPostman, m_parts.pnlProgress,
                          m_parts.pnlProgress->pBar1, m_parts.pnlProgress->lblProgress, m_parts.cmdExit});
    QObject::connect(m_parts.tmrPostman, &QTimer::timeout, m_parts.window, [this] { tmrPostman_Timer(); });
}

Email::~Email() = default;

void Email::send()
{
    // Read once for this e-mail: the window shows it and the send takes it from the holder,
    // so an address edited in the file meanwhile cannot make them differ.
    m_parts.holders->txtYourEmail = senderAddress::read();
    if (!EmailSending::senderIsSet(m_parts.holders->txtYourEmail)) {
        EmailSending::deleteCopy(outputFlags().gTempDir);
        emailTexts::showNoSender(m_parts.window);
        return;
    }
    showDialog(false);
}

void Email::writeCopy(const ImageSurface& canvas, ImageSurface& picEmail)
{
    ownOutputFlags().gTempDir = EmailCopy::GetTempDir();
    EmailCopy::write(canvas, picEmail, outputFlags().gTempDir);
}

void Email::showDialog(bool withTypedTexts)
{
    SettingsHolders& holders = *m_parts.holders;
    auto* dialog = new frmEmail(
        m_parts.window,
        {&holders.txtEmailAddress, &holders.txtMessage, m_parts.tmrPostman, outputFlags().gTempDir, holders.txtYourEmail});
    if (withTypedTexts)
        dialog->showTexts(holders.txtEmailAddress, holders.txtMessage);
    DialogRunner::runModal(dialog);
}

void Email::tmrPostman_Timer()
{
    EmailSending::Outcome outcome = EmailSending::Outcome::Sent;
    {
        BusyGuard guard;
        if (!guard)
            return;
        outcome = m_sending->tmrPostman_Timer();
        // Not sent: the e-mail window comes back with everything typed in it, for another
        // try. A way out asked for during the send gives way to it: leaving now would
        // lose the message (leaving waits for work: MainCommands::ExitApp).
        if (outcome == EmailSending::Outcome::NotSent)
            *m_parts.leaveAskedDuringWork = false;
    }
    if (outcome == EmailSending::Outcome::NotSent)
        showDialog(true);
}
