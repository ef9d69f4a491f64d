#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "canvas/frmExit.h"
#include "output/Email.h"
#include "output/email/EmailSending.h"
#include "output/email/frmEmail.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/mail/SMTP.h"
#include "platform/controls/asxToolButton.h"
#include "platform/controls/asxToolbar.h"
#include "output/OutputFlags.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/SmtpSink.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>

namespace {

// Calls `onShow` each time the watched widget is shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* watched, std::function<void()> onShow) : m_onShow(std::move(onShow))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_onShow();
        return false;
    }

private:
    std::function<void()> m_onShow;
};

// The E-mail button of the main window, all the way to a mail server on this machine.
class EmailWiringTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        ASSERT_TRUE(sink.start()) << sink.error().toStdString();
    }

    void writeSettings(const QString& sender)
    {
        writeFile(QStringLiteral("Lumeno.ini"),
                  QStringLiteral("[E-mail]\nValue=1\n[Sender]\nAddress=%1\n[Mail Server]\nHost=127.0.0.1\nPort=%2\n")
                      .arg(sender)
                      .arg(sink.port())
                      .toUtf8());
    }

    // The dialog, as a child would work it: recipients, a message, OK.
    void answerDialog(const QString& recipients, const QString& message)
    {
        DialogRunner::setHandler([this, recipients, message](QWidget& window) {
            auto* dialog = qobject_cast<frmEmail*>(&window);
            ASSERT_NE(dialog, nullptr);
            ++dialogs;
            dialog->txtAddress->setText(recipients);
            dialog->txtMessage->setPlainText(message);
            dialog->cmdOK_Click();
        });
    }

    void pressEmail(MainWindow& w)
    {
        w.commands().Toolbar1_ButtonClick(MainWindow::kEmailButton, QStringLiteral("keyEmail"));
    }

    SmtpSink sink;
    int dialogs = 0;
};

TEST_F(EmailWiringTest, ButtonSendsThePhotoAfterTheDialogWithProgressUnderTheBusyGuard)
{
    writeSettings(QStringLiteral("me@example.org"));
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 1000, 800);
    answerDialog(QStringLiteral("gran@example.net"), QStringLiteral("Our cat!"));

    // What the window looks like when the progress panel comes up during the send.
    struct During {
        bool busy, toolbarEnabled;
    };
    std::optional<During> during;
    ShowWatcher watcher(w.pnlProgress, [&] {
        if (!during) {
            w.commands().tmrTBHandler_Timer();
            during = During{BusyGuard::isBusy(), w.Toolbar1->isEnabled()};
        }
    });

    pressEmail(w);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(w.tmrPostman->isActive());
    ASSERT_TRUE(eventually([&] { return !messages().isEmpty(); }));

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("E-mail Sent!"));
    EXPECT_FALSE(w.tmrPostman->isActive());
    EXPECT_FALSE(BusyGuard::isBusy());
    EXPECT_FALSE(w.pnlProgress->isVisible());
    EXPECT_FALSE(QFileInfo::exists(outputFlags().gTempDir + QStringLiteral("LM_Photo.jpg")));
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->busy);
    EXPECT_FALSE(during->toolbarEnabled) << "the toolbar timer keeps the toolbars off meanwhile";

    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].value("mail_from").toString(), QStringLiteral("me@example.org"));
    EXPECT_TRUE(received[0].value("html").toString().startsWith(QStringLiteral("Our cat!")));
    EXPECT_EQ(w.holders.txtEmailAddress, QStringLiteral("gran@example.net"));
}

// The sender edited in the settings file while the program runs: the e-mail window shows
// the address the file holds when the E-mail button is pressed, and the message goes out
// from that one, also when the file changes again while the window is open.
TEST_F(EmailWiringTest, TheSenderShownIsTheSenderItGoesOutFrom)
{
    writeSettings(QStringLiteral("me@example.org"));
    MainWindow& w = loadMainWindow();
    openPhoto(w, 400, 300);
    writeSettings(QStringLiteral("dad@example.org"));
    QString shownSender;
    DialogRunner::setHandler([&](QWidget& window) {
        auto* dialog = qobject_cast<frmEmail*>(&window);
        ASSERT_NE(dialog, nullptr);
        ++dialogs;
        shownSender = dialog->txtYourAddress->text();
        writeSettings(QStringLiteral("mum@example.org"));
        dialog->txtAddress->setText(QStringLiteral("gran@example.net"));
        dialog->cmdOK_Click();
    });

    pressEmail(w);
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(eventually([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages()[0].text, QStringLiteral("E-mail Sent!"));
    EXPECT_EQ(shownSender, QStringLiteral("dad@example.org"));
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].value("mail_from").toString(), QStringLiteral("dad@example.org"));
    EXPECT_EQ(SmtpSink::header(received[0], "From"), QStringLiteral("dad@example.org"));
}

// A tall, narrow photo: its copy stays as narrow as the photo (480 wide it would be taller
// than a JPEG can be), so the e-mail window comes and the photo goes whole.
TEST_F(EmailWiringTest, ATallNarrowPhotoGoesWhole)
{
    writeSettings(QStringLiteral("me@example.org"));
    MainWindow& w = loadMainWindow();
    openPhoto(w, 50, 8000);
    answerDialog(QStringLiteral("gran@example.net"), QString());
    pressEmail(w);
    ASSERT_EQ(dialogs, 1) << (messages().isEmpty() ? std::string() : messages()[0].text.toStdString());
    QTRY_VERIFY_WITH_TIMEOUT(!messages().isEmpty(), 20000);
    EXPECT_EQ(messages()[0].text, QStringLiteral("E-mail Sent!"));
    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    const QJsonArray attachments = received[0].value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QImage picture = QImage::fromData(
        QByteArray::fromBase64(attachments[0].toObject().value("data_base64").toString().toLatin1()), "JPEG");
    EXPECT_EQ(picture.size(), QSize(50, 8000));
}

TEST_F(EmailWiringTest, PostmanWaitsWhileOtherWorkHoldsTheGuard)
{
    writeSettings(QStringLiteral("me@example.org"));
    MainWindow& w = loadMainWindow();
    openPhoto(w, 1000, 800);
    answerDialog(QStringLiteral("gran@example.net"), QString());
    {
        BusyGuard otherWork;
        pressEmail(w); // the button itself does nothing while busy
        EXPECT_EQ(dialogs, 0);
    }
    pressEmail(w);
    ASSERT_EQ(dialogs, 1);
    {
        BusyGuard otherWork;
        w.email().tmrPostman_Timer();
        EXPECT_TRUE(w.tmrPostman->isActive()) << "tries again later";
        EXPECT_TRUE(sink.greetings().isEmpty());
    }
    ASSERT_TRUE(eventually([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(sink.messages().size(), 1);
}

// A send that fails loses nothing: once the child has read why, the e-mail window is back
// with the recipients and the message as typed, and OK there tries again.
TEST_F(EmailWiringTest, AFailedSendBringsTheWindowBackWithEverythingTyped)
{
    writeFile(QStringLiteral("Lumeno.ini"),
              QStringLiteral("[E-mail]\nValue=1\n[Sender]\nAddress=me@example.org\n[Mail Server]\nHost=127.0.0.1\n"
                             "Port=%1\n")
                  .arg(closedLoopbackPort())
                  .toUtf8());
    MainWindow& w = loadMainWindow();
    openPhoto(w, 1000, 800);
    QStringList shownTexts;
    DialogRunner::setHandler([&](QWidget& window) {
        auto* dialog = qobject_cast<frmEmail*>(&window);
        ASSERT_NE(dialog, nullptr);
        ++dialogs;
        shownTexts << dialog->txtAddress->text() + QStringLiteral(" | ") + dialog->txtMessage->toPlainText();
        if (dialogs == 1) {
            dialog->txtAddress->setText(QStringLiteral("gran@example.net"));
            dialog->txtMessage->setPlainText(QStringLiteral("Our cat, in the snow!"));
            dialog->cmdOK_Click();
        } else if (dialogs == 2) {
            EXPECT_TRUE(QFileInfo::exists(outputFlags().gTempDir + QStringLiteral("LM_Photo.jpg"))) << "the copy waits";
            dialog->cmdOK_Click(); // as typed: it fails again
        } else {
            dialog->cmdCancel_Click();
        }
    });

    pressEmail(w);
    ASSERT_TRUE(eventually([&] { return dialogs == 3; }));
    processEvents();

    EXPECT_EQ(shownTexts,
              (QStringList{QStringLiteral(" | "), QStringLiteral("gran@example.net | Our cat, in the snow!"),
                           QStringLiteral("gran@example.net | Our cat, in the snow!")}));
    ASSERT_EQ(messages().size(), 2);
    for (const MessageBox::Request& box : messages())
        EXPECT_EQ(box.text, QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) refused the connection."));
    EXPECT_FALSE(w.tmrPostman->isActive());
    EXPECT_FALSE(BusyGuard::isBusy());
    EXPECT_FALSE(w.pnlProgress->isVisible());
    EXPECT_FALSE(QFileInfo::exists(outputFlags().gTempDir + QStringLiteral("LM_Photo.jpg"))) << "gone with the window";
}

// The ways a child asks to leave while the e-mail goes out: they all wait for the send.
struct LeaveRoad {
    const char* name;
    void (*ask)(MainWindow& w);
};

void PrintTo(const LeaveRoad& road, std::ostream* out) { *out << road.name; }

void windowManagersClose(MainWindow& w) { QCoreApplication::postEvent(&w, new QCloseEvent); }

void altF4(MainWindow& w)
{
    // Where the key goes: the focused control of the window, else the window itself.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &w ? focus : &w, Qt::Key_F4, Qt::AltModifier);
}

void closeButton(MainWindow& w) { QTest::mouseClick(w.cmdExit, Qt::LeftButton); }

const LeaveRoad kLeaveRoads[]
    = {{"WindowManagersClose", &windowManagersClose}, {"AltF4", &altF4}, {"CloseButton", &closeButton}};

class LeavingDuringASendTest : public EmailWiringTest, public testing::WithParamInterface<LeaveRoad> {};

// A server that has the whole message and stays silent: until the time is up the panel
// says the e-mail is still going and every button but the close button lies under the
// veil. The child asks to leave meanwhile; the send fails, and the e-mail window comes
// back with everything typed instead of the exit question, whichever way leaving was asked.
TEST_P(LeavingDuringASendTest, AFailedSendBringsTheEmailWindowBackNotTheExitQuestion)
{
    SmtpSink silent;
    ASSERT_TRUE(silent.startSilent(30)) << silent.error().toStdString();
    writeFile(QStringLiteral("Lumeno.ini"),
              QStringLiteral("[E-mail]\nValue=1\n[Sender]\nAddress=me@example.org\n[Mail Server]\nHost=127.0.0.1\n"
                             "Port=%1\n")
                  .arg(silent.port())
                  .toUtf8());
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 1000, 800);
    w.email().sending().SMTP1->sendTimeout = 3;
    QStringList windows;
    QString textsBack;
    DialogRunner::setHandler([&](QWidget& window) {
        windows << window.objectName();
        auto* dialog = qobject_cast<frmEmail*>(&window);
        if (dialog && windows.size() == 1) {
            dialog->txtAddress->setText(QStringLiteral("gran@example.net"));
            dialog->txtMessage->setPlainText(QStringLiteral("Our cat, in the snow!"));
            dialog->cmdOK_Click();
        } else if (dialog) {
            textsBack = dialog->txtAddress->text() + QStringLiteral(" | ") + dialog->txtMessage->toPlainText();
            dialog->cmdCancel_Click();
        } else {
            window.close();
        }
    });

    struct Look {
        QString words;
        bool buttonsCovered, wayOutUncovered, toolbarEnabled;
    };
    QList<Look> waiting;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString words = w.pnlProgress->lblProgress->text();
        if (!w.pnlProgress->isVisible() || !words.startsWith(QStringLiteral("Waiting for the mail server")))
            return;
        bool covered = true;
        for (const QWidget* button :
             {static_cast<QWidget*>(w.cmdOpen), static_cast<QWidget*>(w.cmdScan), static_cast<QWidget*>(w.cmdMin)}) {
            const QWidget* under = w.childAt(button->geometry().center());
            covered = covered && under && under->objectName() == QLatin1String(EmailSending::kVeilName);
        }
        const bool wayOutUncovered = w.childAt(w.cmdExit->geometry().center()) == w.cmdExit;
        if (waiting.isEmpty()) // the child tries to leave
            GetParam().ask(w);
        waiting << Look{words, covered, wayOutUncovered, w.Toolbar1->isEnabled()};
    });
    watch.start();
    pressEmail(w);
    ASSERT_TRUE(eventually([&] { return windows.size() == 2; }, 30000));
    watch.stop();
    // Long enough for the timer to take a way out that was still asked for.
    processEvents(400);

    ASSERT_FALSE(waiting.isEmpty());
    for (const Look& look : waiting) {
        EXPECT_TRUE(look.buttonsCovered) << look.words.toStdString();
        EXPECT_TRUE(look.wayOutUncovered) << look.words.toStdString();
        EXPECT_FALSE(look.toolbarEnabled);
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("The e-mail was not sent: the mail server (127.0.0.1) did not answer within 3 seconds."));
    EXPECT_EQ(windows, (QStringList{QStringLiteral("frmEmail"), QStringLiteral("frmEmail")}))
        << "the e-mail window again, and no exit question after it";
    EXPECT_EQ(textsBack, QStringLiteral("gran@example.net | Our cat, in the snow!"));
    EXPECT_EQ(MainWindow::loaded(), &w);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pnlProgress->lblProgress->text(), QStringLiteral("Processing... Please Wait."));
}

// A send that goes out: the way out asked for meanwhile follows it, once the child has
// read that the e-mail was sent.
TEST_P(LeavingDuringASendTest, ASendThatGoesOutIsFollowedByTheWayOut)
{
    writeSettings(QStringLiteral("me@example.org"));
    MainWindow& w = loadMainWindow();
    w.show();
    openPhoto(w, 1000, 800);
    QStringList windows;
    DialogRunner::setHandler([&](QWidget& window) {
        windows << window.objectName();
        if (auto* dialog = qobject_cast<frmEmail*>(&window)) {
            dialog->txtAddress->setText(QStringLiteral("gran@example.net"));
            dialog->cmdOK_Click();
        } else if (auto* exit = qobject_cast<frmExit*>(&window)) {
            EXPECT_EQ(messages().size(), 1) << "asked once the e-mail is out";
            exit->cmdNo_Click();
        }
    });
    bool asked = false;
    ShowWatcher watcher(w.pnlProgress, [&] {
        if (!std::exchange(asked, true))
            GetParam().ask(w);
    });
    pressEmail(w);
    ASSERT_TRUE(eventually([&] { return windows.size() == 2; }));

    ASSERT_TRUE(asked);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("E-mail Sent!"));
    EXPECT_EQ(windows, (QStringList{QStringLiteral("frmEmail"), QStringLiteral("frmExit")}));
    EXPECT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(MainWindow::loaded(), &w) << "No keeps the photo open";
}

INSTANTIATE_TEST_SUITE_P(Each, LeavingDuringASendTest, testing::ValuesIn(kLeaveRoads),
                         [](const testing::TestParamInfo<LeaveRoad>& road) { return std::string(road.param.name); });

TEST_F(EmailWiringTest, WithoutTheSendersOwnAddressTheButtonAsksForIt)
{
    writeSettings(QStringLiteral("your.name@example.com"));
    MainWindow& w = loadMainWindow();
    openPhoto(w, 1000, 800);
    answerDialog(QStringLiteral("gran@example.net"), QString());
    pressEmail(w);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("Please put your own e-mail address in the Options first."));
    EXPECT_EQ(messages()[0].title, QStringLiteral("Lumeno")) << "the program's title, not a blank";
    EXPECT_FALSE(QFileInfo::exists(outputFlags().gTempDir + QStringLiteral("LM_Photo.jpg")));
    EXPECT_FALSE(w.tmrPostman->isActive());
}

} // namespace
