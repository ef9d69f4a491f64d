#include "output/email/EmailSending.h"

#include "output/EmailCopy.h"
#include "output/email/EmailTexts.h"
#include "output/email/MailServerSetting.h"
#include "platform/AppError.h"
#include "platform/ScreenPointer.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SMTP.h"
#include "shell/BusyGuard.h"
#include "shell/Settings.h"

#include <QCursor>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <exception>

EmailSending::EmailSending(const EmailSendingParts& parts, QObject* parent) : QObject(parent), m(parts)
{
    SMTP1 = new SMTP(this);
    connect(SMTP1, &SMTP::Progress, this, &EmailSending::SMTP1_Progress);
}

EmailSending::~EmailSending() = default;

void EmailSending::tmrPostman_Timer()
{
    // Stopped first: the send lets timers run, and a second tick must not start a second send.
    m.tmrPostman->stop();
    EmailSignlePhoto();
}

void EmailSending::EmailSignlePhoto()
{
    const QString folder = *m.gTempDir;
    if (!senderIsSet(*m.txtYourEmail)) {
        emailTexts::showNoSender(m.window);
        deleteCopy(folder);
        return;
    }
    const QStringList recipients = mailAddress::splitRecipients(*m.txtEmailAddress);
    const QString bad = recipients.isEmpty() ? *m.txtEmailAddress : mailAddress::firstNotPlain(recipients);
    if (!bad.isEmpty()) {
        emailTexts::showNotAnAddress(m.window, bad);
        deleteCopy(folder);
        return;
    }

    screenPointer::setCustom(QCursor(Qt::WaitCursor));
    int failure = 0;
    try {
        MailMessage message;
        message.From = *m.txtYourEmail;
        message.Subject = QString::fromLatin1(emailTexts::kSubject);
        message.HtmlBody = htmlBody(*m.txtMessage, *m.txtComma);
        message.Recipients = *m.txtEmailAddress;
        message.AddAttachment(folder + QString::fromLatin1(EmailCopy::kFileName));
        send(message);
        BusyGuard::processNonInputEvents();
    } catch (const AppError& error) {
        failure = error.number() != 0 ? error.number() : ErrorNumber::InvalidPropertyValue;
    } catch (const std::exception&) {
        failure = ErrorNumber::OutOfMemory;
    }
    screenPointer::setDefault();
    deleteCopy(folder);
    // The panel is put away whatever the last report left: with it hidden, the toolbar
    // timer gives the toolbars back at its next tick.
    m.pnlProgress->setVisible(false);
    if (failure == 0)
        emailTexts::showSent(m.window);
    else
        emailTexts::showNotSent(m.window, failure);
}

void EmailSending::send(MailMessage& message)
{
    const MailServerSetting server = MailServerSetting::read();
    SMTP1->Port = server.port;
    const QStringList recipients = mailAddress::splitRecipients(message.Recipients);
    if (!server.host.isEmpty()) {
        SMTP1->Server = server.host;
        SMTP1->SendMessage(message);
        return;
    }
    // Every domain's server is found before anything is sent, so a lookup that fails
    // sends nothing at all.
    QStringList domains;
    QList<QStringList> envelopes;
    for (const QString& address : recipients) {
        const QString domain = mailAddress::domainOf(address);
        qsizetype index = domains.indexOf(domain);
        if (index < 0) {
            domains << domain;
            envelopes << QStringList();
            index = domains.size() - 1;
        }
        envelopes[index] << address;
    }
    QStringList servers;
    for (const QStringList& envelope : envelopes)
        servers << SMTP1->LookupMailServer(envelope.first());
    for (qsizetype i = 0; i < servers.size(); ++i) {
        SMTP1->Server = servers[i];
        SMTP1->SendMessage(message, envelopes[i]);
    }
}

void EmailSending::SMTP1_Progress(qint32 Sent, qint32 Total)
{
    // No total, no percentage; the product is taken in 64 bits so it cannot overflow.
    if (Total <= 0)
        return;
    const double percentage = static_cast<double>(static_cast<qint64>(Sent) * 100) / Total;
    if (percentage >= 100) {
        m.pnlProgress->setVisible(false);
    } else {
        m.pnlProgress->setVisible(true);
        m.pBar1->setValue(percentage);
        m.pnlProgress->raise();
    }
    BusyGuard::processNonInputEvents();
}

QString EmailSending::GetTempDir() { return TrimNull(EmailCopy::GetTempDir()); }

QString EmailSending::TrimNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

QString EmailSending::StripPath(const QString& path)
{
    const qsizetype last = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(last + 1);
}

QString EmailSending::htmlBody(const QString& message, const QString& quote)
{
    return message + QStringLiteral("\r\n\r\n") + QStringLiteral("<BR> Sent via <a href=") + quote
        + QString::fromLatin1(emailTexts::kProductPage) + quote
        + QStringLiteral(">Lumeno (Click here to find out how...)</a>");
}

bool EmailSending::senderIsSet(const QString& sender)
{
    return mailAddress::isPlain(sender) && sender != QLatin1String(kPlaceholderSenderAddress);
}

void EmailSending::deleteCopy(const QString& folder)
{
    if (!folder.isEmpty())
        QFile::remove(folder + QString::fromLatin1(EmailCopy::kFileName));
}
