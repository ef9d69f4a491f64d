#include "output/email/EmailSending.h"

#include "output/EmailCopy.h"
#include "output/email/EmailTexts.h"
#include "output/email/MailServerSetting.h"
#include "output/email/MessageHtml.h"
#include "output/email/SenderAddress.h"
#include "platform/AppError.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/desktop/ScreenPointer.h"
#include "platform/mail/MailAddress.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SMTP.h"
#include "platform/threads/WorkOffUiThread.h"
#include "shell/BusyGuard.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Lies over the main window while a send runs: the window shows greyed under it, and a
// click anywhere on it lands here and does nothing. The way out is left uncovered.
class SendingVeil : public QWidget {
public:
    SendingVeil(QWidget* window, QWidget* wayOut) : QWidget(window), m_wayOut(wayOut)
    {
        setObjectName(QString::fromLatin1(EmailSending::kVeilName));
        window->installEventFilter(this);
        if (wayOut)
            wayOut->installEventFilter(this);
        fitOver();
        show();
        raise();
        // Keys given meanwhile come here too, not to a text box of the window.
        m_focusBefore = QApplication::focusWidget();
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    }
    ~SendingVeil() override
    {
        if (m_focusBefore)
            m_focusBefore->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            fitOver();
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 255, 255, 150));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }

private:
    void fitOver()
    {
        if (!parentWidget())
            return;
        setGeometry(parentWidget()->rect());
        QRegion covered(rect());
        if (m_wayOut && m_wayOut->isVisible())
            covered -= QRect(m_wayOut->mapTo(parentWidget(), QPoint(0, 0)), m_wayOut->size());
        setMask(covered);
    }

    QPointer<QWidget> m_wayOut;
    QPointer<QWidget> m_focusBefore;
};

// The progress panel and the veil for the length of one send, and the panel's own words
// back afterwards.
class SendingDisplay {
public:
    explicit SendingDisplay(const EmailSendingParts& parts) : m(parts)
    {
        if (m.lblProgress) {
            m_words = m.lblProgress->text();
            m.lblProgress->setText(emailTexts::sendingText());
        }
        m.pBar1->setValue(0);
        m_veil = new SendingVeil(m.window, m.wayOut);
        m.pnlProgress->setVisible(true);
        m.pnlProgress->raise();
    }
    ~SendingDisplay()
    {
        // A click or a key given while the window waited was held back; it is let through
        // now, while the veil and the busy guard still refuse it, so nothing acts late. A
        // click on the close button, Alt+F4 or the window manager's close asks to leave,
        // which waits for the send as every way out does.
        BusyGuard::deliverHeldInput();
        delete m_veil;
        m.pnlProgress->setVisible(false);
        if (m.lblProgress)
            m.lblProgress->setText(m_words);
    }

private:
    const EmailSendingParts& m;
    QString m_words;
    QPointer<SendingVeil> m_veil;
};

} // namespace

EmailSending::EmailSending(const EmailSendingParts& parts, QObject* parent) : QObject(parent), m(parts)
{
    SMTP1 = new SMTP(this);
    connect(SMTP1, &SMTP::Progress, this, &EmailSending::SMTP1_Progress);
    m_secondsLeft = new QTimer(this);
    m_secondsLeft->setInterval(250);
    connect(m_secondsLeft, &QTimer::timeout, this, &EmailSending::showSecondsLeft);
}

EmailSending::~EmailSending() = default;

EmailSending::Outcome EmailSending::tmrPostman_Timer()
{
    // Stopped first: the send lets timers run, and a second tick must not start a second send.
    m.tmrPostman->stop();
    return EmailSignlePhoto();
}

EmailSending::Outcome EmailSending::EmailSignlePhoto()
{
    const QString folder = *m.gTempDir;
    if (!senderIsSet(*m.txtYourEmail)) {
        emailTexts::showNoSender(m.window);
        deleteCopy(folder);
        return Outcome::GivenUp;
    }
    if (m.txtEmailAddress->trimmed().isEmpty()) {
        emailTexts::showNoRecipient(m.window);
        return Outcome::NotSent;
    }
    const QStringList recipients = mailAddress::splitRecipients(*m.txtEmailAddress);
    const QString bad = recipients.isEmpty() ? *m.txtEmailAddress : mailAddress::firstNotPlain(recipients);
    if (!bad.isEmpty()) {
        emailTexts::showNotAnAddress(m.window, bad);
        return Outcome::NotSent;
    }

    screenPointer::setCustom(QCursor(Qt::WaitCursor));
    QString failure;
    m_serverFromSettings = false;
    {
        const SendingDisplay display(m);
        try {
            MailMessage message;
            message.From = *m.txtYourEmail;
            message.Subject = QString::fromLatin1(emailTexts::kSubject);
            message.HtmlBody = htmlBody(*m.txtMessage, *m.txtComma);
            message.Recipients = *m.txtEmailAddress;
            message.AddAttachment(folder + QString::fromLatin1(EmailCopy::kFileName));
            send(message);
        } catch (const AppError& error) {
            failure = emailTexts::notSentText(error, m_serverFromSettings);
        } catch (const std::exception&) {
            failure = emailTexts::notSentText(AppError(ErrorNumber::OutOfMemory, QStringLiteral("Out of memory")));
        }
        m_secondsLeft->stop();
    }
    screenPointer::setDefault();
    if (!failure.isEmpty()) {
        // The photo's copy stays for the next try.
        emailTexts::showNotSent(m.window, failure);
        return Outcome::NotSent;
    }
    deleteCopy(folder);
    emailTexts::showSent(m.window);
    return Outcome::Sent;
}

void EmailSending::send(MailMessage& message)
{
    const MailServerSetting server = MailServerSetting::read();
    SMTP1->Port = server.port;
    const QStringList recipients = mailAddress::splitRecipients(message.Recipients);
    m_serverFromSettings = !server.host.isEmpty();
    if (m_serverFromSettings) {
        SMTP1->Server = server.host;
        m_allOut = false;
        m_secondsLeft->start();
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
        m.pBar1->setValue(0);
        if (m.lblProgress)
            m.lblProgress->setText(emailTexts::sendingText());
        m_allOut = false;
        m_secondsLeft->start();
        SMTP1->SendMessage(message, envelopes[i]);
    }
}

void EmailSending::SMTP1_Progress(qint32 Sent, qint32 Total)
{
    // No total, no percentage; the product is taken in 64 bits so it cannot overflow.
    if (Total <= 0)
        return;
    const double percentage = static_cast<double>(static_cast<qint64>(Sent) * 100) / Total;
    m.pnlProgress->setVisible(true);
    m.pnlProgress->raise();
    if (percentage >= 100) {
        // All of it is out; the send ends when the server says it has taken it.
        m.pBar1->setValue(100);
        m_allOut = true;
        showSecondsLeft();
    } else {
        m.pBar1->setValue(percentage);
    }
    // Heard inside the send's own wait, whose events run: the panel repaints from there.
}

void EmailSending::showSecondsLeft()
{
    // From the first moment the server keeps the send waiting, whatever the step of the
    // exchange, until it speaks again.
    if (!m.lblProgress)
        return;
    const bool waiting = m_allOut || SMTP1->serverSilent();
    m.lblProgress->setText(waiting ? emailTexts::waitingText(SMTP1->secondsLeft()) : emailTexts::sendingText());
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
    return messageHtml::fromTyped(message) + QStringLiteral("\r\n\r\n") + QStringLiteral("<BR> Sent via <a href=") + quote
        + QString::fromLatin1(emailTexts::kProductPage) + quote
        + QStringLiteral(">Lumeno (Click here to find out how...)</a>");
}

bool EmailSending::senderIsSet(const QString& sender) { return senderAddress::isSet(sender); }

void EmailSending::deleteCopy(const QString& folder)
{
    if (!folder.isEmpty())
        QFile::remove(folder + QString::fromLatin1(EmailCopy::kFileName));
}
