/*
 * Tests drive the e-mail path without the main window, and then check the pure helpers that path
 * uses. The fixture builds the holders for the address, message, sender and temp folder, along
 * with the postman timer and a hidden progress panel. It hands pointers to all of them to one
 * EmailSending, so the dialog, the test and the send all read and write the same strings. A
 * typical test points Lumeno.ini at a local SmtpSink, writes the photo's copy, fills the holders
 * and calls tmrPostman_Timer directly. It then checks what the sink received, which message boxes
 * were asked for, and whether the copy, timer, panel and veil were kept or cleared. The dialog
 * tests open frmEmail on the same holders and check what OK and Cancel hand back.
 */
#include "output/EmailCopy.h"
#include "output/email/EmailSending.h"
#include "output/email/EmailTexts.h"
#include "output/email/MessageHtml.h"
#include "output/email/frmEmail.h"
#include "platform/AppError.h"
#include "platform/controls/ProgressBarXP.h"
#include "platform/controls/asxToolButton.h"
#include "platform/image/view/ImageSurface.h"
#include "platform/mail/MailError.h"
#include "platform/mail/SMTP.h"
#include "platform/settings/IniFile.h"
#include "platform/system/InstallFolder.h"
#include "shell/Settings.h"
#include "support/SmtpSink.h"
#include "support/WindowsTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>

#include <limits>
#include <optional>

namespace {

// The fixture's sender; the send tests expect it both as the envelope sender and as the From
// header.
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
    // Builds the panel hidden, as a child of owner, with the bar and label inside it, so owner
    // deletes all three. The label's first words are the ones the failure tests expect to see
    // again after a send.
    void SetUp() override
    {
        WindowsTest::SetUp();
        pnlProgress = new QWidget(&owner);
        pnlProgress->setVisible(false);
        pBar1 = new ProgressBarXP(pnlProgress);
        lblProgress = new QLabel(QStringLiteral("Processing... Please Wait."), pnlProgress);
        // A 2 ms repeating timer; tests never wait for it to fire, but read isActive to learn
        // whether OK started it and whether the send stopped it.
        tmrPostman.setInterval(2);
        tmrPostman.setSingleShot(false);
        txtYourEmail = kSender;
        // EmailSending is given the addresses of the fixture's members, so whatever a test puts in
        // txtEmailAddress, txtMessage or gTempDir is what the send reads; these members must
        // therefore outlive sending.
        sending = std::make_unique<EmailSending>(EmailSendingParts{&owner, &txtEmailAddress, &txtMessage, &txtYourEmail,
                                                                   &txtComma, &gTempDir, &tmrPostman, pnlProgress, pBar1,
                                                                   lblProgress});
    }
    // Clears the DNS hook and destroys sending while owner, the panel and the holders it points at
    // still exist, and before the base teardown.
    void TearDown() override
    {
        // The hooks set by the tests capture their locals by reference (asked, failB, the loop's
        // case), so they must not be left in place for a later test.
        SMTP::setDnsQueryForTests(nullptr);
        sending.reset();
        WindowsTest::TearDown();
    }

    // Returns false when the sink cannot listen; callers assert on it and print sink.error().
    bool startSink()
    {
        if (!sink.start())
            return false;
        useMailServer(sink.port());
        return true;
    }

    // Lumeno.ini is given only a [Mail Server] section, with the loopback host and the port to
    // use.
    void useMailServer(int port)
    {
        writeFile(QStringLiteral("Lumeno.ini"),
                  QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=%1\n").arg(port).toUtf8());
    }

    // A photo's copy to gran, to go through the mail server at `port`.
    void readyToSendTo(int port)
    {
        // Sets the server, writes a 1000x800 copy and names one recipient, so the caller only has
        // to call tmrPostman_Timer.
        useMailServer(port);
        writeCopy(1000, 800);
        txtEmailAddress = QStringLiteral("gran@example.net");
    }

    // The photo's e-mail copy, as the e-mail key writes it.
    QString writeCopy(int width, int height)
    {
        // gTempDir is set before the copy is written, so that the dialog, the send and the tests
        // all look in the same folder for it; the canvas holds a gradient of the asked size, and
        // the path of the written copy is returned.
        gTempDir = EmailCopy::GetTempDir();
        ImageSurface canvas;
        ImageSurface picEmail;
        canvas.setPicture(gradient(width, height));
        return EmailCopy::write(canvas, picEmail, gTempDir);
    }

    // Returns a raw pointer: tests keep it in a unique_ptr when the dialog is only looked at, or
    // in a QPointer when OK or Cancel close it and it is expected to delete itself.
    frmEmail* openDialog()
    {
        return new frmEmail(&owner, {&txtEmailAddress, &txtMessage, &tmrPostman, gTempDir, txtYourEmail});
    }

    // Declared first, so it is destroyed after the fields below; the panel, bar, label and any
    // dialog are its children.
    QWidget owner;
    QWidget* pnlProgress = nullptr;
    ProgressBarXP* pBar1 = nullptr;
    QLabel* lblProgress = nullptr;
    QTimer tmrPostman;
    QString txtEmailAddress, txtMessage, txtYourEmail, gTempDir;
    // Holds a single double-quote character; it is handed to EmailSending as the comma part, just
    // as htmlBody is given "\"" in the test further down.
    QString txtComma = QStringLiteral("\"");
    std::unique_ptr<EmailSending> sending;
    SmtpSink sink;
};

// With no settings written, the built-in captions show, and the sender comes from txtYourEmail,
// shown but not editable. Once Lumeno.ini holds the texts, the title is read even though its key
// is written "caption", and it is shown as plain text, so "<b>" stays visible. The file's [Sender]
// address is not used, while [Recipient] fills the address box.
TEST_F(EmailRoadTest, DialogTakesItsTextsAndAddressesFromTheSettingsFile)
{
    std::unique_ptr<frmEmail> first(openDialog());
    EXPECT_EQ(first->lblTitle->text(), QStringLiteral("E-mail Photo"));
    EXPECT_EQ(first->lblYourAddress->text(), QStringLiteral("Your Address:"));
    EXPECT_EQ(first->lblSend->text(), QStringLiteral("Send to:"));
    EXPECT_EQ(first->lblMessage->text(), QStringLiteral("Your Message:"));
    EXPECT_EQ(first->txtYourAddress->text(), kSender) << "the sender this e-mail goes out from";
    EXPECT_FALSE(first->txtYourAddress->isEnabled());
    EXPECT_EQ(first->txtAddress->text(), QString());
    EXPECT_EQ(first->cmdOK->Caption(), QStringLiteral("OK"));
    EXPECT_EQ(first->cmdCancel->Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(first->txtMessage->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    writeFile(QStringLiteral("Lumeno.ini"),
              "[DlgEmailTitle]\ncaption=<b>Send</b>\n[DlgEmailYourEmail]\nCaption=From:\n"
              "[DlgEmailSendto]\nCaption=To:\n[DlgEmailMessage]\nCaption=Text:\n"
              "[Sender]\nAddress=mum@example.org\n[Recipient]\nAddress=gran@example.net\n");
    std::unique_ptr<frmEmail> again(openDialog());
    EXPECT_EQ(again->lblTitle->text(), QStringLiteral("<b>Send</b>"));
    EXPECT_EQ(again->lblTitle->textFormat(), Qt::PlainText);
    EXPECT_EQ(again->lblYourAddress->text(), QStringLiteral("From:"));
    EXPECT_EQ(again->lblSend->text(), QStringLiteral("To:"));
    EXPECT_EQ(again->lblMessage->text(), QStringLiteral("Text:"));
    EXPECT_EQ(again->txtYourAddress->text(), kSender) << "read once for the dialog and the send, by the main window";
    EXPECT_EQ(again->txtAddress->text(), QStringLiteral("gran@example.net"));
}

// The settings path is taken first because the file must not exist until an OK is accepted.
TEST_F(EmailRoadTest, OkHandsBackOnlyPlainAddresses)
{
    const QString settings = installFolder::settingsFile();
    const QString copy = writeCopy(1000, 800);
    QPointer<frmEmail> dialog = openDialog();
    dialog->show();
    dialog->txtMessage->setPlainText(QStringLiteral("Hi <i>Gran</i>"));

    // Both a null text and one of blanks count as empty, each giving the same prompt.
    for (const QString& empty : {QString(), QStringLiteral("  ")}) {
        dialog->txtAddress->setText(empty);
        dialog->cmdOK_Click();
    }
    ASSERT_EQ(messages().size(), 2);
    for (const MessageBox::Request& box : messages())
        EXPECT_EQ(box.text, QStringLiteral("Please type the e-mail address to send the photo to.")) << "empty: it says so";
    for (const QString& bad : kInjections) {
        dialog->txtAddress->setText(bad);
        dialog->cmdOK_Click();
    }
    // Two empty prompts plus one refusal for each of the seven recipient texts, nine in all.
    ASSERT_EQ(messages().size(), std::size(kInjections) + 2);
    // The first refusal quotes the text whole, CRLF included, and adds the hint to separate
    // addresses with ';'.
    EXPECT_EQ(messages()[2].text,
              QStringLiteral("This is not an e-mail address:\n\nann@example.org\r\nBcc: "
                             "eve@evil.example\n\nTo send the photo to more than one address, "
                             "separate the addresses with ;"));
    EXPECT_TRUE(messages()[7].text.endsWith(QStringLiteral("\n\neve")));
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for the text to be put right";
    EXPECT_TRUE(txtEmailAddress.isEmpty());
    EXPECT_FALSE(tmrPostman.isActive());
    EXPECT_FALSE(QFileInfo::exists(settings));

    // A trailing ';' is accepted; the text is handed back exactly as typed, and the message keeps
    // its mark-up, since turning it into HTML happens only at the send.
    dialog->txtAddress->setText(QStringLiteral("gran@example.net; ann@example.org;"));
    dialog->cmdOK_Click();
    EXPECT_TRUE(dialog->handedBack());
    EXPECT_EQ(txtEmailAddress, QStringLiteral("gran@example.net; ann@example.org;"));
    EXPECT_EQ(txtMessage, QStringLiteral("Hi <i>Gran</i>"));
    EXPECT_TRUE(tmrPostman.isActive());
    EXPECT_EQ(ini::readValue(settings, QStringLiteral("Recipient"), QStringLiteral("Address"), {}),
              QStringLiteral("gran@example.net; ann@example.org;"));
    // The dialog is deleted once events run after OK; the copy stays in place for the timer's
    // send.
    processEvents();
    EXPECT_TRUE(dialog.isNull()) << "closed and gone";
    EXPECT_TRUE(QFileInfo::exists(copy)) << "kept for the send";
}

// After Cancel, the holders keep their earlier value, the settings file is byte-for-byte the same,
// the timer stays off, the sink gets no connection, and the copy is removed.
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

// Two photos, one wide and one tall: the copy is expected 640 wide for the 1000x800 photo and 480
// wide for the 600x900 one. The timer is started first so the test can see the send stop it.
TEST_F(EmailRoadTest, PhotoArrivesWithSenderRecipientsSubjectBodyAndCopy)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    const struct {
        int width, height, copyWidth;
    } photos[] = {{1000, 800, 640}, {600, 900, 480}};
    for (const auto& photo : photos) {
        const QString copy = writeCopy(photo.width, photo.height);
        txtEmailAddress = QStringLiteral("gran@example.net; ann@example.org;");
        txtMessage = QStringLiteral("Look at <b>this</b>\n& that!");
        tmrPostman.start();
        sending->tmrPostman_Timer();
        EXPECT_FALSE(tmrPostman.isActive());
        // A sent copy is deleted and the panel is hidden again before the call returns.
        EXPECT_FALSE(QFileInfo::exists(copy)) << "the copy goes once sent";
        EXPECT_FALSE(pnlProgress->isVisible());
    }

    // The sink keeps messages in the order they arrived, so received[i] is checked against
    // photos[i].copyWidth.
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 2);
    for (qsizetype i = 0; i < received.size(); ++i) {
        const QJsonObject& m = received[i];
        EXPECT_EQ(m.value("mail_from").toString(), kSender);
        // The envelope lists each recipient with no empty entry for the trailing ';', while the To
        // header joins them with ", ".
        EXPECT_EQ(m.value("rcpt_tos").toArray().toVariantList(),
                  (QVariantList{QStringLiteral("gran@example.net"), QStringLiteral("ann@example.org")}));
        EXPECT_EQ(SmtpSink::header(m, "From"), kSender);
        EXPECT_EQ(SmtpSink::header(m, "To"), QStringLiteral("gran@example.net, ann@example.org"));
        EXPECT_EQ(SmtpSink::header(m, "Subject"), QStringLiteral("My Photo"));
        QString html = m.value("html").toString();
        // Line ends are made LF before comparing. Each typed LF becomes "<BR>" plus a line end,
        // '&' becomes "&amp;", "<b>" stays, and the signature follows two line ends with the
        // product link.
        html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(html,
                  QStringLiteral("Look at <b>this</b><BR>\n&amp; that!\n\n<BR> Sent via <a href=\"")
                      + QString::fromLatin1(emailTexts::kProductPage)
                      + QStringLiteral("\">Lumeno (Click here to find out how...)</a>"));
        const QJsonArray attachments = m.value("attachments").toArray();
        ASSERT_EQ(attachments.size(), 1);
        const QJsonObject picture = attachments.first().toObject();
        EXPECT_EQ(picture.value("filename").toString(), QStringLiteral("LM_Photo.jpg"));
        // The attachment's base64 is decoded as JPEG to read back the width of the copy that was
        // sent.
        const QImage decoded
            = QImage::fromData(QByteArray::fromBase64(picture.value("data_base64").toString().toLatin1()), "JPEG");
        EXPECT_EQ(decoded.width(), photos[i].copyWidth);
    }
    ASSERT_EQ(messages().size(), 2);
    // Each send that goes through asks for one box, "E-mail Sent!", with the title " " and the
    // Information icon.
    for (const MessageBox::Request& box : messages()) {
        EXPECT_EQ(box.text, QStringLiteral("E-mail Sent!"));
        EXPECT_EQ(box.title, QStringLiteral(" "));
        EXPECT_EQ(box.icon, MessageBox::Icon::Information);
    }
}

// Each refused recipient ends the send before any connection is made: NotSent, one message, no
// greeting at the sink, and the copy kept.
TEST_F(EmailRoadTest, RecipientsThatCouldAddHeadersSendNothing)
{
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    for (const QString& bad : kInjections) {
        const QString copy = writeCopy(400, 300);
        txtEmailAddress = bad;
        EXPECT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::NotSent);
        EXPECT_TRUE(QFileInfo::exists(copy)) << "kept for the window that comes back";
    }
    EXPECT_TRUE(sink.greetings().isEmpty()) << "nothing reached the server";
    ASSERT_EQ(messages().size(), std::size(kInjections));
    for (const MessageBox::Request& box : messages())
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("This is not an e-mail address:"))) << box.text.toStdString();
}

// The child's text arrives as typed: its line breaks, and a '<', '>' or '&' that is no
// mark-up, as a mail program shows the HTML body; mark-up typed in stays mark-up.
TEST_F(EmailRoadTest, TheMessageArrivesAsTyped)
{
    // The HTML body is rendered with QTextDocument and split into lines, to check what a reader
    // would see rather than the raw text.
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    writeCopy(400, 300);
    txtEmailAddress = QStringLiteral("gran@example.net");
    txtMessage = QStringLiteral("Look at my photo.\nLine two: 5 < 6 & 7 > 3, <b>bold</b> &eacute;t&eacute;\r\n<3 Ann");
    ASSERT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::Sent);

    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    QTextDocument shown;
    shown.setHtml(received[0].value("html").toString());
    const QStringList lines = shown.toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 3) << shown.toPlainText().toStdString();
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Look at my photo."));
    // The stray '<', '>' and '&' show as typed, "<b>bold</b>" shows as bold words, and each
    // "&eacute;" shows as é.
    EXPECT_EQ(lines[1].trimmed(), QStringLiteral("Line two: 5 < 6 & 7 > 3, bold \u00e9t\u00e9"));
    // CRLF counts as a single line break, and "<3" shows as typed rather than as the start of a
    // tag.
    EXPECT_EQ(lines[2].trimmed(), QStringLiteral("<3 Ann"));
    EXPECT_TRUE(received[0].value("html").toString().contains(QStringLiteral("<b>bold</b>")));
}

// Addresses separated by commas or blanks are refused with how to separate them; an
// address typed twice is sent to, and named, once.
TEST_F(EmailRoadTest, SeveralAddressesAreToldHowToSeparateThemAndEachGoesOnce)
{
    // Comma-joined and blank-joined pairs are refused with the hint to use ';'; a single bad word
    // gets no hint, and nothing is handed back.
    ASSERT_TRUE(startSink()) << sink.error().toStdString();
    const QString copy = writeCopy(400, 300);
    QPointer<frmEmail> dialog = openDialog();
    for (const char* typed : {"gran@example.net, ann@example.org", "gran@example.net ann@example.org", "gran"}) {
        dialog->txtAddress->setText(QString::fromLatin1(typed));
        dialog->cmdOK_Click();
    }
    const QString separate = QStringLiteral("To send the photo to more than one address, separate the addresses with ;");
    ASSERT_EQ(messages().size(), 3);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("This is not an e-mail address:\n\ngran@example.net, ann@example.org\n\n") + separate);
    EXPECT_EQ(messages()[1].text,
              QStringLiteral("This is not an e-mail address:\n\ngran@example.net ann@example.org\n\n") + separate);
    EXPECT_EQ(messages()[2].text, QStringLiteral("This is not an e-mail address:\n\ngran")) << "one address: no more";
    EXPECT_FALSE(dialog->handedBack());

    dialog->txtAddress->setText(QStringLiteral("gran@example.net; ann@example.org; GRAN@example.net;gran@example.net"));
    dialog->cmdOK_Click();
    ASSERT_TRUE(dialog->handedBack());
    ASSERT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::Sent);
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].value("rcpt_tos").toArray().toVariantList(),
              (QVariantList{QStringLiteral("gran@example.net"), QStringLiteral("ann@example.org")}));
    EXPECT_EQ(SmtpSink::header(received[0], "To"), QStringLiteral("gran@example.net, ann@example.org"));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// The placeholder address, an empty sender and "me" are each refused before any connection is
// made, with a box titled "Lumeno" and no greeting at the sink.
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
    for (const MessageBox::Request& box : messages()) {
        EXPECT_EQ(box.text, QStringLiteral("Please put your own e-mail address in the Options first."));
        EXPECT_EQ(box.title, QStringLiteral("Lumeno"));
    }
    EXPECT_FALSE(EmailSending::senderIsSet(QString::fromLatin1(kPlaceholderSenderAddress)));
    EXPECT_TRUE(EmailSending::senderIsSet(kSender));
}

// Each way a send fails is told in the program's own words, naming the server it
// concerned; the typed texts and the photo's copy stay for the next try.
TEST_F(EmailRoadTest, FailuresSayWhatHappenedInPlainWords)
{
    // Four sinks run at the same time: one silent, one refusing at the recipient, and two refusing
    // once the message data is sent.
    SmtpSink silent, noSuchUser, mailboxFull, spam;
    ASSERT_TRUE(silent.startSilent(30)) << silent.error().toStdString();
    ASSERT_TRUE(noSuchUser.startRefusing(SmtpSink::RefuseAt::Recipient, QStringLiteral("550 5.1.1 No such user here")))
        << noSuchUser.error().toStdString();
    ASSERT_TRUE(mailboxFull.startRefusing(SmtpSink::RefuseAt::Data, QStringLiteral("451 4.2.2 Mailbox full")))
        << mailboxFull.error().toStdString();
    // The text is given to the sink with a backslash-n; the expected text below shows the two
    // reply lines joined by one blank, the second line's code left out, and "<b>" kept as plain
    // text.
    ASSERT_TRUE(spam.startRefusing(SmtpSink::RefuseAt::Data,
                                   QStringLiteral("554-5.7.1 Message rejected\\n554 5.7.1 <b>Looks like spam</b>")))
        << spam.error().toStdString();
    // Builds the [Mail Server] section for the loopback host and a given port.
    auto hostAndPort = [](int port) { return QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=%1\n").arg(port); };
    // Every unusable port gives this one text: letters, 0, 99999, a negative value, a decimal and
    // an empty value alike.
    const QString badPort = QStringLiteral("The e-mail was not sent: the mail server's port set in Lumeno.ini "
                                           "([Mail Server] Port) is not a number from 1 to 65535. Please check it.");
    // A host with a blank in it, or with an empty label between dots, gives this text.
    const QString badHost = QStringLiteral("The e-mail was not sent: the mail server set in Lumeno.ini ([Mail Server] "
                                           "Host) is not the name of a computer. Please check it.");
    const struct {
        const char* name;
        QString settings;
        std::optional<SMTP::DnsReply::Status> dns; // a lookup of the recipient's domain, answered so
        QString text;
    } cases[] = {
        {"refused", hostAndPort(closedLoopbackPort()), std::nullopt,
         QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) refused the connection.")},
        {"silent", hostAndPort(silent.port()), std::nullopt,
         QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not answer within 2 seconds.")},
        {"no such domain", QStringLiteral("[Mail Server]\nPort=25\n"), SMTP::DnsReply::Status::NoSuchDomain,
         QStringLiteral("The e-mail was not sent: there is no such mail server (example.net). "
                        "Please check the e-mail address.")},
        {"no name service", QStringLiteral("[Mail Server]\nPort=25\n"), SMTP::DnsReply::Status::Failed,
         QStringLiteral("The e-mail was not sent: the mail server for example.net could not be looked up. "
                        "Is this computer connected to the internet?")},
        // A setting that cannot be used is named, in plain words.
        {"port 25x", QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=25x\n"), std::nullopt, badPort},
        {"port 0", QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=0\n"), std::nullopt, badPort},
        {"port 99999", QStringLiteral("[Mail Server]\nPort=99999\n"), std::nullopt, badPort},
        {"port -25", QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=-25\n"), std::nullopt, badPort},
        {"port 2525.0", QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=2525.0\n"), std::nullopt, badPort},
        {"port empty", QStringLiteral("[Mail Server]\nHost=127.0.0.1\nPort=\n"), std::nullopt, badPort},
        {"host with a blank", QStringLiteral("[Mail Server]\nHost=mail server\n"), std::nullopt, badHost},
        {"host of empty labels", QStringLiteral("[Mail Server]\nHost=smtp..example.net\n"), std::nullopt, badHost},
        // The server's own words, as plain text, after the program's sentence.
        {"address refused", hostAndPort(noSuchUser.port()), std::nullopt,
         QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not accept the address "
                        "gran@example.net. It said:\n\n550 5.1.1 No such user here")},
        {"mailbox full", hostAndPort(mailboxFull.port()), std::nullopt,
         QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not accept it. It said:\n\n"
                        "451 4.2.2 Mailbox full")},
        {"refused after the message", hostAndPort(spam.port()), std::nullopt,
         QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not accept it. It said:\n\n"
                        "554 5.7.1 Message rejected 5.7.1 <b>Looks like spam</b>")},
    };
    // The 2-second limit is the number the "silent" case expects to be named.
    sending->SMTP1->sendTimeout = 2;
    for (const auto& c : cases) {
        // Marks each failed expectation with the case's name.
        SCOPED_TRACE(c.name);
        writeFile(QStringLiteral("Lumeno.ini"), c.settings.toUtf8());
        // The hook answers with this case's status. Only the cases with no Host, which are the
        // ones where the recipient's domain example.net is looked up, are meant to reach it.
        SMTP::setDnsQueryForTests([&c](const QByteArray&) { return SMTP::DnsReply{*c.dns, {}}; });
        const QString copy = writeCopy(1000, 800);
        txtEmailAddress = QStringLiteral("gran@example.net");
        txtMessage = QStringLiteral("Our cat!");
        // The box count is read before the call, so each case must add exactly one Critical box
        // titled "Error".
        const qsizetype shownBefore = messages().size();

        EXPECT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::NotSent);

        ASSERT_EQ(messages().size(), shownBefore + 1);
        EXPECT_EQ(messages().back().text, c.text);
        EXPECT_EQ(messages().back().title, QStringLiteral("Error"));
        EXPECT_EQ(messages().back().icon, MessageBox::Icon::Critical);
        EXPECT_FALSE(pnlProgress->isVisible());
        // After any failure the panel is hidden, the label has its own words back, and the veil
        // child named kVeilName is gone from owner.
        EXPECT_EQ(lblProgress->text(), QStringLiteral("Processing... Please Wait.")) << "the panel's own words back";
        EXPECT_EQ(owner.findChild<QWidget*>(QString::fromLatin1(EmailSending::kVeilName)), nullptr);
        // The address, message and copy are all kept so the user can try again.
        EXPECT_EQ(txtEmailAddress, QStringLiteral("gran@example.net")) << "kept for the next try";
        EXPECT_EQ(txtMessage, QStringLiteral("Our cat!"));
        EXPECT_TRUE(QFileInfo::exists(copy));
    }
}

// A server that has the whole message and stays silent: until it answers or the time is
// up, the panel stays with the bar full, saying how long the wait may still last, and the
// window lies under the veil.
TEST_F(EmailRoadTest, WhileTheServerIsSilentThePanelSaysItIsStillSending)
{
    // A silent sink with a 6-second send limit. The owner is shown at 800x600 so that childAt can
    // find the veil.
    SmtpSink silent;
    ASSERT_TRUE(silent.startSilent(30)) << silent.error().toStdString();
    readyToSendTo(silent.port());
    owner.resize(800, 600);
    owner.show();
    sending->SMTP1->sendTimeout = 6;

    struct Look {
        bool panel;
        double bar;
        QString words;
        bool veiled;
    };
    QList<Look> seen;
    // Samples are taken every 100 ms while tmrPostman_Timer blocks. They arrive only because the
    // send keeps running events while it waits, and the ASSERT_FALSE below depends on that.
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The veil counts as present when it is the widget found at this point of the window.
        const QWidget* under = owner.childAt(700, 500); // where the window would take a click
        seen << Look{pnlProgress->isVisible(), pBar1->Value(), lblProgress->text(),
                     under && under->objectName() == QLatin1String(EmailSending::kVeilName)};
    });
    watch.start();
    sending->tmrPostman_Timer();
    watch.stop();

    ASSERT_FALSE(seen.isEmpty());
    // Every sample shows the panel up and the window covered by the veil.
    for (const Look& look : seen) {
        EXPECT_TRUE(look.panel) << look.words.toStdString();
        EXPECT_TRUE(look.veiled);
    }
    // Once all is out: the full bar and the seconds the server may still take, counting down.
    QList<Look> waiting;
    for (const Look& look : seen)
        if (look.words.startsWith(QStringLiteral("Waiting for the mail server to answer")))
            waiting << look;
    ASSERT_FALSE(waiting.isEmpty());
    // Once the whole message has gone, the bar stands at 100 while the label waits for the
    // server's answer.
    EXPECT_EQ(waiting.front().bar, 100.0);
    const QRegularExpression seconds(QStringLiteral("at most (\\d+) more seconds"));
    // Starts one above the 6-second limit. Each figure must be at least 1 and no more than the one
    // before; a label that does not match gives 0 and fails the lower bound.
    int last = 7;
    for (const Look& look : waiting) {
        const int left = seconds.match(look.words).captured(1).toInt();
        EXPECT_GE(left, 1) << look.words.toStdString();
        EXPECT_LE(left, last) << look.words.toStdString();
        last = left;
    }
    EXPECT_NE(waiting.front().words, waiting.back().words) << "the seconds count down";
    ASSERT_EQ(messages().size(), 1);
    // The wait ends in one box naming the 6-second limit; afterwards the panel is hidden and
    // nothing is left at the point where the veil was.
    EXPECT_TRUE(messages()[0].text.endsWith(QStringLiteral("did not answer within 6 seconds.")));
    EXPECT_FALSE(pnlProgress->isVisible());
    EXPECT_EQ(owner.childAt(700, 500), nullptr) << "the veil is gone";
}

// The program asked to end while a send waits for a silent server: the send's wait ends,
// the transfer is waited for until its time is up, and the window's parts come back as
// after any send that did not go; nothing is left running for the sanitizers to find.
TEST_F(EmailRoadTest, TheProgramEndingDuringASendEndsCleanly)
{
    // Asks the program to end from inside the send's own wait, then checks that the send gives up
    // the way any failed send does.
    SmtpSink silent;
    ASSERT_TRUE(silent.startSilent(30)) << silent.error().toStdString();
    readyToSendTo(silent.port());
    owner.resize(800, 600);
    owner.show();
    sending->SMTP1->sendTimeout = 3;
    bool endedWhileSending = false;
    // Runs on the first pass of the send's event loop. It records that the panel was up, which
    // proves the send had started, then asks every running loop to end.
    QTimer::singleShot(0, [&] {
        endedWhileSending = pnlProgress->isVisible();
        QCoreApplication::exit(0); // every event loop running ends
    });
    // The send comes back NotSent instead of hanging. The panel and veil are cleared, and the copy
    // stays at gTempDir plus kFileName.
    EXPECT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::NotSent);
    EXPECT_TRUE(endedWhileSending);
    EXPECT_FALSE(pnlProgress->isVisible());
    EXPECT_EQ(owner.childAt(700, 500), nullptr) << "the veil is gone";
    EXPECT_TRUE(QFileInfo::exists(gTempDir + QString::fromLatin1(EmailCopy::kFileName))) << "kept for another try";
    // The program's main loop can run again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // Queues one more exit and runs the main loop, to show exec still starts and returns after the
    // earlier exit.
    QCoreApplication::exec();
}

// A server that keeps the send waiting at any step, from the greeting on: the panel
// shows the seconds its limit still leaves from the first silent moment, counting down.
TEST_F(EmailRoadTest, ASilentServerShowsTheSecondsLeftAtEveryStep)
{
    // Each case makes one limit the shorter, 4 seconds. A sink that never greets is held to the
    // connection's limit, and one that takes no recipient is held to the send's limit.
    const struct {
        const char* name;
        SmtpSink::SilentFrom from;
        long connectLimit, sendLimit;
        int limit; // the one that holds: the connection's until the server greets
    } cases[] = {
        {"never greets", SmtpSink::SilentFrom::Connect, 4, 30, 4},
        {"takes no recipient", SmtpSink::SilentFrom::Recipient, 30, 4, 4},
    };
    owner.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpSink silent;
        // A fresh sink for each pass, destroyed at the end of the loop body, with silence starting
        // at the case's step.
        ASSERT_TRUE(silent.startSilent(60, c.from)) << silent.error().toStdString();
        readyToSendTo(silent.port());
        sending->SMTP1->connectTimeout = c.connectLimit;
        sending->SMTP1->sendTimeout = c.sendLimit;
        const qsizetype shownBefore = messages().size();

        QElapsedTimer sinceStart;
        struct Look {
            qint64 ms;
            QString words;
            double bar;
        };
        QList<Look> seen;
        QTimer watch;
        watch.setInterval(100);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            seen << Look{sinceStart.elapsed(), lblProgress->text(), pBar1->Value()};
        });
        watch.start();
        sinceStart.start();
        EXPECT_EQ(sending->tmrPostman_Timer(), EmailSending::Outcome::NotSent);
        watch.stop();

        // Every sample must show either the waiting words with a whole number of seconds, with the
        // bar still at 0, or the plain sending words.
        const QRegularExpression seconds(QStringLiteral("^Waiting for the mail server to answer \\(at most (\\d+) more "
                                                        "seconds\\)\\.\\.\\.$"));
        QList<int> shown;
        for (const Look& look : seen) {
            const QRegularExpressionMatch match = seconds.match(look.words);
            if (match.hasMatch()) {
                shown << match.captured(1).toInt();
                EXPECT_EQ(look.bar, 0.0) << "nothing of the message has gone";
            } else {
                EXPECT_EQ(look.words, QStringLiteral("Sending the e-mail... Please wait.")) << look.ms;
            }
        }
        ASSERT_FALSE(shown.isEmpty()) << "the seconds show while the server is silent";
        // The first figure is at most the limit. Each later figure is no greater than the one
        // before, the last is lower than the first, and none drops below 1.
        EXPECT_LE(shown.front(), c.limit);
        for (qsizetype i = 1; i < shown.size(); ++i)
            EXPECT_LE(shown[i], shown[i - 1]);
        EXPECT_LT(shown.back(), shown.front()) << "they count down";
        EXPECT_GE(shown.back(), 1);
        ASSERT_EQ(messages().size(), shownBefore + 1);
        // The failure names the limit that held, 4 in both cases.
        EXPECT_EQ(messages().back().text,
                  QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not answer within %1 seconds.")
                      .arg(c.limit));
    }
}

// With no Host, each recipient's domain is looked up through the hook. Every answer points at
// localhost, so all the mail reaches the sink on the configured port.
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
        // Appends the asked domain as labels, each one a length byte followed by its characters,
        // so the reply names whatever domain was asked.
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
    // With b.example failing, a.example gets no connection either. The second box, after the first
    // run's "E-mail Sent!", names b.example.
    const int greetingsBefore = int(sink.greetings().size());
    writeCopy(1000, 800);
    sending->tmrPostman_Timer();
    EXPECT_EQ(int(sink.greetings().size()), greetingsBefore);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text,
              QStringLiteral("The e-mail was not sent: there is no such mail server (b.example). "
                             "Please check the e-mail address."));
}

// Worked values: 995/1000 gives 99.5 and 1/4 gives 25. A total of 0 or -1 leaves the bar at 25.
// max/2 over max gives 49.99999998, within 1e-6 of 50, and max over max gives exactly 100,
// although sent*100 in 32 bits would exceed qint32 there.
TEST_F(EmailRoadTest, ProgressFollowsTheReportsAndStaysAtAHundred)
{
    const struct {
        qint32 sent, total;
        double bar;
    } reports[] = {
        {995, 1000, 99.5},
        {1, 4, 25},
        {5, 0, 25},   // no total: nothing changes
        {-1, -1, 25}, // nor a negative one
        {std::numeric_limits<qint32>::max() / 2, std::numeric_limits<qint32>::max(), 50},
        {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max(), 100}, // no overflow
    };
    owner.show();
    for (const auto& r : reports) {
        sending->SMTP1_Progress(r.sent, r.total);
        // Every report, even one that changes nothing, shows the panel.
        EXPECT_TRUE(pnlProgress->isVisible()) << r.sent << "/" << r.total;
        EXPECT_NEAR(pBar1->Value(), r.bar, 1e-6) << r.sent << "/" << r.total;
    }
    // All out: the panel stays until the server has answered.
    EXPECT_TRUE(lblProgress->text().startsWith(QStringLiteral("Waiting for the mail server to answer")));
}

// The copy is 640 or 480 wide, but never larger than the photo on either side, and never
// beyond what a JPEG picture can hold.
TEST(EmailCopyTest, CopySizeKeepsWithinThePhotoAndAJpeg)
{
    // Worked values. 1000x800 becomes 640 wide and 800*640/1000 = 512 tall. 800x1000 and the
    // square become 480 wide. 300x200 and 200x300 are kept. 480x90000 is held to 65500 tall and
    // 480*65500/90000 = 349 wide, and 10x70000 gives 9 wide. 1x100000 keeps width 1. 100000x3
    // gives 3*640/100000 = 0.0192 tall, which is raised to 1.
    const struct {
        QSize photo, copy;
    } cases[] = {
        {{1000, 800}, {640, 512}}, {{800, 1000}, {480, 600}}, {{1000, 1000}, {480, 480}},   {{300, 200}, {300, 200}},
        {{200, 300}, {200, 300}},  {{50, 8000}, {50, 8000}},  {{480, 90000}, {349, 65500}}, {{10, 70000}, {9, 65500}},
        {{1, 100000}, {1, 65500}}, {{100000, 3}, {640, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmailCopy::copySize(c.photo), c.copy) << c.photo.width() << "x" << c.photo.height();
}

// TrimNull drops everything from the first NUL on, the blanks after it included; a text with no
// NUL comes back unchanged, and a null text comes back null.
TEST(EmailStringsTest, TrimNullAndStripPath)
{
    EXPECT_EQ(EmailSending::TrimNull(QStringLiteral("/tmp/x/") + QChar(u'\0') + QStringLiteral("   ")),
              QStringLiteral("/tmp/x/"));
    EXPECT_EQ(EmailSending::TrimNull(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x/"));
    EXPECT_EQ(EmailSending::TrimNull(QString()), QString());
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/tmp/lumeno-1000/LM_Photo.jpg", "LM_Photo.jpg"},
                 {"C:\\Temp\\LM_Photo.jpg", "LM_Photo.jpg"},
                 {"LM_Photo.jpg", "LM_Photo.jpg"},
                 {"/tmp/folder/", ""}};
    // StripPath keeps what follows the last '/' or '\', or the whole text when there is neither. A
    // path ending in '/' gives an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(EmailSending::StripPath(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
    EXPECT_TRUE(EmailSending::GetTempDir().endsWith(u'/'));
}

// Each of LF, CRLF and CR becomes "<BR>" plus a line end. A '<' or '>' that makes no tag, and an
// '&' that starts no complete named or numeric entity ("&;", "&#;", "&#x;", "&1;"), are escaped.
// Tags, entities and closed comments stay as they are. That includes a '>' inside a quoted
// attribute, and a line break inside a tag, which is not made into "<BR>".
TEST(EmailStringsTest, TypedTextBecomesHtmlThatShowsItAsTyped)
{
    const struct {
        const char* typed;
        const char* html;
    } cases[] = {
        {"a\nb\r\nc\rd", "a<BR>\nb<BR>\nc<BR>\nd"},
        {"5 < 6 and 7 > 3", "5 &lt; 6 and 7 &gt; 3"},
        {"ends with <", "ends with &lt;"},
        {"I <3 you", "I &lt;3 you"},
        {"<b it's 5 > 4", "&lt;b it's 5 &gt; 4"},
        {"Tom & Jerry &; &#; &#x; &1;", "Tom &amp; Jerry &amp;; &amp;#; &amp;#x; &amp;1;"},
        // Mark-up as it is put in.
        {"<b>bold</b> <br/> <BR>", "<b>bold</b> <br/> <BR>"},
        {"<a href='x>y'>link</a>", "<a href='x>y'>link</a>"},
        {"&eacute; &#233; &#xE9; &amp;", "&eacute; &#233; &#xE9; &amp;"},
        {"<!-- a > b --> c", "<!-- a > b --> c"},
        {"<!-- never closed", "&lt;!-- never closed"},
        {"<p\nclass=x>", "<p\nclass=x>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageHtml::fromTyped(QString::fromUtf8(c.typed)), QString::fromUtf8(c.html)) << c.typed;
}

TEST(EmailStringsTest, EmptyMessageStartsWithTheTwoLineBreaks)
{
    // Even an empty message puts the two CRLFs in front of the "<BR> Sent via" signature.
    EXPECT_TRUE(EmailSending::htmlBody(QString(), QStringLiteral("\"")).startsWith(QStringLiteral("\r\n\r\n<BR> Sent via")));
}

} // namespace

namespace {

// Each built-in text must equal the Caption of its section in the shipped Language.ini, so a
// change to one has to be made in the other as well.
TEST(EmailTextsTest, ShippedLanguageFileHoldsTheBuiltInTexts)
{
    const QString shipped = QStringLiteral(LUMENO_SOURCE_DIR "/assets/Language.ini");
    const struct {
        const char* section;
        const char* text;
    } texts[] = {{emailTexts::kSentSection, emailTexts::kSent},
                 {emailTexts::kNoSenderSection, emailTexts::kNoSender},
                 {emailTexts::kNotAnAddressSection, emailTexts::kNotAnAddress},
                 {emailTexts::kNoRecipientSection, emailTexts::kNoRecipient},
                 {emailTexts::kNoServerSection, emailTexts::kNoServer},
                 {emailTexts::kNoSetServerSection, emailTexts::kNoSetServer},
                 {emailTexts::kRejectedSection, emailTexts::kRejected},
                 {emailTexts::kAddressRejectedSection, emailTexts::kAddressRejected},
                 {emailTexts::kNoLookupSection, emailTexts::kNoLookup},
                 {emailTexts::kRefusedSection, emailTexts::kRefused},
                 {emailTexts::kNoAnswerSection, emailTexts::kNoAnswer},
                 {emailTexts::kNoLibrarySection, emailTexts::kNoLibrary},
                 {emailTexts::kBadPortSection, emailTexts::kBadPort},
                 {emailTexts::kBadHostSection, emailTexts::kBadHost},
                 {emailTexts::kNotSentSection, emailTexts::kNotSent},
                 {emailTexts::kSendingSection, emailTexts::kSending},
                 {emailTexts::kWaitingSection, emailTexts::kWaiting}};
    for (const auto& t : texts)
        EXPECT_EQ(ini::readValue(shipped, QString::fromLatin1(t.section), QStringLiteral("Caption"), {}),
                  QString::fromLatin1(t.text))
            << t.section;
}

// The failures no peer on this machine can show: the number stays only where it is all a
// parent has to go on, and words from a server never stand in for the text's markers.
TEST(EmailTextsTest, FailuresWithoutAPeer)
{
    // A missing library shows no error number, only the instruction to install libcurl.
    EXPECT_EQ(
        emailTexts::notSentText(MailError(MailError::Kind::LibraryMissing, 2, QStringLiteral("libcurl.so.4: no such file"))),
        QStringLiteral(
            "The e-mail was not sent: the mail library (libcurl) is missing. Please install it, then try again."));
    const MailError noSuchName(MailError::Kind::NoSuchServer, 6, QStringLiteral("Could not resolve host"),
                               QStringLiteral("smtp.typo.example"));
    // A server name that cannot be found points to the recipient's address; with the second
    // argument true, it points instead to the Host setting in Lumeno.ini.
    EXPECT_EQ(emailTexts::notSentText(noSuchName),
              QStringLiteral("The e-mail was not sent: there is no such mail server (smtp.typo.example). "
                             "Please check the e-mail address."));
    // A server set by hand that does not exist: the setting is what to check, not the address.
    EXPECT_EQ(emailTexts::notSentText(noSuchName, true),
              QStringLiteral("The e-mail was not sent: there is no such mail server (smtp.typo.example). "
                             "Please check the mail server set in Lumeno.ini ([Mail Server] Host)."));
    // Words from a server never stand in for a marker, nor an address for one.
    EXPECT_EQ(emailTexts::notSentText(MailError::rejected(55, QStringLiteral("mx.example.net"), QStringLiteral("550 %1 %2"),
                                                          QStringLiteral("a%2@example.net"))),
              QStringLiteral("The e-mail was not sent: the mail server (mx.example.net) did not accept the address "
                             "a%2@example.net. It said:\n\n550 %1 %2"));
    // A failure of kind Other shows its number, 55, followed by its detail as given.
    EXPECT_EQ(emailTexts::notSentText(MailError(MailError::Kind::Other, 55, QStringLiteral("RCPT failed: 550 %1 %2 unknown"),
                                                QStringLiteral("mx.example.net"))),
              QStringLiteral("The e-mail was not sent. Error 55: RCPT failed: 550 %1 %2 unknown"));
    // An AppError shows its number, 53 for FileNotFound, followed by its message.
    EXPECT_EQ(
        emailTexts::notSentText(AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: /tmp/x/LM_Photo.jpg"))),
        QStringLiteral("The e-mail was not sent. Error 53: File not found: /tmp/x/LM_Photo.jpg"));
}

} // namespace
