/*
 * Tests the splash window, the low-resolution notice and the welcome window: which timer each
 * arms, what each writes to the settings, and how their captions are shown. A screen-size override
 * picks the splash window's path. The DialogRunner handler answers the modal notice or welcome
 * window in code. readSetting is read with "?" as its default, so "?" means nothing was written.
 */
#include "app/frmLauncher.h"
#include "app/frmMessage.h"
#include "app/frmSplash.h"
#include "app/frmWelcome.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxToolButton.h"
#include "platform/dialogs/DialogRunner.h"
#include "platform/system/InstallFolder.h"
#include "shell/Settings.h"
#include "support/DiskFullSimulation.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <QTimer>

namespace {

using SplashTest = WindowsTest;

TEST_F(SplashTest, LargeScreenGoesToLauncherAfterTheDelay)
{
    // With a 1024 x 768 screen no notice is due, so the splash window arms only its 1500 ms loader
    // timer and not the second unloader.
    frmSplash::overrideScreenSizeForTests(QSize(1024, 768));
    frmSplash& splash = frmSplash::load();
    EXPECT_TRUE(splash.tmrLoader->isActive());
    EXPECT_EQ(splash.tmrLoader->interval(), 1500);
    EXPECT_FALSE(splash.tmr2ndUnloader->isActive());
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 1.1.0"));

    // Loading the splash window records the install path and version under the Lumeno group of
    // QSettings.
    QSettings registry;
    EXPECT_EQ(registry.value(QStringLiteral("Lumeno/GlobalInstallPath")).toString(), installFolder::path());
    EXPECT_EQ(registry.value(QStringLiteral("Lumeno/Version")).toString(), QStringLiteral("1.1.0"));
}

TEST_F(SplashTest, SmallScreenShowsNoticeAndItsChoiceIsWritten)
{
    // An 800 x 600 screen with no DisplayMessage setting brings the notice, which runs through
    // this handler inside frmSplash::load.
    frmSplash::overrideScreenSizeForTests(QSize(800, 600));
    int noticesShown = 0;
    DialogRunner::setHandler([&](QWidget& window) {
        auto* notice = qobject_cast<frmMessage*>(&window);
        ASSERT_NE(notice, nullptr);
        ++noticesShown;
        EXPECT_EQ(notice->lblError->text(),
                  QStringLiteral("Lumeno is designed to run best on screen size 1024 x 768 or higher."));
        // Ticking the box and then pressing Yes writes DisplayMessage 0 and unloads the notice, as
        // the checks after load show.
        notice->chkDontShow->setChecked(true);
        notice->cmdYes_Click();
    });
    frmSplash& splash = frmSplash::load();
    EXPECT_EQ(noticesShown, 1);
    // On this path the splash window arms its 100 ms second unloader instead of the loader. The
    // test calls that timer's slot directly to reach the launcher.
    EXPECT_TRUE(splash.tmr2ndUnloader->isActive());
    EXPECT_EQ(splash.tmr2ndUnloader->interval(), 100);
    EXPECT_EQ(frmMessage::loaded(), nullptr);
    EXPECT_EQ(readSetting(Setting::DisplayMessage, QStringLiteral("?")), QStringLiteral("0"));

    splash.tmr2ndUnloader_Timer();
    ASSERT_NE(frmLauncher::loaded(), nullptr);
    EXPECT_TRUE(frmLauncher::loaded()->isVisible());
}

TEST_F(SplashTest, NoticeTickedThenUntickedWritesOne)
{
    // The notice's Yes caption comes from the ScreenMessageButton section of Lumeno.ini.
    writeFile(QStringLiteral("Lumeno.ini"), "[ScreenMessageButton]\nCaption=Got it\n");
    frmMessage& notice = frmMessage::load();
    EXPECT_EQ(notice.cmdYes->Caption(), QStringLiteral("Got it"));
    // Only the box's state at Yes counts: ticked and then unticked writes "1", the same as never
    // ticked.
    notice.chkDontShow->setChecked(true);
    notice.chkDontShow->setChecked(false);
    notice.cmdYes_Click();
    EXPECT_EQ(readSetting(Setting::DisplayMessage, QStringLiteral("?")), QStringLiteral("1"));
}

TEST_F(SplashTest, HandEditedDisplayMessageStillReachesTheLauncher)
{
    // A value that is neither "0" nor "1" is read as "1". With a large screen that still means no
    // notice, so the loader timer runs.
    writeFile(QStringLiteral("Lumeno.ini"), "[Display Message]\nValue=yes please\n");
    frmSplash::overrideScreenSizeForTests(QSize(1920, 1080));
    EXPECT_TRUE(frmSplash::load().tmrLoader->isActive());
}

TEST_F(SplashTest, PointerCyclesThroughEightFrames)
{
    frmSplash& splash = frmSplash::load();
    // Ticks 1 to 8 set the frame to the tick number, and the ninth tick wraps back to frame 1.
    for (int tick = 1; tick <= 9; ++tick) {
        splash.tmrThrobber_Timer();
        EXPECT_EQ(splash.mAnimFrame, tick == 9 ? 1 : tick);
    }
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    frmLauncher::load(); // its load puts the default pointer back
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(SplashTest, WelcomeOkWritesTheChoiceCancelWritesNothing)
{
    // Cancel writes nothing even with the box ticked, so no Lumeno.ini appears in the install
    // folder.
    auto* welcome = new frmWelcome();
    welcome->chkShow->setChecked(true);
    welcome->cmdCancel_Click();
    EXPECT_FALSE(QFile::exists(installDir() + "/Lumeno.ini"));

    welcome = new frmWelcome();
    EXPECT_EQ(welcome->lblDesc->text(),
              QStringLiteral("To start, open a picture by clicking on the yellow folder on the main toolbar."));
    welcome->chkShow->setChecked(true);
    // OK with the box ticked writes WelcomeShow 0.
    welcome->cmdOK_Click();
    EXPECT_EQ(readSetting(Setting::WelcomeShow, QStringLiteral("?")), QStringLiteral("0"));
    processEvents();
}

// A settings file that takes no write (read-only, a full disk): "Don't show this again" is
// not kept, and the window says so as the options do; left unticked, nothing is lost.
TEST_F(SplashTest, WelcomeSaysWhenItsChoiceCannotBeKept)
{
    // The window is run once unticked and once ticked, and the simulated full disk lasts only for
    // the OK click. Only the ticked run has a choice to lose, so exactly one message is raised and
    // WelcomeShow stays unset.
    for (const bool ticked : {false, true}) {
        auto* welcome = new frmWelcome();
        welcome->chkShow->setChecked(ticked);
        {
            DiskFullSimulation diskFull(8);
            welcome->cmdOK_Click();
        }
        processEvents();
    }
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral("The settings could not be saved. The settings file Lumeno.ini may be "
                             "read-only, or the disk may be full."));
    EXPECT_EQ(messages()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_EQ(readSetting(Setting::WelcomeShow, QStringLiteral("?")), QStringLiteral("?"));
}

TEST_F(SplashTest, MainWindowShowsWelcomeOnceFromItsTimer)
{
    int shown = 0;
    // Welcome windows are counted, and every window the handler gets is closed so the main
    // window's load can go on.
    DialogRunner::setHandler([&](QWidget& window) {
        if (qobject_cast<frmWelcome*>(&window))
            ++shown;
        window.close();
    });
    // Welcome::AsConfigured lets the settings decide, and with none written the welcome timer is
    // armed. The wait passes once the window has been shown and the timer has stopped itself, and
    // the check after it proves the window came only once.
    MainWindow& w = loadMainWindow(Welcome::AsConfigured);
    ASSERT_TRUE(w.tmrWelcome->isActive());
    ASSERT_TRUE(eventually([&] { return shown > 0 && !w.tmrWelcome->isActive(); }));
    EXPECT_EQ(shown, 1);
}

// The windows outside the main window show their captions by the main window's rule: "&&"
// shows one ampersand, a lone marker shows nothing, and no text is read as markup.
TEST_F(SplashTest, CaptionsOutsideTheMainWindowFollowTheMainWindowsRule)
{
    // The captions come from two files and use "&&", a lone "&" before a letter, and HTML tags.
    writeFile(QStringLiteral("Language.ini"),
              "[Launcher]\r\nCaption=Photos && <b>Fun</b>\r\n"
              "[LblWelcomeTip]\r\nCaption=Open && &Enjoy\r\n"
              "[ApplicationName]\r\nCaption=Lumeno && Co\r\n");
    writeFile(QStringLiteral("Lumeno.ini"),
              "[ScreenMessageTitle]\r\nCaption=Size && Colour\r\n"
              "[ScreenMessage]\r\nCaption=Big && bright\r\n");
    frmSplash::overrideScreenSizeForTests(QSize(1024, 768));
    const QLabel* splashCaption = frmSplash::load().lblCaption;
    const QLabel* launcherTitle = frmLauncher::load().lblTitle;
    frmWelcome welcome;
    frmMessage& notice = frmMessage::load();
    const struct {
        const QLabel* label;
        const char* shown;
    } cases[] = {
        {splashCaption, "Lumeno & Co"},     {launcherTitle, "Photos & <b>Fun</b>"}, {welcome.lblDesc, "Open & Enjoy"},
        {notice.lblTitle, "Size & Colour"}, {notice.lblError, "Big & bright"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.label->text(), QString::fromLatin1(c.shown));
        // The plain-text format is what keeps "<b>" from being drawn as bold.
        EXPECT_EQ(c.label->textFormat(), Qt::PlainText) << c.shown;
    }
}

} // namespace
