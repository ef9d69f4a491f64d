#include "output/Email.h"

#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "output/email/frmEmail.h"
#include "platform/DialogRunner.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/MainForm.h"
#include "shell/panels/ProgressPanel.h"

#include <QTimer>

Email::Email(MainForm& form) : w(form)
{
    m_sending = std::make_unique<EmailSending>(EmailSendingParts{
        &w, &w.holders.txtEmailAddress, &w.holders.txtMessage, &w.holders.txtYourEmail, &w.holders.txtComma,
        &appState().gTempDir, w.tmrPostman, w.pnlProgress, w.pnlProgress->pBar1});
    QObject::connect(w.tmrPostman, &QTimer::timeout, &w, [this] { tmrPostman_Timer(); });
}

Email::~Email() = default;

void Email::send()
{
    if (!EmailSending::senderIsSet(w.holders.txtYourEmail)) {
        EmailSending::deleteCopy(appState().gTempDir);
        emailTexts::showNoSender(&w);
        return;
    }
    DialogRunner::runModal(new frmEmail(&w, {&w.holders.txtEmailAddress, &w.holders.txtMessage, w.tmrPostman,
                                             appState().gTempDir}));
}

void Email::tmrPostman_Timer()
{
    BusyGuard guard;
    if (!guard)
        return;
    m_sending->tmrPostman_Timer();
}
