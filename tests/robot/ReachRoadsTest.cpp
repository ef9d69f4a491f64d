// Everything a child may click can be reached and clicked on the screens families have,
// in both modes: the pointer put on it is seen by the program over that very button, a
// pager's arrows bring a button of a long bar whole into view, and what the click opens
// lies whole inside the window.

#include "robot/RobotRoad.h"

#include <QElapsedTimer>
#include <QImage>

namespace {

struct ReachCase {
    QSize screen;
    bool simple;
};

std::string caseName(const ::testing::TestParamInfo<ReachCase>& info)
{
    return (info.param.simple ? "Simple_" : "Advanced_") + std::to_string(info.param.screen.width()) + "x"
        + std::to_string(info.param.screen.height());
}

const ReachCase kCases[] = {
    {{800, 600}, false}, {{1024, 768}, false}, {{1280, 1024}, false},
    {{800, 600}, true},  {{1024, 768}, true},  {{1280, 1024}, true},
};

class Reach : public RobotRoad, public ::testing::WithParamInterface<ReachCase> {
protected:
    // The main window at the case's size and mode with a photo open: on the command line
    // in advanced mode, through the program's own Open dialog in simple mode ("/s" takes
    // no photo).
    void startWithPhoto()
    {
        const QString path = photo(QStringLiteral("photo.jpg"), {900, 600});
        settings(QStringLiteral("[Welcome]\r\nShow=0\r\n[MyDocs]\r\nValue=0\r\n[Working Directory]\r\nPath=%1\r\n")
                     .arg(filesFolder())
                     .toUtf8());
        if (GetParam().simple) {
            startMainWindow(GetParam().screen, {QStringLiteral("/s")});
            click(QStringLiteral("cmdOpen"));
            click(QStringLiteral("File1/photo.jpg"), QStringLiteral("frmSimpleOpen"));
            click(QStringLiteral("cmdOK"), QStringLiteral("frmSimpleOpen"));
        } else {
            startMainWindow(GetParam().screen, {path});
        }
        waitForColours(QStringLiteral("its colours"), photoColours());
    }

    QRect windowInside() { return layout().window(QStringLiteral("MainWindow"))->rect; }

    // The names of the places that show, in the order of the report, whose names start so.
    QStringList placesNamed(const QString& start, bool visibleOnly = true)
    {
        QStringList names;
        for (const ScreenLayout::Place& place : layout().places) {
            if (place.window == QLatin1String("MainWindow") && place.name.startsWith(start)
                && !place.name.endsWith(QLatin1String("/back")) && !place.name.endsWith(QLatin1String("/forward"))
                && (place.visible || !visibleOnly))
                names << place.name;
        }
        return names;
    }

    // Clicks the arrows of `pager` (as a child does) until `name` shows whole; records a
    // failure when the arrow it needs greys first.
    bool bringIntoView(const QString& name, const QString& pager)
    {
        const QString back = pager + QStringLiteral("/back");
        const QString forward = pager + QStringLiteral("/forward");
        for (int clicks = 0; clicks < 60; ++clicks) {
            const auto place = layout().place(name);
            if (!place || !place->visible) {
                reportScreen(name + QStringLiteral(" is not on the screen at all"));
                return false;
            }
            if (!place->rect.isEmpty() && place->shown == place->rect)
                return true;
            const auto backArrow = layout().place(back);
            const auto forwardArrow = layout().place(forward);
            const bool arrows = backArrow && forwardArrow && backArrow->visible && forwardArrow->visible;
            if (!arrows) {
                reportScreen(QStringLiteral("%1 shows %2 of its %3 pixels, and %4 has no arrows to bring it into view")
                                 .arg(name, sizeText(place->shown), sizeText(place->rect), pager));
                return false;
            }
            // Which way: towards the start when the place lies before the room between
            // the arrows; a place scrolled out of a toolbar has no rectangle, so on first.
            const bool across = backArrow->rect.y() == forwardArrow->rect.y();
            const bool before = !place->rect.isEmpty()
                && (across ? place->rect.left() < backArrow->rect.right() : place->rect.top() < backArrow->rect.bottom());
            bool towardsStart = before;
            if (place->rect.isEmpty() && !forwardArrow->enabled)
                towardsStart = true;
            const ScreenLayout::Place& arrow = towardsStart ? *backArrow : *forwardArrow;
            if (!arrow.enabled) {
                reportScreen(QStringLiteral("%1 shows only %2 of its %3 pixels, and %4 is greyed")
                                 .arg(name, sizeText(place->shown), sizeText(place->rect), arrow.name));
                return false;
            }
            const QRect was = place->rect;
            const QRect wasShown = place->shown;
            click(arrow.name);
            waitUntil(pager + QStringLiteral(" scrolls"), [&] {
                const auto now = layout().place(name);
                return now && (now->rect != was || now->shown != wasShown);
            });
        }
        reportScreen(name + QStringLiteral(" never showed whole"));
        return false;
    }

    // What of a bar or panel a child needs to see: a toolbar's buttons (the bar itself may
    // reach past the window where it has no buttons), anything else whole.
    QRect occupied(const ScreenLayout::Place& place)
    {
        QRect buttons;
        for (const ScreenLayout::Place& part : layout().places) {
            if (part.window == place.window && part.visible && part.name.startsWith(place.name + QLatin1Char('/'))
                && !part.name.endsWith(QLatin1String("/back")) && !part.name.endsWith(QLatin1String("/forward")))
                buttons |= part.rect;
        }
        if (buttons.isEmpty())
            return place.rect;
        return QRect(QPoint(buttons.left(), place.rect.top()), QPoint(buttons.right(), place.rect.bottom()));
    }

    // Once the place shows and has stopped moving (a panel slides in), what it holds lies
    // whole inside the main window, clear of the status line. Waited for, so that a panel
    // paused half way by a busy machine is not taken for one that stops there.
    void expectWholeInsideWindow(const QString& name)
    {
        constexpr int kSettledMs = 400;
        constexpr int kLimitToSettleInsideMs = 20000;
        waitForPlace(name);
        QRect last;
        QElapsedTimer still;
        QString why;
        const bool inside = waitUntilWithin(
            name + QStringLiteral(" lies whole inside the window"),
            [&] {
                const auto place = layout().place(name);
                if (!place || !place->visible || place->rect != last) {
                    last = place ? place->rect : QRect();
                    still.start();
                    return false;
                }
                const QRect needed = occupied(*place);
                const QRect window = windowInside();
                const auto statusLine = layout().place(QStringLiteral("SBar"));
                if (!window.contains(needed))
                    why = QStringLiteral("%1 at %2 does not lie whole inside the window's %3")
                              .arg(name, rectText(needed), rectText(window));
                else if (statusLine && statusLine->visible && needed.intersects(statusLine->rect))
                    why = QStringLiteral("%1 at %2 covers the status line at %3")
                              .arg(name, rectText(needed), rectText(statusLine->rect));
                else
                    why.clear();
                return why.isEmpty() && still.elapsed() > kSettledMs;
            },
            kLimitToSettleInsideMs);
        if (!inside)
            reportScreen(why.isEmpty() ? name + QStringLiteral(" never stopped moving") : why);
    }

    void waitUntilHidden(const QString& name)
    {
        waitUntil(name + QStringLiteral(" goes"), [&] {
            const auto place = layout().place(name);
            return !place || !place->visible || place->shown.isEmpty();
        });
    }

    QImage picture() { return screen(waitForPicture()); }

    // Waits until the photo on the screen is no longer `before`.
    void waitForChange(const QString& what, const QImage& before)
    {
        waitUntil(what, [&] {
            const QImage now = picture();
            return now.size() != before.size() || differingShare(now, before) > 0.02;
        });
    }

    static double differingShare(const QImage& a, const QImage& b)
    {
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                differing += near(rowA[x], rowB[x], 12) ? 0 : 1;
        }
        return double(differing) / std::max<qint64>(1, qint64(a.width()) * a.height());
    }

    void clickEveryButtonOfPagedBar(const QString& tool, const QString& pager, const QString& bar, int buttons);

    // Clicks the button, waits for the window it opens, checks that window shows whole on
    // the screen and closes it with its own Cancel, close or No button (Escape where it
    // has none of its own: the system's folder dialog).
    void clickAndCloseWhatOpens(const QString& name)
    {
        // A hint under the pointer comes and goes by itself: not a window a click opens.
        const auto opensWindow
            = [](const ScreenLayout::Window& window) { return window.visible && window.kind == QLatin1String("window"); };
        QStringList before;
        for (const ScreenLayout::Window& window : layout().windows) {
            if (opensWindow(window))
                before << window.name;
        }
        click(name);
        ScreenLayout::Window opened;
        waitUntil(name + QStringLiteral(" opens a window"), [&] {
            for (const ScreenLayout::Window& window : layout().windows) {
                if (opensWindow(window) && !before.contains(window.name) && !window.rect.isEmpty()) {
                    opened = window;
                    return true;
                }
            }
            return false;
        });
        const QRect screenArea(QPoint(0, 0), GetParam().screen);
        if (!screenArea.contains(opened.frame))
            reportScreen(QStringLiteral("%1 at %2 runs off the screen").arg(opened.name, rectText(opened.frame)));
        QString closer;
        // Cancel, or the close button, before No: No to a question may go on to more.
        for (const char* candidate : {"cmdCancel", "cmdExit", "cmdNo"}) {
            const auto place = layout().place(QString::fromLatin1(candidate), opened.name);
            if (place && place->visible && place->enabled && !place->shown.isEmpty()) {
                closer = place->name;
                break;
            }
        }
        if (closer.isEmpty()) {
            // A key goes to the window that has the input focus: on a busy machine the
            // window manager may hand it to the new window well after it shows.
            waitForKeysToReach(opened.name);
            press(QStringLiteral("Escape"));
        } else
            click(closer, opened.name);
        waitUntil(opened.name + QStringLiteral(" closes, and nothing else is left open"), [&] {
            for (const ScreenLayout::Window& window : layout().windows) {
                if (opensWindow(window) && !before.contains(window.name))
                    return false;
            }
            return true;
        });
    }

    static QString sizeText(const QRect& rect) { return QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height()); }
};

// What each tool button opens, where it opens something: a floating bar or a sliding panel.
QString opensOf(const QString& tool)
{
    static const std::pair<const char*, const char*> kOpens[] = {
        {"cmdTool2", "FT1"},       {"cmdTool3", "pnlCrop"},  {"cmdCropCut", "pnlCrop"}, {"cmdTool5", "FT2"},
        {"cmdTool6", "pnlRedEye"}, {"cmdTool7", "hPager1"},  {"cmdTool8", "FT3"},       {"cmdTool9", "FT6"},
        {"cmdTool10", "hPager2"},  {"cmdTool11", "pnlBrio"},
    };
    for (const auto& [button, opens] : kOpens) {
        if (tool == QLatin1String(button))
            return QString::fromLatin1(opens);
    }
    return {};
}

using ReachTools = Reach;

TEST_P(ReachTools, EveryToolButtonOpensItsBarOrPanelWholeInsideTheWindow)
{
    startWithPhoto();
    const QStringList tools = placesNamed(QStringLiteral("cmdTool")) + placesNamed(QStringLiteral("cmdCropCut"));
    EXPECT_EQ(tools.size(), GetParam().simple ? 8 : 12) << tools.join(QLatin1Char(' ')).toStdString();
    for (const QString& tool : tools) {
        SCOPED_TRACE(tool.toStdString());
        if (tool == QLatin1String("cmdTool1") || !bringIntoView(tool, QStringLiteral("Pager1")))
            continue;
        click(tool);
        const QString opens = opensOf(tool);
        if (!opens.isEmpty()) {
            expectWholeInsideWindow(opens);
        } else {
            // The handles' resize shows on the canvas; the other tools grey meanwhile.
            waitUntil(QStringLiteral("the other tools grey"), [&] {
                const auto other = layout().place(QStringLiteral("cmdTool5"));
                return other && !other->enabled;
            });
        }
        // Put away again with the arrow tool, the way out a child has.
        if (!bringIntoView(QStringLiteral("cmdTool1"), QStringLiteral("Pager1")))
            continue;
        click(QStringLiteral("cmdTool1"));
        waitUntil(tool + QStringLiteral(" is put away"), [&] {
            const auto place = layout().place(opens.isEmpty() ? QStringLiteral("cmdTool5") : opens);
            return opens.isEmpty() ? place && place->enabled : !place || !place->visible || place->shown.isEmpty();
        });
    }
}

// A long bar of previews in a pager, opened by its tool button: every button is brought
// whole into view with the pager's arrows, and its click applies it: the bar closes and
// the photo on the screen changes.
void Reach::clickEveryButtonOfPagedBar(const QString& tool, const QString& pager, const QString& bar, int buttons)
{
    const auto open = [&] {
        if (!bringIntoView(tool, QStringLiteral("Pager1")))
            return false;
        // Clicked the moment the previous effect's result shows, as a child does: the
        // click must open the bar at once, not be dropped by a bar still greyed.
        click(tool);
        expectWholeInsideWindow(pager);
        return true;
    };
    if (!open())
        return;
    const QStringList keys = placesNamed(bar + QLatin1Char('/'));
    EXPECT_EQ(keys.size(), buttons) << keys.join(QLatin1Char(' ')).toStdString();
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        if (layout().place(pager)->shown.isEmpty() && !open())
            return;
        if (!bringIntoView(key, pager))
            continue;
        const QImage before = picture();
        click(key);
        waitUntilHidden(pager);
        waitForChange(key + QStringLiteral(" changes the photo"), before);
    }
}

using ReachEffects = Reach;

TEST_P(ReachEffects, EveryEffectCanBeBroughtIntoViewAndApplied)
{
    startWithPhoto();
    clickEveryButtonOfPagedBar(QStringLiteral("cmdTool10"), QStringLiteral("hPager2"), QStringLiteral("FT4"),
                               GetParam().simple ? 9 : 12);
}

using ReachFrames = Reach;

TEST_P(ReachFrames, EveryFrameCanBeBroughtIntoViewAndApplied)
{
    startWithPhoto();
    clickEveryButtonOfPagedBar(QStringLiteral("cmdTool7"), QStringLiteral("hPager1"), QStringLiteral("FT5"), 8);
}

using ReachMainToolbar = Reach;

// The top row: each button shows whole once the toolbar's arrows bring it into view, and
// each one that is not greyed does what it does when clicked; the windows they open show
// whole on the screen and close again with their own button.
TEST_P(ReachMainToolbar, EveryButtonOfTheTopRowCanBeReachedAndClicked)
{
    startWithPhoto();
    QStringList row = placesNamed(QStringLiteral("Toolbar1/"));
    for (const char* big : {"cmdOpen", "cmdSave", "cmdPrint", "cmdScan", "cmdMin", "cmdExit"}) {
        const auto place = layout().place(QString::fromLatin1(big));
        if (place && place->visible)
            row << place->name;
    }
    EXPECT_EQ(row.size(), GetParam().simple ? 10 : 13) << row.join(QLatin1Char(' ')).toStdString();
    const auto enabled = [this](const QString& name) {
        return [this, name] {
            const auto place = layout().place(name);
            return place && place->enabled;
        };
    };
    for (const QString& name : row) {
        SCOPED_TRACE(name.toStdString());
        if (!bringIntoView(name, QStringLiteral("Toolbar1")) || !layout().place(name)->enabled)
            continue; // greyed: it shows whole, and a click would do nothing
        if (name == QLatin1String("Toolbar1/keyCopy")) {
            click(name);
            waitUntil(QStringLiteral("Paste comes alive"), enabled(QStringLiteral("Toolbar1/keyPaste")));
        } else if (name == QLatin1String("Toolbar1/keyPaste")) {
            click(name);
            waitUntil(QStringLiteral("Undo comes alive"), enabled(QStringLiteral("Toolbar1/keyUndo")));
        } else if (name == QLatin1String("Toolbar1/keyUndo")) {
            click(name);
            waitUntil(QStringLiteral("Redo comes alive"), enabled(QStringLiteral("Toolbar1/keyRedo")));
        } else if (name == QLatin1String("Toolbar1/keyRedo")) {
            click(name);
            waitUntil(QStringLiteral("Redo greys: nothing more to redo"),
                      [&] { return !enabled(QStringLiteral("Toolbar1/keyRedo"))(); });
        } else if (name == QLatin1String("cmdMin")) {
            click(name);
            const auto mainWindowMapped = [this](bool mapped) {
                const auto windows = robot().windows();
                return std::any_of(windows.begin(), windows.end(), [&](const RobotChild::ScreenWindow& window) {
                    return window.title == QLatin1String("Lumeno") && window.mapped == mapped;
                });
            };
            waitUntil(QStringLiteral("the window is minimised"), [&] { return mainWindowMapped(false); });
            for (const RobotChild::ScreenWindow& window : robot().windows()) {
                if (window.title == QLatin1String("Lumeno"))
                    activate(window.id);
            }
            waitUntil(QStringLiteral("the window is back, with the input focus"), [&] {
                const auto main = layout().window(QStringLiteral("MainWindow"));
                return mainWindowMapped(true) && main && main->visible && main->active;
            });
        } else {
            clickAndCloseWhatOpens(name);
        }
    }
}

using ReachWholeButtons = Reach;

// Every floating bar shows whole buttons with whole captions: when opened, and after every
// step of a pager's arrows to its end and back again; a button shows whole or not at all.
TEST_P(ReachWholeButtons, EveryBarShowsWholeButtonsInEveryView)
{
    startWithPhoto();
    const auto expectWholeButtons = [&](const QString& bar, const QString& view) {
        int whole = 0;
        for (const QString& key : placesNamed(bar + QLatin1Char('/'))) {
            const auto place = layout().place(key);
            if (place->shown.isEmpty())
                continue;
            if (place->shown == place->rect)
                ++whole;
            else
                reportScreen(QStringLiteral("%1 shows %2 of its %3 pixels (%4)")
                                 .arg(key, sizeText(place->shown), sizeText(place->rect), view));
        }
        if (whole == 0)
            reportScreen(QStringLiteral("%1 shows no button whole (%2)").arg(bar, view));
    };
    const auto rectsOf = [&](const QString& bar) {
        QList<QRect> rects;
        for (const QString& key : placesNamed(bar + QLatin1Char('/')))
            rects << layout().place(key)->shown;
        return rects;
    };
    const struct {
        const char* tool;
        const char* opens;
        const char* bar;
    } bars[] = {
        {"cmdTool2", "FT1", "FT1"}, {"cmdTool5", "FT2", "FT2"},     {"cmdTool8", "FT3", "FT3"},
        {"cmdTool9", "FT6", "FT6"}, {"cmdTool7", "hPager1", "FT5"}, {"cmdTool10", "hPager2", "FT4"},
    };
    for (const auto& [toolName, opensName, barName] : bars) {
        const QString tool = QString::fromLatin1(toolName);
        const QString opens = QString::fromLatin1(opensName);
        const QString bar = QString::fromLatin1(barName);
        SCOPED_TRACE(bar.toStdString());
        const auto toolPlace = layout().place(tool);
        if (!toolPlace || !toolPlace->visible || !bringIntoView(tool, QStringLiteral("Pager1")))
            continue; // simple mode has no brightness bar
        click(tool);
        expectWholeInsideWindow(opens);
        expectWholeButtons(bar, QStringLiteral("as it opens"));
        if (opens != bar) {
            for (const int direction : {1, -1}) {
                const QString arrow = opens + QLatin1String(direction > 0 ? "/forward" : "/back");
                for (int step = 1; step < 30; ++step) {
                    const auto place = layout().place(arrow);
                    if (!place || !place->visible || !place->enabled)
                        break;
                    const QList<QRect> before = rectsOf(bar);
                    click(arrow);
                    waitUntil(opens + QStringLiteral(" scrolls"), [&] { return rectsOf(bar) != before; });
                    expectWholeButtons(bar, QStringLiteral("after %1 step %2").arg(arrow).arg(step));
                }
            }
        }
        if (!bringIntoView(QStringLiteral("cmdTool1"), QStringLiteral("Pager1")))
            continue;
        click(QStringLiteral("cmdTool1"));
        waitUntilHidden(opens);
    }
}

// Restored at 800 x 600, the window fits the screen with its own buttons and its status
// line; made as small as a child can drag it, the top row keeps every button whole, none
// under another.
TEST_P(ReachWholeButtons, TheRestoredWindowFitsTheScreenAndKeepsItsControlsWhole)
{
    startWithPhoto();
    const QRect screenArea(QPoint(0, 0), GetParam().screen);
    const auto main = [&] { return *layout().window(QStringLiteral("MainWindow")); };
    const auto hasBorders = [](const ScreenLayout::Window& window) { return window.frame.width() > window.rect.width(); };
    ASSERT_FALSE(hasBorders(main())) << "starts maximised";
    const ScreenLayout::Window maximised = main();
    // The window manager's title bar, double-clicked: the window is restored.
    const QPoint titleBar(maximised.frame.center().x(), (maximised.frame.top() + maximised.rect.top()) / 2);
    robot().moveTo(titleBar);
    for (int i = 0; i < 2; ++i) {
        robot().pressButton();
        robot().releaseButton();
    }
    waitUntil(QStringLiteral("the window is restored"), [&] { return hasBorders(main()); });
    const auto settled = [&](const QString& what) {
        QRect last;
        QElapsedTimer still;
        waitUntil(what, [&] {
            const QRect now = main().frame;
            if (now != last) {
                last = now;
                still.start();
                return false;
            }
            return still.elapsed() > 500;
        });
    };
    settled(QStringLiteral("the restored window settles"));
    const auto expectOnScreenWhole = [&](const QString& name, const QString& when) {
        const auto place = layout().place(name);
        if (!place || !place->visible || place->shown != place->rect || !screenArea.contains(place->rect))
            reportScreen(QStringLiteral("%1 at %2 is not whole on the screen %3")
                             .arg(name, place ? rectText(place->rect) : QStringLiteral("nowhere"), when));
    };
    // The frame's outer line may lie a pixel beyond the edge; the window itself may not.
    if (main().frame.width() > screenArea.width() || main().frame.height() > screenArea.height()
        || !screenArea.contains(main().rect))
        reportScreen(QStringLiteral("the restored window at %1 (inside %2) does not fit the screen")
                         .arg(rectText(main().frame), rectText(main().rect)));
    for (const char* name : {"cmdMin", "cmdExit", "SBar"})
        expectOnScreenWhole(QString::fromLatin1(name), QStringLiteral("once restored"));

    // Alt and the right button drag the window's corner, as far up and left as it goes.
    const QRect inside = main().rect;
    robot().keyDown(QStringLiteral("Alt_L"));
    robot().moveTo(inside.bottomRight() - QPoint(20, 20));
    robot().pressButton(3);
    // Step by step, each once the window has followed the last (or has stopped at its
    // least size), as a hand moves.
    const QPoint from = inside.bottomRight() - QPoint(20, 20);
    for (int step = 1; step <= 8; ++step) {
        const QRect before = main().rect;
        robot().moveTo(from - (from - QPoint(150, 120)) * step / 8);
        waitUntilWithin(
            QStringLiteral("the window follows the hand"), [&] { return main().rect != before; }, 3000);
    }
    robot().releaseButton(3);
    robot().keyUp(QStringLiteral("Alt_L"));
    waitUntil(QStringLiteral("the window is dragged smaller"), [&] { return main().rect.width() < inside.width(); });
    settled(QStringLiteral("the dragged window settles"));
    const QRect small = main().rect;
    QList<ScreenLayout::Place> row;
    for (const char* name : {"cmdOpen", "cmdSave", "cmdPrint", "cmdScan", "cmdMin", "cmdExit"}) {
        const auto place = layout().place(QString::fromLatin1(name));
        if (place && place->visible)
            row << *place;
    }
    for (const ScreenLayout::Place& place : layout().places) {
        if (place.window == QLatin1String("MainWindow") && place.visible && !place.shown.isEmpty()
            && place.name.startsWith(QLatin1String("Toolbar1/")))
            row << place;
    }
    for (const ScreenLayout::Place& place : row) {
        if (place.shown != place.rect || !small.contains(place.rect))
            reportScreen(QStringLiteral("in a window of %1, %2 at %3 shows only %4")
                             .arg(sizeText(small), place.name, rectText(place.rect), rectText(place.shown)));
    }
    // Nothing of the top row lies under another part of it: the keyed commands and their
    // arrows end before the window's own buttons and start after the big ones.
    for (int a = 0; a < row.size(); ++a)
        for (int b = a + 1; b < row.size(); ++b) {
            if (row[a].rect.intersects(row[b].rect))
                reportScreen(
                    QStringLiteral("in a window of %1, %2 at %3 lies over %4 at %5")
                        .arg(sizeText(small), row[a].name, rectText(row[a].rect), row[b].name, rectText(row[b].rect)));
        }
    expectOnScreenWhole(QStringLiteral("SBar"), QStringLiteral("in the small window"));
}

const ReachCase kSmallScreenCases[] = {
    {{800, 600}, false},
    {{1024, 768}, false},
    {{800, 600}, true},
    {{1024, 768}, true},
};

INSTANTIATE_TEST_SUITE_P(Screens, ReachWholeButtons, ::testing::ValuesIn(kSmallScreenCases), caseName);
INSTANTIATE_TEST_SUITE_P(Screens, ReachTools, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Screens, ReachEffects, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Screens, ReachFrames, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(Screens, ReachMainToolbar, ::testing::ValuesIn(kCases), caseName);

} // namespace
