#include "app/mainwindow/MainCommands.h"
#include "app/mainwindow/MainWindow.h"
#include "output/Email.h"
#include "output/email/EmailSending.h"
#include "output/email/frmEmail.h"
#include "platform/DialogRunner.h"
#include "platform/controls/asxToolbar.h"
#include "shell/AppState.h"
#include "shell/BusyGuard.h"
#include "shell/panels/ProgressPanel.h"
#include "support/SmtpSink.h"
#include "support/WindowsTest.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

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
    QTRY_VERIFY_WITH_TIMEOUT(!messages().isEmpty(), 20000);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, QStringLiteral("E-mail Sent!"));
    EXPECT_FALSE(w.tmrPostman->isActive());
    EXPECT_FALSE(BusyGuard::isBusy());
    EXPECT_FALSE(w.pnlProgress->isVisible());
    EXPECT_FALSE(QFileInfo::exists(appState().gTempDir + QStringLiteral("LM_Photo.jpg")));
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->busy);
    EXPECT_FALSE(during->toolbarEnabled) << "the toolbar timer keeps the toolbars off meanwhile";

    const QList<QJsonObject> received = sink.messages();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].value("mail_from").toString(), QStringLiteral("me@example.org"));
    EXPECT_TRUE(received[0].value("html").toString().startsWith(QStringLiteral("Our cat!")));
    EXPECT_EQ(w.holders.txtEmailAddress, QStringLiteral("gran@example.net"));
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
    QTRY_VERIFY_WITH_TIMEOUT(!messages().isEmpty(), 20000);
    EXPECT_EQ(sink.messages().size(), 1);
}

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
    EXPECT_FALSE(QFileInfo::exists(appState().gTempDir + QStringLiteral("LM_Photo.jpg")));
    EXPECT_FALSE(w.tmrPostman->isActive());
}

} // namespace
