// A command means the same whichever way a child gives it, seen on the screen: a
// double-click on a tool button, a double-click whose first click closes a window, leaving
// while an e-mail goes out, and a save on the way out that fails.

#include "robot/RobotRoad.h"
#include "robot/driver/HeldMailServer.h"

#include <QDir>

#include <algorithm>
#include <functional>

namespace {

class CommandRoads : public RobotRoad {
protected:
    // Advanced mode with a photo, at the size of the screens families have most; the
    // program's own dialogs open in `folder` (the test's own unless named).
    void startWithPhoto(const QByteArray& moreSettings = {}, const QString& folder = QString())
    {
        const QString path = photo(QStringLiteral("photo.jpg"), {900, 600});
        settings(QStringLiteral("[Welcome]\r\nShow=0\r\n[MyDocs]\r\nValue=0\r\n[Working Directory]\r\nPath=%1\r\n")
                     .arg(folder.isEmpty() ? filesFolder() : folder)
                     .toUtf8()
                 + moreSettings);
        startMainWindow(kMiddleScreen, {path});
        waitForColours(QStringLiteral("its colours"), photoColours());
    }

    void invertThePhoto()
    {
        click(QStringLiteral("cmdTool8"));
        click(QStringLiteral("FT3/keyInvert"));
        waitForColours(QStringLiteral("inverted"), photoColours(true));
        click(QStringLiteral("cmdTool1")); // the bar closed again
    }

    // F1 opens the help window: once it shows, the program has taken every click and key
    // given before (the clicks of a double-click whose first click set long work going
    // wait until that work is done). Escape closes it again.
    void afterTheInputGivenSoFar(const std::function<void()>& check)
    {
        press(QStringLiteral("F1"));
        waitUntil(QStringLiteral("the help window shows"),
                  [this] { return windowsShown().contains(QStringLiteral("frmHelp")); });
        check();
        waitForKeysToReach(QStringLiteral("frmHelp"));
        press(QStringLiteral("Escape"));
        waitUntil(QStringLiteral("the help window closes"),
                  [this] { return !windowsShown().contains(QStringLiteral("frmHelp")); });
    }

    bool showing(const QString& place)
    {
        const auto found = layout().place(place);
        return found && found->visible && !found->shown.isEmpty();
    }

    // A message box (its words are Qt's own, not reported) shows; true when it is the
    // "Error" one.
    bool expectMessage()
    {
        waitUntil(QStringLiteral("a message shows"),
                  [this] { return windowsShown().contains(QStringLiteral("QMessageBox")); });
        const auto windows = robot().windows();
        return std::any_of(windows.begin(), windows.end(), [](const RobotChild::ScreenWindow& window) {
            return window.mapped && window.title == QLatin1String("Error");
        });
    }

    QStringList windowsShown()
    {
        QStringList names;
        for (const ScreenLayout::Window& window : layout().windows) {
            if (window.visible && window.kind == QLatin1String("window"))
                names << window.name;
        }
        return names;
    }
};

// A child's double-click on a tool button is one click: the bar it opens stays open.
TEST_F(CommandRoads, ADoubleClickOnAToolButtonLeavesItsBarOpen)
{
    startWithPhoto();
    const std::pair<const char*, const char*> tools[]
        = {{"cmdTool7", "hPager1"}, {"cmdTool8", "FT3"}, {"cmdTool10", "hPager2"}, {"cmdTool5", "FT2"}};
    for (const auto& [tool, bar] : tools) {
        doubleClick(QString::fromLatin1(tool));
        afterTheInputGivenSoFar([&] {
            if (!layout().place(QString::fromLatin1(bar)) || !layout().place(QString::fromLatin1(bar))->visible)
                reportScreen(QStringLiteral("a double-click on %1 left %2 closed").arg(QString::fromLatin1(tool), bar));
        });
        click(QStringLiteral("cmdTool1"));
        waitUntil(QString::fromLatin1(bar) + QStringLiteral(" closes"), [&] { return !showing(QString::fromLatin1(bar)); });
    }
}

// A double-click on "No" of "Save Changes?" on the way out: the first click goes to the
// launcher, which appears under the pointer; the second click is not taken for a click on
// the launcher's button there.
TEST_F(CommandRoads, ADoubleClickThatClosesAWindowDoesNotClickWhatAppearsUnderIt)
{
    startWithPhoto();
    invertThePhoto();
    click(QStringLiteral("cmdExit"));
    expectText(QStringLiteral("lblSave"), QStringLiteral("frmSave"), QStringLiteral("Save Changes?"));
    QString under;
    const qint64 between = doubleClickOntoWhatAppears(QStringLiteral("cmdNo"), QStringLiteral("frmSave"), [&] {
        const auto launcher = layout().window(QStringLiteral("frmLauncher"));
        const auto place = layout().place(layout().pointerOver, QStringLiteral("frmLauncher"));
        under = place ? place->name : QString();
        return launcher && launcher->visible && !under.isEmpty();
    });
    // The program's double-click interval on X is 400 ms; a machine too busy to bring the
    // launcher up well within it cannot show a second click going astray.
    if (between > 300)
        GTEST_SKIP() << "the launcher came " << between << " ms after the first click";
    if (!under.startsWith(QLatin1String("cmd")))
        reportScreen(QStringLiteral("no button of the launcher lies under the pointer (%1): this screen cannot show the "
                                    "second click going astray")
                         .arg(under));
    // The next click, taken after the double-click's second: Simple Mode opens the main
    // window, unless the second click opened a window of its own over the launcher (which
    // may cover Simple Mode: the click does not wait to be seen there).
    clickWithoutWaiting(QStringLiteral("cmdSimpleMode"), QStringLiteral("frmLauncher"));
    waitUntil(QStringLiteral("the main window, or a window the double-click opened"), [this] {
        const QStringList shown = windowsShown();
        return shown.contains(QStringLiteral("MainWindow")) || shown.size() > 1;
    });
    EXPECT_EQ(windowsShown().join(QStringLiteral(", ")).toStdString(), "MainWindow")
        << "the second click of the double-click opened something from the launcher's " << under.toStdString();
}

// Asking to leave while the e-mail goes out, with the window manager's Alt+F4 or the close
// button: the program waits for the mail server the same way for both. A message not sent
// brings the e-mail window back with everything typed; one sent is followed by "Exit ?".
struct LeaveWhileSending {
    bool altF4; // else the close button
    HeldMailServer::Answer answer;
};

class LeavingWhileSending : public CommandRoads, public ::testing::WithParamInterface<LeaveWhileSending> {};

TEST_P(LeavingWhileSending, TheWayOutWaitsForTheSendAndLosesNothing)
{
    HeldMailServer server;
    QString whyNot;
    ASSERT_TRUE(server.start(&whyNot)) << whyNot.toStdString();
    startWithPhoto(QStringLiteral("[E-mail]\r\nValue=1\r\n[Sender]\r\nAddress=me@example.org\r\n"
                                  "[Mail Server]\r\nHost=127.0.0.1\r\nPort=%1\r\n")
                       .arg(server.port())
                       .toUtf8());
    click(QStringLiteral("Toolbar1/keyEmail"));
    click(QStringLiteral("txtAddress"), QStringLiteral("frmEmail"));
    type(QStringLiteral("gran@example.net"));
    click(QStringLiteral("txtMessage"), QStringLiteral("frmEmail"));
    type(QStringLiteral("Our cat"));
    expectText(QStringLiteral("txtMessage"), QStringLiteral("frmEmail"), QStringLiteral("Our cat"));
    click(QStringLiteral("cmdOK"), QStringLiteral("frmEmail"));
    waitUntil(QStringLiteral("the mail server holds the whole message"), [&] { return server.holding(); });

    // The program holds a click back while it waits, and takes it once the send is over.
    if (GetParam().altF4) {
        press(QStringLiteral("Alt+F4"));
        waitForWindowManager();
    } else {
        clickWithoutWaiting(QStringLiteral("cmdExit"));
    }
    server.answer(GetParam().answer);

    if (GetParam().answer == HeldMailServer::Answer::Refused) {
        EXPECT_TRUE(expectMessage()) << "the send was refused";
        waitForKeysToReach(QStringLiteral("QMessageBox"));
        press(QStringLiteral("Return"));
        expectText(QStringLiteral("txtAddress"), QStringLiteral("frmEmail"), QStringLiteral("gran@example.net"));
        expectText(QStringLiteral("txtMessage"), QStringLiteral("frmEmail"), QStringLiteral("Our cat"));
        EXPECT_FALSE(windowsShown().contains(QStringLiteral("frmExit")));
        click(QStringLiteral("cmdCancel"), QStringLiteral("frmEmail"));
        expectNoWindow(QStringLiteral("E-mail Photo"));
    } else {
        EXPECT_FALSE(expectMessage()) << "the e-mail was taken";
        waitForKeysToReach(QStringLiteral("QMessageBox"));
        press(QStringLiteral("Return"));
        expectText(QStringLiteral("lblExit"), QStringLiteral("frmExit"), QStringLiteral("Exit ?"));
        click(QStringLiteral("cmdNo"), QStringLiteral("frmExit"));
    }
    waitForColours(QStringLiteral("the photo as it was"), photoColours());
}

INSTANTIATE_TEST_SUITE_P(Roads, LeavingWhileSending,
                         ::testing::Values(LeaveWhileSending{true, HeldMailServer::Answer::Refused},
                                           LeaveWhileSending{false, HeldMailServer::Answer::Refused},
                                           LeaveWhileSending{true, HeldMailServer::Answer::Taken},
                                           LeaveWhileSending{false, HeldMailServer::Answer::Taken}),
                         [](const ::testing::TestParamInfo<LeaveWhileSending>& info) {
                             return std::string(info.param.altF4 ? "AltF4" : "CloseButton")
                                 + (info.param.answer == HeldMailServer::Answer::Refused ? "_NotSent" : "_Sent");
                         });

// Alt+F4 on a changed photo, Yes, and a save in the program's own dialog that fails: the
// message says the changes are still here, and they are, on the screen behind it.
TEST_F(CommandRoads, ASaveThatFailsOnTheWayOutLeavesThePhotoInView)
{
    startWithPhoto({}, QDir(filesFolder()).filePath(QStringLiteral("gone")));
    invertThePhoto();
    press(QStringLiteral("Alt+F4"));
    expectText(QStringLiteral("lblSave"), QStringLiteral("frmSave"), QStringLiteral("Save Changes?"));
    click(QStringLiteral("cmdYes"), QStringLiteral("frmSave"));
    click(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave2"));
    type(QStringLiteral("kept"));
    expectText(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave2"), QStringLiteral("kept"));
    click(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleSave2"));
    EXPECT_TRUE(expectMessage()) << "the save failed";
    waitForColours(QStringLiteral("with its changes behind the message"), photoColours(true));
    waitForKeysToReach(QStringLiteral("QMessageBox"));
    press(QStringLiteral("Return"));
    click(QStringLiteral("cmdCancel"), QStringLiteral("frmSimpleSave2"));
    waitUntil(QStringLiteral("the save dialog closes"),
              [this] { return !windowsShown().contains(QStringLiteral("frmSimpleSave2")); });
    waitForColours(QStringLiteral("with its changes, the window back to work in"), photoColours(true));
    EXPECT_TRUE(windowsShown().contains(QStringLiteral("MainWindow")));
}

} // namespace
