// Clicks and windows as a child meets them on the screen: a double or triple click on a
// button that closes its window acts on nothing behind it, a tool's panel stays in view
// however the window is restored or resized, the keyboard never minimises the window, and
// a message box is a dialog, with nothing to minimise or maximise.

#include "robot/RobotRoad.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

class WindowRoads : public RobotRoad {
protected:
    // Advanced mode with a photo, the program's own dialogs opening in the test's folder.
    void startWithPhoto(QSize screen)
    {
        const QString path = photo(QStringLiteral("photo.jpg"), {900, 600});
        settings(QStringLiteral("[Welcome]\r\nShow=0\r\n[MyDocs]\r\nValue=0\r\n[Working Directory]\r\nPath=%1\r\n")
                     .arg(filesFolder())
                     .toUtf8());
        startMainWindow(screen, {path});
        waitForColours(QStringLiteral("its colours"), photoColours());
    }

    bool windowShown(const QString& name)
    {
        const auto window = layout().window(name);
        return window && window->visible;
    }

    // F1 opens the help window: once it shows, the program has taken every click and key
    // given before. Escape closes it again.
    void afterTheInputGivenSoFar(const std::function<void()>& check)
    {
        press(QStringLiteral("F1"));
        waitUntil(QStringLiteral("the help window shows"), [this] { return windowShown(QStringLiteral("frmHelp")); });
        check();
        press(QStringLiteral("Escape"));
        waitUntil(QStringLiteral("the help window closes"), [this] { return !windowShown(QStringLiteral("frmHelp")); });
    }

    // The program's window as the window manager lists it.
    std::optional<RobotChild::ScreenWindow> screenWindow(const QString& title)
    {
        const auto windows = robot().windows();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&](const RobotChild::ScreenWindow& window) { return window.title == title; });
        return found == windows.end() ? std::nullopt : std::optional(*found);
    }

    // The main window with its frame, as the window manager has put it on the screen.
    QRect frameOnTheScreen()
    {
        const auto main = screenWindow(QStringLiteral("Lumeno"));
        if (!main || !main->mapped)
            return {};
        return main->rect.marginsAdded(robot().frameExtents(main->id));
    }

    bool mainWindowOnTheScreen()
    {
        const auto main = screenWindow(QStringLiteral("Lumeno"));
        return main && main->mapped;
    }

    // The place shows whole inside the main window.
    bool inView(const QString& name)
    {
        const auto place = layout().place(name, QStringLiteral("MainWindow"));
        const auto main = layout().window(QStringLiteral("MainWindow"));
        return place && main && place->visible && !place->rect.isEmpty() && place->shown == place->rect
            && main->rect.contains(place->rect);
    }

    // The panel shows whole, at rest on the status bar: its slide-in is over.
    bool restsOnTheStatusBar(const QString& panel)
    {
        const auto place = layout().place(panel, QStringLiteral("MainWindow"));
        const auto status = layout().place(QStringLiteral("SBar"), QStringLiteral("MainWindow"));
        return inView(panel) && status && std::abs(place->rect.bottom() + 1 - status->rect.top()) <= 1;
    }
};

// The double-click interval the program takes on X is 400 ms; a machine too busy to give
// the gesture well within it cannot show what comes of one.
constexpr qint64 kWellWithinAGesture = 330;

// The colour-mode bar open behind the program's own Save dialog: a double-click on Save
// saves the photo, and its second click inverts nothing behind the dialog.
TEST_F(WindowRoads, ADoubleClickOnSaveActsOnNothingBehindIt)
{
    startWithPhoto(kMiddleScreen);
    click(QStringLiteral("cmdTool8"));
    waitForPlace(QStringLiteral("FT3/keyInvert"));
    press(QStringLiteral("Ctrl+S"));
    waitForPlace(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave"));
    waitForKeysToReach(QStringLiteral("frmSimpleSave"));
    type(QStringLiteral("Twice"));
    expectText(QStringLiteral("txtFile"), QStringLiteral("frmSimpleSave"), QStringLiteral("Twice"));

    QString under;
    const qint64 between = doubleClickOntoWhatAppears(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleSave"), [&] {
        const auto place = layout().place(layout().pointerOver, QStringLiteral("MainWindow"));
        under = place ? place->name : QString();
        return !windowShown(QStringLiteral("frmSimpleSave")) && !under.isEmpty();
    });
    if (between > kWellWithinAGesture)
        GTEST_SKIP() << "the dialog went " << between << " ms after the first click";
    if (!under.startsWith(QLatin1String("FT3/")))
        reportScreen(QStringLiteral("no button of the colour-mode bar lies under Save (%1): this screen cannot show the "
                                    "second click going astray")
                         .arg(under));
    waitUntil(QStringLiteral("Twice.* is written beside the photo"),
              [&] { return !QDir(filesFolder()).entryList({QStringLiteral("Twice.*")}, QDir::Files).isEmpty(); });
    // Nothing was changed: Undo has nothing to take back, and with the bar closed the
    // photo shows its own colours.
    afterTheInputGivenSoFar([&] {
        const auto undo = layout().place(QStringLiteral("Toolbar1/keyUndo"));
        EXPECT_TRUE(undo && !undo->enabled)
            << "the second click of the double-click on Save clicked " << under.toStdString();
    });
    click(QStringLiteral("cmdTool1"));
    waitUntil(QStringLiteral("the colour-mode bar closes"), [this] {
        const auto bar = layout().place(QStringLiteral("FT3"));
        return !bar || !bar->visible;
    });
    EXPECT_TRUE(alike(quartersShown(waitForPicture()), photoColours())) << "the photo as it was";
}

// "Exit ?" answered Yes with a quick triple click: the launcher that takes the main
// window's place is not clicked by the second click nor the third.
TEST_F(WindowRoads, ATripleClickOnYesOfExitClicksNothingOnTheLauncher)
{
    startMainWindow(kSmallScreen, {QStringLiteral("/s")});
    press(QStringLiteral("Alt+F4"));
    waitForWindowManager();
    expectText(QStringLiteral("lblExit"), QStringLiteral("frmExit"), QStringLiteral("Exit ?"));
    const QList<qint64> gaps = clickSeries(QStringLiteral("cmdYes"), QStringLiteral("frmExit"), 3, 300);
    if (*std::max_element(gaps.begin(), gaps.end()) > kWellWithinAGesture)
        GTEST_SKIP() << "the clicks came " << gaps[0] << " and " << gaps[1] << " ms apart";
    QString under;
    waitUntil(QStringLiteral("the launcher shows with the pointer over it, or a window opened from it"), [&] {
        const auto place = layout().place(layout().pointerOver, QStringLiteral("frmLauncher"));
        under = place ? place->name : QString();
        return windowShown(QStringLiteral("MainWindow")) || (windowShown(QStringLiteral("frmLauncher")) && place);
    });
    ASSERT_FALSE(windowShown(QStringLiteral("MainWindow"))) << "a click of the three opened the main window again";
    if (!under.startsWith(QLatin1String("cmd")))
        reportScreen(QStringLiteral("no button of the launcher lies under Yes (%1): this screen cannot show a click "
                                    "going astray")
                         .arg(under));
    // The launcher's Exit: the program ends, unless a click of the three opened a window
    // of the launcher's over it meanwhile.
    clickWithoutWaiting(QStringLiteral("cmdExit"), QStringLiteral("frmLauncher"));
    QString opened;
    waitUntil(QStringLiteral("the program ends, or a window opened from the launcher shows"), [&] {
        for (const ScreenLayout::Window& window : layout().windows) {
            if (window.visible && window.kind == QLatin1String("window") && window.name != QLatin1String("frmLauncher"))
                opened = window.name;
        }
        return !program().running() || !opened.isEmpty();
    });
    ASSERT_TRUE(opened.isEmpty()) << "the clicks on Yes clicked the launcher's " << under.toStdString() << ", which opened "
                                  << opened.toStdString();
    expectEnded(0);
}

// A panel whose tool is on, and the window restored or resized as a child does it: the
// panel stays in view with its buttons, resting on the status bar, and the keys that
// follow never minimise the window.
enum class Resize { TitleBarDoubleClick, CornerDrag };

struct PanelCase {
    QSize screen;
    const char* tool;
    const char* panel;
    const char* button; // a button of the panel that must show with it
    Resize how;
};

std::string panelCaseName(const ::testing::TestParamInfo<PanelCase>& info)
{
    static const char* const how[] = {"TitleBarDoubleClicked", "CornerDragged"};
    return std::string(info.param.panel) + "_" + how[int(info.param.how)] + "_" + std::to_string(info.param.screen.width())
        + "x" + std::to_string(info.param.screen.height());
}

class PanelsInView : public WindowRoads, public ::testing::WithParamInterface<PanelCase> {
protected:
    // A double-click on the title bar restores the maximised window; a corner dragged
    // then makes it larger, or smaller where the restored window leaves no room to grow.
    void resizeTheWindow(Resize how, QSize screen)
    {
        const auto main = layout().window(QStringLiteral("MainWindow"));
        ASSERT_TRUE(main);
        const QRect was = main->rect;
        doubleClickAt(QPoint(main->frame.center().x(), (main->frame.top() + main->rect.top()) / 2));
        waitUntil(QStringLiteral("the window is restored"), [&] {
            const auto now = layout().window(QStringLiteral("MainWindow"));
            return now && now->rect.width() < was.width();
        });
        if (how != Resize::CornerDrag)
            return;
        // The corner as the window manager has it, once it has placed the restored window:
        // on a busy machine the program's report can still give the size before the move.
        QRect restored;
        waitUntil(QStringLiteral("the restored window stays where it is"), [&] {
            waitForWindowManager();
            const QRect was = std::exchange(restored, frameOnTheScreen());
            return !restored.isEmpty() && restored == was;
        });
        const QPoint corner = restored.bottomRight() - QPoint(1, 1);
        // The program keeps a restored window inside the work area: on a large screen the
        // restored window may already fill it, and a corner dragged outward then changes
        // nothing.
        const QSize step(60, 40);
        const bool roomToGrow = corner.x() + step.width() < screen.width() && corner.y() + step.height() < screen.height();
        dragFromTo(corner,
                   roomToGrow ? corner + QPoint(step.width(), step.height()) : corner - QPoint(step.width(), step.height()));
        waitUntil(QStringLiteral("the window's size changes"), [&] {
            const QRect now = frameOnTheScreen();
            return !now.isEmpty() && now.size() != restored.size();
        });
    }
};

TEST_P(PanelsInView, APanelWhoseToolIsOnStaysInViewAsTheWindowChanges)
{
    const PanelCase& c = GetParam();
    const QString panel = QString::fromLatin1(c.panel);
    const QString button = QString::fromLatin1(c.button);
    startWithPhoto(c.screen);
    click(QString::fromLatin1(c.tool));
    waitUntil(panel + QStringLiteral(" slides in and comes to rest"),
              [&] { return restsOnTheStatusBar(panel) && inView(button); });

    resizeTheWindow(c.how, c.screen);
    if (!waitUntilWithin(
            panel + QStringLiteral(" rests on the status bar again"),
            [&] { return restsOnTheStatusBar(panel) && inView(button); }, kLimitMs))
        reportScreen(panel + QStringLiteral(" or its ") + button + QStringLiteral(" left the window, its tool still on"));

    // Enter, wherever the keyboard's focus is now, leaves the window on the screen.
    press(QStringLiteral("Return"));
    press(QStringLiteral("F1"));
    waitUntil(QStringLiteral("the help window shows, or the main window has gone"),
              [this] { return windowShown(QStringLiteral("frmHelp")) || !mainWindowOnTheScreen(); });
    EXPECT_TRUE(mainWindowOnTheScreen()) << "Enter minimised the window";
}

INSTANTIATE_TEST_SUITE_P(Roads, PanelsInView,
                         ::testing::Values(PanelCase{RobotSession::kMiddleScreen, "cmdTool3", "pnlCrop", "cmdCropNow",
                                                     Resize::TitleBarDoubleClick},
                                           PanelCase{RobotSession::kLargeScreen, "cmdTool11", "pnlBrio", "cmdExitBrio",
                                                     Resize::CornerDrag}),
                         panelCaseName);

// "No printer found" comes in a message box titled "Notice", a dialog of the program's
// like its own windows: the window manager puts no frame round it, so it has no button to
// minimise it (which took the main window with it) or maximise it; its own title strip
// shows the title, and Enter answers it.
TEST_F(WindowRoads, AMessageBoxHasNoFrameToMinimiseOrMaximiseIt)
{
    startWithPhoto(kSmallScreen);
    press(QStringLiteral("Ctrl+P"));
    const RobotChild::ScreenWindow notice = expectWindow(QStringLiteral("Notice"));
    waitForWindowManager();
    const QMargins frame = robot().frameExtents(notice.id);
    EXPECT_TRUE(frame.isNull()) << "a frame of " << frame.left() << ", " << frame.top() << ", " << frame.right() << ", "
                                << frame.bottom() << " pixels";
    waitForKeysToReach(QStringLiteral("QMessageBox"));
    press(QStringLiteral("Return"));
    expectNoWindow(QStringLiteral("Notice"));
    EXPECT_TRUE(mainWindowOnTheScreen());
}

} // namespace
