#include "output/EmailCopy.h"
#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "output/email/frmEmail.h"
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "platform/InstallFolder.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/ImageSurface.h"
#include "platform/mail/SMTP.h"
#include "shell/AppState.h"
#include "shell/Settings.h"
#include "support/SmtpSink.h"
#include "support/WindowsTest.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace {

const QString kSender = QStringLiteral("me@example.org");
const QString kInjections[] = {
    QStringLiteral("ann@example.org\r\nBcc: eve@evil.example"),
    QStringLiteral("ann@example.org\nBcc: eve@evil.example"),
    QStringLiteral("Ann <ann@example.org>"),
    QStringLiteral("ann@example.org>, <eve@evil.example"),
    QStringLiteral("ann@example.org, eve@evil.example"),
    QStringLiteral("ann@example.org; eve"),
    QStringLiteral(" ; "),
};

// The main window's side of the e-mail road, standing alone: holders, the postman timer,
// a progress panel.
class EmailRoadTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        pnlProgress = new QWidget(&owner);
        pnlProgress->setVisible(false);
        pBar1 = new ProgressBarXP(pnlProgress);
        tmrPostman.setInterval(2);
        tmrPostman.setSingleShot(false);
        txtYourEmail = kSender;
        sending = std::make_unique<EmailSending>(EmailSendingParts{
            &owner, &txtEmailAddress, &txtMessage, &txtYourEmail, &txtComma, &gTempDir, &tmrPostman, pnlProgress,
            pBar1});
    }
    void TearDown() override
    {
        SMTP::setDnsQueryForTests(nullptr);
        sending.reset();
        WindowsTest::TearDown();
    }

    bool startSink()
    {
        if (!sink.start())
            return false;
        writeFile(QStringLiteral("Lumeno.ini"),
                  QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=%1\n").arg(sink.port()).toUtf8());
        return true;
    }

    // The photo's e-mail copy, as the e-mail key writes it.
    QString writeCopy(int width, int height)
    {
        gTempDir = EmailCopy::GetTempDir();
        ImageSurface canvas;
        ImageSurface picEmail;
        canvas.setPicture(gradient(width, height));
        return EmailCopy::write(canvas, picEmail, gTempDir);
    }

    frmEmail* openDialog() { return new frmEmail(&owner, {&txtEmailAddress, &txtMessage, &tmrPostman, gTempDir}); }

    QWidget owner;
    QWidget* pnlProgress = nullptr;
    ProgressBarXP* pBar1 = nullptr;
    QTimer tmrPostman;
    QString txtEmailAddress, txtMessage, txtYourEmail, gTempDir;
    QString txtComma = QStringLiteral("\"");
    std::unique_ptr<EmailSending> sending;
    SmtpSink sink;
};

TEST_F(EmailRoadTest, DialogTakesItsTextsAndAddressesFromTheSettingsFile)
{
    std::unique_ptr<frmEmail> first(openDialog());
    EXPECT_EQ(first->lblTitle->text(), QStringLiteral("E-mail Photo"));
    EXPECT_EQ(first->lblYourAddress->text(), QStringLiteral("Your Address:"));
    EXPECT_EQ(first->lblSend->text(), QStringLiteral("Send to:"));
    EXPECT_EQ(first->lblMessage->text(), QStringLiteral("Your Message:"));
    EXPECT_EQ(first->txtYourAddress->text(), QString::fromLatin1(kPlaceholderSenderAddress));
    EXPECT_FALSE(first->txtYourAddress->isEnabled());
    EXPECT_EQ(first->txtAddress->text(), QString());
    EXPECT_EQ(first->cmdOK->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(first->cmdCancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(first->txtMessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    writeFile(QStringLiteral("Lumeno.ini"), "[DlgEmailTitle]\ncaption=<b>Send</b>\n[DlgEmailYourEmail]\nCaption=From:\n"
                                            "[DlgEmailSendto]\nCaption=To:\n[DlgEmailMessage]\nCaption=Text:\n"
                                            "[Sender]\nAddress=mum@example.org\n[Recipient]\nAddress=gran@example.net\n");
    std::unique_ptr<frmEmail> again(openDialog());
    EXPECT_EQ(again->lblTitle->text(), QStringLiteral("<b>Send</b>"));
    EXPECT_EQ(again->lblTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(again->lblYourAddress->text(), QStringLiteral("From:"));
    EXPECT_EQ(again->lblSend->text(), QStringLiteral("To:"));
    EXPECT_EQ(again->lblMessage->text(), QStringLiteral("Text:"));
    EXPECT_EQ(again->txtYourAddress->text(), QStringLiteral("mum@example.org"));
    EXPECT_EQ(again->txtAddress->text(), QStringLiteral("gran@example.net"));
}

TEST_F(EmailRoadTest, OkHandsBackOnlyPlainAddresses)
{
    const QString settings = installFolder::settingsFile();
    const QString copy = writeCopy(1000, 800);
    QPointer<frmEmail> dialog = openDialog();
    dialog->show();
    dialog->txtMessage->setPlainText(QStringLiteral("Hi <i>Gran</i>"));

    dialog->txtAddress->setText(QString());
    dialog->cmdOK_Click();
    EXPECT_TRUE(messages().isEmpty()) << "empty: nothing happens";
    for (const QString& bad : kInjections) {
        dialog->txtAddress->setText(bad);
        dialog->cmdOK_Click();
    }
    ASSERT_EQ(messages().size(), std::size(kInjections));
    EXPECT_EQ(messages()[0].text, QStringLiteral("This is not an e-mail address:\n\nann@example.org\r\nBcc: eve@evil.example"));
    EXPECT_TRUE(messages()[5].text.endsWith(QStringLiteral("\n\neve")));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for the text to be put right";
    EXPECT_TRUE(txtEmailAddress.isEmpty());
    EXPECT_FALSE(tmrPostman.isActive());
    EXPECT_FALSE(QFileInfo::exists(settings));

    dialog->txtAddress->setText(QStringLiteral("gran@example.net; ann@example.org;"));
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->handedBack());
    EXPECT_EQ(txtEmailAddress, QStringLiteral("gran@example.net; ann@example.org;"));
    EXPECT_EQ(txtMessage, QStringLiteral("Hi <i>Gran</i>"));
    EXPECT_TRUE(tmrPostman.isActive());
    EXPECT_EQ(ini::readValue(settings, QStringLiteral("Recipient"), QStringLiteral("Address"), {}),
              QStringLiteral("gran@example.net; ann@example.org;"));
    processEvents();
    EXPECT_TRUE(dialog.isNull()) << "closed and gone";
    EXPECT_TRUE(QFileInfo::exists(copy)) << "kept for the send";
}

TEST_F(EmailRoadTest, CancelWritesNothingAndSendsNothing)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    const QByteArray settingsBefore = readBytes(installFolder::settingsFile());
    txtEmailAddress = QStringLiteral("earlier@example.org");
    const QString copy = writeCopy(1000, 800);
    QPointer<frmEmail> dialog = openDialog();
    dialog->txtAddress->setText(QStringLiteral("gran@example.net"));
    dialog->cmdCancel_Click();
    processEvents();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(QFileInfo::exists(copy)) << "the copy goes with the dialog";
    EXPECT_EQ(readBytes(installFolder::settingsFile()), settingsBefore);
    EXPECT_EQ(txtEmailAddress, QStringLiteral("earlier@example.org"));
    EXPECT_FALSE(tmrPostman.isActive());
    EXPECT_TRUE(sink.greetings().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EmailRoadTest, PhotoArrivesWithSenderRecipientsSubjectBodyAndCopy)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    const struct {
        int width, height, copyWidth;
    } photos[] = {{1000, 800, 640}, {600, 900, 480}};
    for (const auto& photo : photos) {
        const QString copy = writeCopy(photo.width, photo.height);
        txtEmailAddress = QStringLiteral("gran@example.net; ann@example.org;");
        txtMessage = QStringLiteral("Look at <b>this</b> & that!");
        tmrPostman.start();
        sending->tmrPostman_Timer();
        EXPECT_FALSE(tmrPostman.isActive());
        EXPECT_FALSE(QFileInfo::exists(copy)) << "the copy goes once sent";
        EXPECT_FALSE(pnlProgress->isVisible());
    }

    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 2);
    for (qsizetype i = 0; i < received.size(); ++i) {
        const QJsonObject& m = received[i];
        EXPECT_EQ(m.value("mail_from").toString(), kSender);
        EXPECT_EQ(m.value("rcpt_tos").toArray().toVariantList(),
                  (QVariantList{QStringLiteral("gran@example.net"), QStringLiteral("ann@example.org")}));
        EXPECT_EQ(SmtpSink::header(m, "From"), kSender);
        EXPECT_EQ(SmtpSink::header(m, "To"), QStringLiteral("gran@example.net, ann@example.org"));
        EXPECT_EQ(SmtpSink::header(m, "Subject"), QStringLiteral("My Photo"));
        QString html = m.value("html").toString();
        html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(html, QStringLiteral("Look at <b>this</b> & that!\n\n<BR> Sent via <a href=\"")
                            + QString::fromLatin1(emailTexts::kProductPage)
                            + QStringLiteral("\">Lumeno (Click here to find out how...)</a>"));
        const QJsonArray attachments = m.value("attachments").toArray();
        ASSERT_EQ(attachments.size(), 1);
        const QJsonObject picture = attachments.first().toObject();
        EXPECT_EQ(picture.value("filename").toString(), QStringLiteral("LM_Photo.jpg"));
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(picture.value("data_base64").toString().toLatin1()), "JPEG");
        EXPECT_EQ(decoded.width(), photos[i].copyWidth);
    }
    ASSERT_EQ(messages().size(), 2);
    for (const MessageBox::Request& box : messages()) {
        EXPECT_EQ(box.text, QStringLiteral("E-mail Sent!"));
        EXPECT_EQ(box.title, QStringLiteral(" "));
        EXPECT_EQ(box.icon, MessageBox::Icon::Information);
    }
}

TEST_F(EmailRoadTest, RecipientsThatCouldAddHeadersSendNothing)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    for (const QString& bad : kInjections) {
        const QString copy = writeCopy(400, 300);
        txtEmailAddress = bad;
        sending->tmrPostman_Timer();
        EXPECT_FALSE(QFileInfo::exists(copy));
    }
    EXPECT_TRUE(sink.greetings().isEmpty()) << "nothing reached the server";
    ASSERT_EQ(messages().size(), std::size(kInjections));
    for (const MessageBox::Request& box : messages())
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("This is not an e-mail address:"))) << box.text.toStdString();
}

TEST_F(EmailRoadTest, SenderMustBeSetFirst)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    txtEmailAddress = QStringLiteral("gran@example.net");
    for (const QString& sender : {QString::fromLatin1(kPlaceholderSenderAddress), QString(), QStringLiteral("me")}) {
        txtYourEmail = sender;
        writeCopy(400, 300);
        sending->tmrPostman_Timer();
    }
    EXPECT_TRUE(sink.greetings().isEmpty());
    ASSERT_EQ(messages().size(), 3);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Please put your own e-mail address in the Options first."));
    EXPECT_FALSE(EmailSending::senderIsSet(QString::fromLatin1(kPlaceholderSenderAddress)));
    EXPECT_TRUE(EmailSending::senderIsSet(kSender));
}

TEST_F(EmailRoadTest, ClosedPortGivesTheErrorTextAndPutsThePanelAway)
{
    writeFile(QStringLiteral("Lumeno.ini"),
              QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=%1\n").arg(closedLoopbackPort()).toUtf8());
    const QString copy = writeCopy(1000, 800);
    txtEmailAddress = QStringLiteral("gran@example.net");
    pnlProgress->setVisible(true); // as an earlier report below 100 would leave it
    sending->tmrPostman_Timer();

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Error 7\r\n\r\nUnable to send e-mail, this may be due to the "
                                                 "recipients SMTP settings. Please try again."));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Critical);
    EXPECT_FALSE(pnlProgress->isVisible());
    EXPECT_EQ(txtEmailAddress, QStringLiteral("gran@example.net")) << "kept for the next try";
    EXPECT_FALSE(QFileInfo::exists(copy));

    // A port that is no port fails the same way, before any connection.
    writeFile(QStringLiteral("Lumeno.ini"), "[Mail Server]\nHost=127.0.0.1\nPort=25x\n");
    writeCopy(1000, 800);
    sending->tmrPostman_Timer();
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral("Error 380\r\n\r\n")));
}

TEST_F(EmailRoadTest, WithoutAServerEachDomainGoesThroughItsOwn)
{
    ASSERT_TRUE(sink.start()) << sink.error().toStdString();
    // No host: each domain's exchanger, on the configured port.
    writeFile(QStringLiteral("Lumeno.ini"), QStringLiteral("[Mail Server]\nPort=%1\n").arg(sink.port()).toUtf8());
    QStringList asked;
    bool failB = false;
    // Every domain's exchanger is "localhost", which libcurl resolves without DNS.
    SMTP::setDnsQueryForTests([&](const QByteArray& domain) {
        asked << QString::fromLatin1(domain);
        if (failB && domain == "b.example")
            return SMTP::DnsReply{SMTP::DnsReply::Status::NoSuchDomain, {}};
        // An MX answer naming "localhost" for whichever domain was asked.
        QByteArray answer = QByteArray::fromHex("123481800001000100000000");
        for (const QByteArray& label : domain.split('.'))
            answer += char(label.size()) + label;
        answer += QByteArray::fromHex("00000f0001c00c000f000100000e10000d000a096c6f63616c686f737400");
        return SMTP::DnsReply{SMTP::DnsReply::Status::Answer, answer};
    });

    writeCopy(1000, 800);
    txtEmailAddress = QStringLiteral("ann@a.example; bob@b.example ;cy@A.example;");
    sending->tmrPostman_Timer();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("a.example"), QStringLiteral("b.example")}));
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].value("rcpt_tos").toArray().toVariantList(),
              (QVariantList{QStringLiteral("ann@a.example"), QStringLiteral("cy@A.example")}));
    EXPECT_EQ(received[1].value("rcpt_tos").toArray().toVariantList(), QVariantList{QStringLiteral("bob@b.example")});
    for (const QJsonObject& m : received)
        EXPECT_EQ(SmtpSink::header(m, "To"), QStringLiteral("ann@a.example, bob@b.example, cy@A.example"));

    // A lookup that fails sends nothing, not even to the domains found before it.
    failB = true;
    const int greetingsBefore = int(sink.greetings().size());
    writeCopy(1000, 800);
    sending->tmrPostman_Timer();
    EXPECT_EQ(int(sink.greetings().size()), greetingsBefore);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages()[1].text.startsWith(QStringLiteral("Error 11001\r\n\r\n")));
}

TEST_F(EmailRoadTest, ProgressShowsBelowAHundredAndHidesAtAHundred)
{
    const struct {
        qint32 sent, total;
        bool visible;
        double bar;
    } reports[] = {
        {995, 1000, true, 99.5},
        {1000, 1000, false, 99.5},
        {1, 4, true, 25},
        {5, 0, true, 25},   // no total: nothing changes
        {-1, -1, true, 25}, // nor a negative one
        {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max(), false, 25}, // no overflow
        {std::numeric_limits<qint32>::max() / 2, std::numeric_limits<qint32>::max(), true, 50},
    };
    owner.show();
    for (const auto& r : reports) {
        sending->SMTP1_Progress(r.sent, r.total);
        EXPECT_EQ(pnlProgress->isVisible(), r.visible) << r.sent << "/" << r.total;
        EXPECT_NEAR(pBar1->Value(), r.bar, 1e-6) << r.sent << "/" << r.total;
    }
}

TEST(EmailStringsTest, TrimNullAndStripPath)
{
    EXPECT_EQ(EmailSending::TrimNull(QStringLiteral("/tmp/x/") + QChar(u'\0') + QStringLiteral("   ")), QStringLiteral("/tmp/x/"));
    EXPECT_EQ(EmailSending::TrimNull(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x/"));
    EXPECT_EQ(EmailSending::TrimNull(QString()), QString());
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/tmp/lumeno-1000/LM_Photo.jpg", "LM_Photo.jpg"},
                 {"C:\\Temp\\LM_Photo.jpg", "LM_Photo.jpg"},
                 {"LM_Photo.jpg", "LM_Photo.jpg"},
                 {"/tmp/folder/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(EmailSending::StripPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
    EXPECT_TRUE(EmailSending::GetTempDir().endsWith(u'/'));
}

TEST(EmailStringsTest, EmptyMessageStartsWithTheTwoLineBreaks)
{
    EXPECT_TRUE(EmailSending::htmlBody(QString(), QStringLiteral("\"")).startsWith(QStringLiteral("\r\n\r\n<BR> Sent via")));
}

} // namespace

namespace {

TEST(EmailTextsTest, ShippedLanguageFileHoldsTheBuiltInTexts)
{
    const QString shipped = QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini");
    const struct {
        const char* section;
        const char* text;
    } texts[] = {{emailTexts::kSentSection, emailTexts::kSent},
                 {emailTexts::kNoSenderSection, emailTexts::kNoSender},
                 {emailTexts::kNotAnAddressSection, emailTexts::kNotAnAddress}};
    for (const auto& t : texts)
        EXPECT_EQ(ini::readValue(shipped, QString::fromLatin1(t.section), QStringLiteral("Caption"), {}),
                  QString::fromLatin1(t.text))
            << t.section;
}

} // namespace
