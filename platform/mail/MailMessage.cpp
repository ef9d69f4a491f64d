/*
 * Turns a MailMessage into the header lines and body bytes that a transfer sends. mailHeaderLines
 * validates the sender, the recipients and the subject through mailAddress before it assembles
 * anything. encodedSubject and mailDate format single header values, and mailBodyBytes normalises
 * line endings.
 */
#include "platform/mail/MailMessage.h"

#include "platform/AppError.h"
#include "platform/mail/MailAddress.h"

#include <QLocale>
#include <QTimeZone>

namespace {

// Any character outside printable ASCII (0x20 to 0x7e) turns the whole subject into one Base64
// UTF-8 encoded word; a subject such as "Grüße" is encoded this way, while a pure-ASCII subject is
// returned unchanged.
QString encodedSubject(const QString& subject)
{
    for (const QChar c : subject) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(subject.toUtf8().toBase64()) + QStringLiteral("?=");
    }
    return subject;
}

} // namespace

QString mailDate(const QDateTime& moment)
{
    // The C locale keeps day and month names in English whatever the user's locale.
    const QLocale c = QLocale::c();
    // Seconds become minutes, then hours and minutes: 3600 gives 60 and "+0100", and -19800 gives
    // -330, a magnitude of 330 and "-0530".
    const int offsetMinutes = moment.offsetFromUtc() / 60;
    const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return c.toString(moment, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + (offsetMinutes < 0 ? u'-' : u'+')
        + QStringLiteral("%1%2").arg(magnitude / 60, 2, 10, QChar(u'0')).arg(magnitude % 60, 2, 10, QChar(u'0'));
}

QStringList mailHeaderLines(const MailMessage& message, const QDateTime& sent, const QString& messageIdToken)
{
    // Checks run in a fixed order (sender, empty list, each recipient, subject), and the first
    // failure is the one thrown.
    if (!mailAddress::isPlain(message.From))
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("The sender is not an e-mail address."));
    const QStringList recipients = mailAddress::splitRecipients(message.Recipients);
    if (recipients.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("The message has no recipient."));
    const QString bad = mailAddress::firstNotPlain(recipients);
    if (!bad.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Not an e-mail address: ") + bad);
    if (message.Subject.contains(u'\r') || message.Subject.contains(u'\n'))
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("The subject holds a line break."));

    // To names the trimmed, de-duplicated list, and the Message-ID takes its domain from the
    // sender, lowered.
    return {
        QStringLiteral("From: ") + message.From,
        QStringLiteral("To: ") + recipients.join(QStringLiteral(", ")),
        QStringLiteral("Subject: ") + encodedSubject(message.Subject),
        QStringLiteral("Date: ") + mailDate(sent),
        QStringLiteral("Message-ID: <%1@%2>").arg(messageIdToken, mailAddress::domainOf(message.From)),
        QStringLiteral("MIME-Version: 1.0"),
    };
}

QByteArray mailBodyBytes(const QString& html)
{
    QString text = html;
    // Order matters: CR LF is folded first so it is not doubled, then lone CRs become LF, then
    // every LF becomes CR LF, so "a\r\nb\rc\n" gives "a\r\nb\r\nc\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toUtf8();
}
