/*
 * Tests basMain::Main and the windows that follow it: which window each command line opens, the
 * message and failure when a line names no photo, and the settings and layout of simple mode. It
 * also covers the launcher's texts, hover colours and exit, and when the program ends. The
 * WindowsTest fixture captures message boxes in messages(), and eventually() polls for work the
 * windows finish after events have run.
 */
#include "app/basMain.h"
#include "app/frmLauncher.h"
#include "app/frmSplash.h"
#include "app/mainwindow/MainWindow.h"
#include "platform/controls/asxLineHeaderEx.h"
#include "platform/controls/asxToolbar.h"
#include "platform/controls/asxToolButton.h"
#include "platform/system/InstallFolder.h"
#include "platform/dialogs/MessageBox.h"
#include "canvas/PhotoFlags.h"
#include "shell/AppState.h"
#include "shell/ProgramLifetime.h"
#include "support/WindowsTest.h"
#include "support/Eventually.h"

#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

using StartupTest = WindowsTest;

TEST_F(StartupTest, EachCommandLineRoadOpensItsWindow)
{
    // A line naming no existing file makes Main return false and load no window.
    EXPECT_FALSE(basMain::Main(QStringLiteral("nothing-here.jpg")));
    EXPECT_EQ(MainWindow::loaded(), nullptr);
    EXPECT_EQ(frmLauncher::loaded(), nullptr);

    // "/A" opens the main window visible, in advanced mode and with no photo.
    ASSERT_TRUE(basMain::Main(QStringLiteral("/A")));
    ASSERT_NE(MainWindow::loaded(), nullptr);
    EXPECT_TRUE(MainWindow::loaded()->isVisible());
    EXPECT_FALSE(appState().gSimpleMode);
    EXPECT_FALSE(photoFlags().gPhotoLoaded);
    // Loaded once the window's first picture is on the screen, which it does not hold up.
    ASSERT_TRUE(eventually([] { return frmLauncher::loaded() != nullptr; })) << "the launcher waits, loaded and hidden";
    EXPECT_FALSE(frmLauncher::loaded()->isVisible());
}

// A photo asked for and not there (mistyped, or deleted since its icon was made), or a
// folder named in its place, is named in a message saying which, and the program ends with
// a failure.
TEST_F(StartupTest, ACommandLineThatNamesNoPhotoSaysWhichAndFails)
{
    const QString deleted = installDir() + QStringLiteral("/deleted since.jpg");
    const QString folder = installDir() + QStringLiteral("/x.jpg");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString notFound = QStringLiteral("This photo could not be found:");
    const QString isFolder = QStringLiteral("This is a folder, not a photo:");
    // With a switch and more text, the whole line is taken as a path, so "/s photo.jpg" is named
    // as it was typed.
    const struct {
        QString line;
        QString why;
        QString named;
    } cases[] = {
        {QStringLiteral("/s photo.jpg"), notFound, QStringLiteral("/s photo.jpg")},
        {QLatin1Char('"') + deleted + QLatin1Char('"'), notFound, deleted},
        {folder, isFolder, folder},
    };
    for (const auto& c : cases) {
        const qsizetype before = messages().size();
        EXPECT_FALSE(basMain::Main(c.line)) << c.line.toStdString();
        ASSERT_EQ(messages().size(), before + 1) << c.line.toStdString();
        // The message is the reason, a blank line, then the path without its quotes.
        EXPECT_EQ(messages().last().text, c.why + QStringLiteral("\n\n") + c.named);
        EXPECT_EQ(messages().last().title, QStringLiteral("Lumeno"));
        EXPECT_EQ(messages().last().icon, MessageBox::Icon::Exclamation);
        EXPECT_EQ(MainWindow::loaded(), nullptr);
        EXPECT_EQ(frmLauncher::loaded(), nullptr);
    }
}

TEST_F(StartupTest, EmptyCommandLineShowsSplashThenLauncher)
{
    // An empty line shows only the splash window. Calling its loader slot swaps the splash window
    // for the launcher.
    ASSERT_TRUE(basMain::Main(QString()));
    ASSERT_NE(frmSplash::loaded(), nullptr);
    EXPECT_TRUE(frmSplash::loaded()->isVisible());
    EXPECT_EQ(frmLauncher::loaded(), nullptr);
    frmSplash::loaded()->tmrLoader_Timer();
    ASSERT_NE(frmLauncher::loaded(), nullptr);
    EXPECT_TRUE(frmLauncher::loaded()->isVisible());
    EXPECT_EQ(frmSplash::loaded(), nullptr);
}

TEST_F(StartupTest, SimpleModeWritesItsSevenDefaultsInOrder)
{
    // The Grid value of 1 written beforehand is replaced by 0, and the other six sections follow
    // in order with CRLF line ends.
    writeFile(QStringLiteral("Lumeno.ini"), "[Grid]\r\nValue=1\r\n");
    basMain::StartSimpleMode();
    EXPECT_EQ(readBytes(installFolder::settingsFile()),
              QByteArray("[Grid]\r\nValue=0\r\n[Dialogs]\r\nStyle=0\r\n[SFX]\r\nAdvanced=0\r\n"
                         "[Resize]\r\nAdvanced=0\r\n[E-mail]\r\nValue=0\r\n[Printer]\r\nTimed=0\r\n"
                         "[Tips]\r\nCrop=0\r\n"));
    EXPECT_TRUE(appState().gSimpleMode);
}

// SimpleRoadLook holds the four things the test compares between the two ways into simple mode.
struct SimpleRoadLook {
    bool cutOutVisible;
    bool copyVisible;
    bool ideasVisible;
    float ft1Width;
};

SimpleRoadLook lookOf(const MainWindow& w)
{
    // FT1's width comes from Width(), in twips, the same unit as the toolbar designs.
    return {w.cmdCropCut->Visible(), w.Toolbar1->ButtonVisible(MainWindow::kCopyButton),
            w.Toolbar1->ButtonVisible(MainWindow::kIdeasButton), w.FT1->Width()};
}

TEST_F(StartupTest, TheTwoSimpleModeRoadsDifferInFourPlaces)
{
    // The command-line road loads the main window already in simple mode.
    basMain::StartSimpleMode();
    const SimpleRoadLook commandLine = lookOf(*MainWindow::loaded());
    MainWindow& fromCommandLine = *MainWindow::loaded();
    // This road hides these five tool buttons and toolbar places 10 to 16, but keeps place 9.
    for (asxToolButton* hidden : {fromCommandLine.cmdTool3, fromCommandLine.cmdTool6, fromCommandLine.cmdTool9,
                                  fromCommandLine.cmdTool11, fromCommandLine.cmdScan})
        EXPECT_FALSE(hidden->Visible());
    for (int index = 10; index <= 16; ++index)
        EXPECT_FALSE(fromCommandLine.Toolbar1->ButtonVisible(index)) << index;
    EXPECT_TRUE(fromCommandLine.Toolbar1->ButtonVisible(9));
    EXPECT_EQ(fromCommandLine.FT4->Width(), 20130) << "18300, to the end of Colour Emboss, which it cut";
    EXPECT_EQ(fromCommandLine.FT2->Width(), 11400);
    // Events are flushed after the unload so the deferred deletion runs and the launcher road
    // loads a fresh window.
    MainWindow::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ownAppState().gSimpleMode = false; // the launcher road loads the window with the old mode
    frmLauncher::load().cmdSimpleMode_Click();
    const SimpleRoadLook launcher = lookOf(*MainWindow::loaded());

    // Each of the four looks is reversed on the launcher road, and FT1 is 8130 wide there instead
    // of its design width of 11445.
    EXPECT_TRUE(commandLine.cutOutVisible);
    EXPECT_FALSE(launcher.cutOutVisible);
    EXPECT_FALSE(commandLine.copyVisible);
    EXPECT_TRUE(launcher.copyVisible);
    EXPECT_TRUE(commandLine.ideasVisible);
    EXPECT_FALSE(launcher.ideasVisible);
    EXPECT_EQ(commandLine.ft1Width, 11445);
    EXPECT_EQ(launcher.ft1Width, 8130);
    // The launcher hides itself once it has opened the main window.
    EXPECT_FALSE(frmLauncher::loaded()->isVisible());
}

TEST_F(StartupTest, LauncherTextsHoverAndExit)
{
    // The lower-case file name is still read. Only the advanced button's caption is overridden,
    // and the simple-mode caption keeps its default.
    writeFile(QStringLiteral("language.ini"), "[BtnAdv]\r\nCaption=Big Kids\r\n");
    frmLauncher& launcher = frmLauncher::load();
    EXPECT_EQ(launcher.cmdAdvMode->Caption(), QStringLiteral("Big Kids"));
    EXPECT_EQ(launcher.cmdSimpleMode->Caption(), QStringLiteral("Simple Mode"));
    EXPECT_EQ(launcher.HR1->Caption(), QStringLiteral("Version 1.1.0"));
    EXPECT_EQ(launcher.windowTitle(), QStringLiteral("Vantor\u2122 | Lumeno"));

    // Entering the button changes its back colour, and leaving restores the earlier colour.
    emit launcher.cmdVideos->MouseEnter();
    EXPECT_EQ(launcher.cmdVideos->BackColor(), 0x00FF80FF);
    emit launcher.cmdVideos->MouseLeave();
    EXPECT_EQ(launcher.cmdVideos->BackColor(), 0x00D8E9EC);

    int quits = 0;
    // The watcher counts program ends. Exit unloads the launcher, and once events have run,
    // closing the last window ends the program exactly once.
    programLifetime::watch([&] { ++quits; });
    launcher.show();
    launcher.cmdExit_Click();
    EXPECT_EQ(frmLauncher::loaded(), nullptr);
    processEvents();
    programLifetime::stopWatching();
    EXPECT_EQ(quits, 1) << "the last window closed ends the program";
}

TEST_F(StartupTest, ProgramKeepsRunningWhileAWindowIsVisible)
{
    // Show=0 keeps the welcome window from opening over the main window.
    writeFile(QStringLiteral("Lumeno.ini"), "[Welcome]\nShow=0\n");
    int quits = 0;
    programLifetime::watch([&] { ++quits; });
    basMain::Main(QStringLiteral("/a"));
    ASSERT_TRUE(eventually([] { return frmLauncher::loaded() != nullptr; }));
    EXPECT_EQ(quits, 0) << "the hidden launcher and the visible main window";
    // Hiding the main window while the launcher is shown does not end the program. Hiding the
    // launcher, the last visible window, ends it.
    MainWindow::loaded()->hide();
    frmLauncher::loaded()->show(); // the exit road shows the launcher again
    processEvents();
    EXPECT_EQ(quits, 0);
    frmLauncher::loaded()->hide();
    processEvents();
    programLifetime::stopWatching();
    EXPECT_EQ(quits, 1);
}

TEST_F(StartupTest, WelcomeWaitsUntilTheErrorAboutTheStartupPhotoIsClosed)
{
    const QString broken = writeFile(QStringLiteral("broken.jpg"), "not a photo at all");
    int errors = 0;
    bool welcomeDueUnderTheError = false;
    // Every box is answered with OK. The handler records whether the welcome timer was running
    // while the box was open.
    MessageBox::setHandler([&](const MessageBox::Request& request) {
        EXPECT_EQ(request.title, QStringLiteral("Error"));
        ++errors;
        // The box is modal: a running welcome timer would open the welcome window over it.
        const MainWindow* w = MainWindow::loaded();
        welcomeDueUnderTheError = w && w->tmrWelcome->isActive();
        return MessageBox::Answer::OK;
    });
    // A quoted path to a file that is not a photo still lets Main succeed. The error comes later,
    // from the background read.
    ASSERT_TRUE(basMain::Main(QLatin1Char('"') + broken + QLatin1Char('"')));
    ASSERT_TRUE(eventually([&] { return errors == 1; })); // the photo is read in the background
    EXPECT_FALSE(welcomeDueUnderTheError);
    ASSERT_NE(MainWindow::loaded(), nullptr);
    EXPECT_TRUE(MainWindow::loaded()->tmrWelcome->isActive()) << "the welcome window still comes, after the box";
    // The timer is stopped so the welcome window does not open after the checks.
    MainWindow::loaded()->tmrWelcome->stop();
}

} // namespace
