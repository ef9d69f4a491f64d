#include "output/Email.h"

#include "output/EmailCopy.h"
#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "output/email/frmEmail.h"
#include "platform/controls/asxToolButton.h"
#include "platform/DialogRunner.h"
#include "output/OutputFlags.h"
#include "platform/image/view/ImageSurface.h"
#include "shell/BusyGuard.h"
#include "shell/MainForm.h"
#include "shell/panels/ProgressPanel.h"

#include <QTimer>

Email::Email(MainForm& form) : w(form)
{
    m_sending = std::make_unique<EmailSending>(EmailSendingParts{
        &w, &w.holders.txtEmailAddress, &w.holders.txtMessage, &w.holders.txtYourEmail, &w.holders.txtComma,
        &outputFlags().gTempDir, w.tmrPostman, w.pnlProgress, w.pnlProgress->pBar1, w.pnlProgress->lblProgress, w.cmdExit});
    QObject::connect(w.tmrPostman, &QTimer::timeout, &w, [this] { tmrPostman_Timer(); });
}

Email::~Email() = default;

void Email::send()
{
    if (!EmailSending::senderIsSet(w.holders.txtYourEmail)) {
        EmailSending::deleteCopy(outputFlags().gTempDir);
        emailTexts::showNoSender(&w);
        return;
    }
    showDialog(false);
}

void Email::writeCopy()
{
    ownOutputFlags().gTempDir = EmailCopy::GetTempDir();
    EmailCopy::write(*w.picCanvas, *w.picEmail, outputFlags().gTempDir);
}

void Email::showDialog(bool withTypedTexts)
{
    auto* dialog
        = new frmEmail(&w, {&w.holders.txtEmailAddress, &w.holders.txtMessage, w.tmrPostman, outputFlags().gTempDir});
    if (withTypedTexts)
        dialog->showTexts(w.holders.txtEmailAddress, w.holders.txtMessage);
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
            w.mLeaveAskedDuringWork = false;
    }
    if (outcome == EmailSending::Outcome::NotSent)
        showDialog(true);
}
