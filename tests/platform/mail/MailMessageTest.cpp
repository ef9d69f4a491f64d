/*
 * Checks the mail text builders: the header lines in their fixed order, the date form with
 * weekday, unpadded day and signed four-digit offset, and the body bytes.
 */
#include "platform/AppError.h"
#include "platform/mail/MailMessage.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

TEST(MailMessageTest, HeaderLinesInMailForm)
{
    MailMessage message;
    message.From = QStringLiteral("me@example.org");
    message.Subject = QString::fromUtf8("Mon chat \xc3\xa9t\xc3\xa9");
    message.Recipients = QStringLiteral(" gran@example.net;;ann@example.org; ");
    const QDateTime sent(QDate(2026, 12, 13), QTime(18, 30, 5), QTimeZone(3600));
    // The recipients are split and joined with a comma and the non-ASCII subject becomes a base64
    // UTF-8 encoded word. The Message-ID is the given id at the sender's domain, and an offset of
    // 3600 seconds prints as +0100.
    EXPECT_EQ(mailHeaderLines(message, sent, QStringLiteral("abc.123")),
              (QStringList{QStringLiteral("From: me@example.org"), QStringLiteral("To: gran@example.net, ann@example.org"),
                           QStringLiteral("Subject: =?UTF-8?B?") + QString::fromLatin1(message.Subject.toUtf8().toBase64())
                               + QStringLiteral("?="),
                           QStringLiteral("Date: Sun, 13 Dec 2026 18:30:05 +0100"),
                           QStringLiteral("Message-ID: <abc.123@example.org>"), QStringLiteral("MIME-Version: 1.0")}));
    EXPECT_EQ(mailDate(QDateTime(QDate(2026, 7, 4), QTime(9, 5, 0), QTimeZone(-(9 * 3600 + 30 * 60)))),
              QStringLiteral("Sat, 4 Jul 2026 09:05:00 -0930"));
}

TEST(MailMessageTest, BodyLinesEndInCrLf)
{
    // LF, CRLF and a lone CR each become one CRLF, with none added after the last line; other text
    // passes through as UTF-8 bytes.
    EXPECT_EQ(mailBodyBytes(QStringLiteral("a\nb\r\nc\rd")), QByteArray("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(mailBodyBytes(QString::fromUtf8("caf\xc3\xa9")), QByteArray("caf\xc3\xa9"));
}

} // namespace
