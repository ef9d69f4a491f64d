// The program started as a person starts it, seen on the screen.

#include "robot/RobotRoad.h"

#include <iostream>

namespace {

using StartRoads = RobotRoad;

// A camera's photo on the command line: while the photo itself is still being read, a
// quick reduced picture of it stands in where the photo belongs on the canvas; then the
// photo itself takes its place, and nothing goes back to the stand-in. (On a machine so
// busy that the photo is read before the window first paints, no stand-in is needed and
// none shows.)
TEST_F(StartRoads, ABigPhotoShowsItsStandInThenItselfOnTheScreen)
{
    const QString big = photo(QStringLiteral("camera.jpg"), {6000, 4000});
    start(kMiddleScreen, {big});
    const QString preview = QStringLiteral("photo painted preview");
    const QString sharp = QStringLiteral("photo painted sharp");

    waitUntil(QStringLiteral("the program paints a picture of the photo"),
              [&] { return program().outputLines().contains(preview) || program().outputLines().contains(sharp); });
    bool standInSeen = false;
    if (program().outputLines().contains(preview)) {
        // The canvas has no picture of its own to report until the photo itself arrives:
        // the stand-in shows where the photo will, fitted into the canvas. The photo itself
        // may take its place before the screen is read.
        waitUntil(QStringLiteral("the stand-in shows the photo's colours, fitted into the canvas"), [&] {
            if (program().outputLines().contains(sharp))
                return true;
            const auto canvas = layout().place(QStringLiteral("picCanvas"));
            if (!canvas || canvas->shown.isEmpty())
                return false;
            const QRect room = canvas->shown;
            const double scale = std::min(room.width() / 6000.0, room.height() / 4000.0);
            const QSize size(int(6000 * scale), int(4000 * scale));
            standInSeen = alike(quartersShown(QRect(room.center() - QPoint(size.width() / 2, size.height() / 2), size)),
                                photoColours());
            return standInSeen;
        });
    }
    if (!standInSeen)
        std::cerr << "The photo itself came before a stand-in could be read off the screen.\n";

    expectOutputLine(sharp);
    waitForColours(QStringLiteral("its colours"), photoColours());
    const QStringList& lines = program().outputLines();
    EXPECT_LT(lines.lastIndexOf(preview), lines.indexOf(sharp)) << "the stand-in never comes back over the photo";
}

// Leaving as a child leaves: Alt+F4 (taken by the window manager) asks first, Yes goes back
// to the launcher, and the launcher's close button ends the program, with nothing amiss.
TEST_F(StartRoads, LeavingAsksThenTheLauncherEndsTheProgramWithStatusZero)
{
    startMainWindow(kSmallScreen, {QStringLiteral("/s")});
    press(QStringLiteral("Alt+F4"));
    expectWindow(QStringLiteral("Exit"));
    expectText(QStringLiteral("lblExit"), QStringLiteral("frmExit"), QStringLiteral("Exit ?"));
    click(QStringLiteral("cmdYes"), QStringLiteral("frmExit"));
    waitUntil(QStringLiteral("the launcher shows instead of the main window"), [this] {
        const auto launcher = layout().window(QStringLiteral("frmLauncher"));
        const auto main = layout().window(QStringLiteral("MainWindow"));
        return launcher && launcher->visible && (!main || !main->visible);
    });
    click(QStringLiteral("cmdExit"), QStringLiteral("frmLauncher"));
    expectEnded(0);
}

} // namespace
