/*
 * Drives the mail sender end to end against SmtpSink, a local test server whose messages(),
 * greetings() and header helpers expose what arrived as JSON objects. The fixture starts the sink,
 * points an SMTP object at its loopback port and writes a small JPEG to disk that each built
 * message attaches, keeping its bytes for comparison with the decoded attachment. Tests cover the
 * headers, envelope, body and progress reports of a good send, and the refusal, before any
 * connection, of fields that could add headers or recipients. They also cover the error number of
 * each kind of failure, SmtpTransfer's overall time limit against a silent server, and the
 * mail-exchanger lookup through a replaceable DNS query function.
 */
#include "platform/AppError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/SMTP.h"
#include "platform/mail/SmtpTransfer.h"
#include "support/LumenoTest.h"
#include "support/SmtpSink.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QThread>

#include <atomic>

namespace {

class SmtpSendTest : public LumenoTest {
protected:
    void SetUp() override
    {
        LumenoTest::SetUp();
        // A fatal assertion here ends SetUp, and Google Test then skips the test body, so no test
        // runs against a server that failed to start; the sink's own error text is shown.
        ASSERT_TRUE(sink.start()) << sink.error().toStdString();
        smtp.Server = QStringLiteral("127.0.0.1");
        // The port is read only after start() succeeded, so it is whichever port the sink bound.
        smtp.Port = sink.port();
        // The picture is encoded into memory first, so the same bytes can be written as the
        // attachment file and kept in photoBytes for the byte-for-byte check after base64
        // decoding.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        photoBytes = jpeg;
        photo = writeFile(QStringLiteral("LM_Photo.jpg"), jpeg);
    }

    MailMessage message(const QString& recipients) const
    {
        MailMessage m;
        m.From = QStringLiteral("me@example.org");
        m.Subject = QStringLiteral("My Photo");
        // The body mixes bare LF and CRLF breaks and holds a line made of a single dot, which
        // SMTP's DATA phase treats as the end of the message, so the text only arrives whole if
        // that line is escaped on sending and restored on receipt.
        m.HtmlBody = QStringLiteral("Hello <b>Gran</b>\n.\nA line with a dot alone above\r\n\r\n<BR> Sent via");
        m.Recipients = recipients;
        m.AddAttachment(photo);
        return m;
    }

    // Sends and expects an AppError; returns its number.
    int failingSend(const MailMessage& m)
    {
        try {
            smtp.SendMessage(m);
        } catch (const AppError& error) {
            return error.number();
        }
        // Reached only when SendMessage returned normally; the failure is recorded without
        // aborting, so callers looping over cases go on, and 0 is handed back for their
        // comparison.
        ADD_FAILURE() << "the send did not fail";
        return 0;
    }

    SmtpSink sink;
    SMTP smtp;
    QString photo;
    QByteArray photoBytes;
};

TEST_F(SmtpSendTest, MessageArrivesWithHeadersHtmlAndThePictureAttached)
{
    QList<QPair<qint32, qint32>> reports;
    bool onUiThread = true;
    // The lambda captures by reference and runs during SendMessage, collecting each (sent, total)
    // pair and clearing onUiThread if any report arrives on a thread other than the application's
    // main one.
    QObject::connect(&smtp, &SMTP::Progress, [&](qint32 sent, qint32 total) {
        reports.append({sent, total});
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    // Two recipients separated by "; " must come out as two envelope recipients and as one To
    // header joined by ", ".
    smtp.SendMessage(message(QStringLiteral("ann@example.org; bob@example.net")));

    // The sink is read right after SendMessage returns, so the test relies on the send being
    // finished by then.
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    const QJsonObject& m = received.first();
    EXPECT_EQ(m.value("mail_from").toString(), QStringLiteral("me@example.org"));
    EXPECT_EQ(m.value("rcpt_tos").toArray().toVariantList(),
              (QVariantList{QStringLiteral("ann@example.org"), QStringLiteral("bob@example.net")}));
    EXPECT_EQ(SmtpSink::header(m, "From"), QStringLiteral("me@example.org"));
    EXPECT_EQ(SmtpSink::header(m, "To"), QStringLiteral("ann@example.org, bob@example.net"));
    EXPECT_EQ(SmtpSink::header(m, "Subject"), QStringLiteral("My Photo"));
    EXPECT_EQ(SmtpSink::header(m, "MIME-Version"), QStringLiteral("1.0"));
    EXPECT_TRUE(SmtpSink::header(m, "Message-ID").endsWith(QStringLiteral("@example.org>")));
    EXPECT_TRUE(SmtpSink::header(m, "Message-ID").startsWith(u'<'));
    EXPECT_FALSE(SmtpSink::header(m, "Date").isEmpty());
    // Names are lowered before counting, so a header repeated in another letter case still counts
    // as a duplicate.
    QStringList names = SmtpSink::headerNames(m);
    for (QString& name : names)
        name = name.toLower();
    for (const char* once : {"from", "to", "subject", "date", "message-id", "mime-version"})
        EXPECT_EQ(names.count(QString::fromLatin1(once)), 1) << once;
    EXPECT_EQ(m.value("content_type").toString(), QStringLiteral("multipart/mixed"));

    QString html = m.value("html").toString();
    // Line breaks are made uniform before comparing, so the lone dot line and the blank line must
    // survive, while CRLF versus LF does not matter.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(html, QStringLiteral("Hello <b>Gran</b>\n.\nA line with a dot alone above\n\n<BR> Sent via"));

    const QJsonArray attachments = m.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject picture = attachments.first().toObject();
    EXPECT_EQ(picture.value("filename").toString(), QStringLiteral("LM_Photo.jpg"));
    EXPECT_EQ(picture.value("content_type").toString(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(picture.value("disposition").toString(), QStringLiteral("attachment"));
    EXPECT_EQ(QByteArray::fromBase64(picture.value("data_base64").toString().toLatin1()), photoBytes);

    // At least one report is needed; the last must have sent equal to total, and each sent count
    // must be strictly larger than the one before.
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(reports.last().first, reports.last().second) << "the last report is the whole message";
    for (qsizetype i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].first, reports[i - 1].first);
}

TEST_F(SmtpSendTest, EnvelopeCanNameSomeRecipientsWhileToNamesAll)
{
    // The second argument alone names the envelope recipients: only bob gets a RCPT TO, while the
    // To header still lists both addresses from Recipients.
    smtp.SendMessage(message(QStringLiteral("ann@example.org;bob@example.net")), {QStringLiteral("bob@example.net")});
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().value("rcpt_tos").toArray().toVariantList(), QVariantList{QStringLiteral("bob@example.net")});
    EXPECT_EQ(SmtpSink::header(received.first(), "To"), QStringLiteral("ann@example.org, bob@example.net"));
}

TEST_F(SmtpSendTest, FieldsThatWouldAddHeadersOrRecipientsAreRefusedBeforeConnecting)
{
    // Each text breaks the one-address form: a CRLF that would start a new header, a closing
    // bracket plus CRLF that would start another RCPT command, a display name, a comma, and a list
    // of only blanks and a separator.
    const QString recipients[] = {
        QStringLiteral("ann@example.org\r\nBcc: eve@evil.example"),
        QStringLiteral("ann@example.org>\r\nRCPT TO:<eve@evil.example"),
        QStringLiteral("Ann <ann@example.org>"),
        QStringLiteral("ann@example.org, eve@evil.example"),
        QStringLiteral(" ; "),
    };
    for (const QString& text : recipients)
        EXPECT_EQ(failingSend(message(text)), ErrorNumber::InvalidPropertyValue) << text.toStdString();

    MailMessage badSender = message(QStringLiteral("ann@example.org"));
    badSender.From = QStringLiteral("me@example.org\r\nBcc: eve@evil.example");
    EXPECT_EQ(failingSend(badSender), ErrorNumber::InvalidPropertyValue);
    MailMessage badSubject = message(QStringLiteral("ann@example.org"));
    badSubject.Subject = QStringLiteral("My Photo\r\nBcc: eve@evil.example");
    EXPECT_EQ(failingSend(badSubject), ErrorNumber::InvalidPropertyValue);

    // Checked after all eight sends, so it shows that none of them opened a connection, not just
    // the last.
    EXPECT_TRUE(sink.greetings().isEmpty()) << "nothing reached the server";
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(SmtpSendTest, FailuresCarryTheirOwnNumbers)
{
    MailMessage missing = message(QStringLiteral("ann@example.org"));
    missing.attachments = {installDir() + QStringLiteral("/gone.jpg")};
    EXPECT_EQ(failingSend(missing), ErrorNumber::FileNotFound);
    EXPECT_TRUE(sink.greetings().isEmpty());

    // With nothing answering on the port, the number comes from the transfer library's connect
    // failure; an empty server name is refused earlier as a property error.
    smtp.Port = closedLoopbackPort();
    EXPECT_EQ(failingSend(message(QStringLiteral("ann@example.org"))), 7) << "libcurl: could not connect";
    smtp.Server.clear();
    EXPECT_EQ(failingSend(message(QStringLiteral("ann@example.org"))), ErrorNumber::InvalidPropertyValue);
}

// A server that goes silent once the message's data is in holds neither the transfer nor
// the closing (QUIT) after it beyond the send's limit. It hangs up by itself later, so a
// send that waits a second time shows up as late instead of hanging the test. A second wait
// would take another whole limit, so half a limit of slack tells the two apart and still
// holds on a machine busy enough to start the transfer late.
TEST_F(SmtpSendTest, SilentServerEndsTheWholeSendWithinItsLimit)
{
    // With a 3 second limit the send must end before 4500 ms and not before 2000 ms.
    constexpr long kLimitSeconds = 3;
    SmtpSink silent;
    ASSERT_TRUE(silent.startSilent(12)) << silent.error().toStdString();
    SmtpTransfer transfer;
    transfer.host = QStringLiteral("127.0.0.1");
    transfer.port = silent.port();
    transfer.envelopeFrom = QStringLiteral("me@example.org");
    transfer.envelopeRecipients = {QStringLiteral("ann@example.org")};
    transfer.headerLines = {QStringLiteral("Subject: My Photo")};
    transfer.htmlBody = "Hello\r\n";
    // totalTimeout is in seconds and bounds the whole exchange, closing included.
    transfer.totalTimeout = kLimitSeconds;

    QElapsedTimer clock;
    clock.start();
    try {
        transfer.run();
        ADD_FAILURE() << "no answer, no success";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), 28) << "libcurl: timed out";
        EXPECT_TRUE(error.description().contains(QStringLiteral("did not answer"))) << error.description().toStdString();
    }
    EXPECT_LT(clock.elapsed(), kLimitSeconds * 1000 * 3 / 2) << "closing waited again";
    EXPECT_GE(clock.elapsed(), (kLimitSeconds - 1) * 1000) << "the server had its time";
}

class MailServerLookupTest : public LumenoTest {
protected:
    void TearDown() override
    {
        // TearDown runs even after a failed assertion, so the DNS hook never leaks into later
        // tests.
        SMTP::setDnsQueryForTests(nullptr);
        LumenoTest::TearDown();
    }
};

TEST_F(MailServerLookupTest, ExchangerOrTheDomainItselfOrAnError)
{
    // An MX answer for mail.example.org naming "mx.example.net." at preference 10.
    const QByteArray answer = QByteArray::fromHex("12348180000100010000000004"
                                                  "6d61696c076578616d706c65036f726700000f0001"
                                                  "c00c000f000100000e100012000a"
                                                  "026d78076578616d706c65036e657400");
    QStringList asked;
    // The fake resolver records each domain it is asked about and answers by name; any domain not
    // listed gets Failed.
    SMTP::setDnsQueryForTests([&](const QByteArray& domain) {
        asked << QString::fromLatin1(domain);
        if (domain == "mail.example.org")
            return SMTP::DnsReply{SMTP::DnsReply::Status::Answer, answer};
        if (domain == "bare.example.org")
            return SMTP::DnsReply{SMTP::DnsReply::Status::NoData, {}};
        if (domain == "nowhere.example.org")
            return SMTP::DnsReply{SMTP::DnsReply::Status::NoSuchDomain, {}};
        return SMTP::DnsReply{SMTP::DnsReply::Status::Failed, {}};
    });
    SMTP smtp;
    // The leading blank and the capitals are dropped before querying, as the asked list shows
    // "mail.example.org", and the exchanger comes back without its trailing dot.
    EXPECT_EQ(smtp.LookupMailServer(QStringLiteral(" ann@Mail.Example.org")), QStringLiteral("mx.example.net"));
    // NoData means the domain has no MX record, so the domain itself is used as the server.
    EXPECT_EQ(smtp.LookupMailServer(QStringLiteral("ann@bare.example.org")), QStringLiteral("bare.example.org"));
    // A nonexistent domain and a failed query both end in MailServerNotFound.
    for (const char* failing : {"ann@nowhere.example.org", "ann@broken.example.org"}) {
        try {
            smtp.LookupMailServer(QString::fromLatin1(failing));
            ADD_FAILURE() << failing;
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::MailServerNotFound) << failing;
        }
    }
    // An address with a line break is refused before any query, which is why the asked list holds
    // only four domains.
    EXPECT_THROW(smtp.LookupMailServer(QStringLiteral("ann@example.org\r\nX")), AppError);
    EXPECT_EQ(asked,
              (QStringList{QStringLiteral("mail.example.org"), QStringLiteral("bare.example.org"),
                           QStringLiteral("nowhere.example.org"), QStringLiteral("broken.example.org")}));
}

} // namespace
