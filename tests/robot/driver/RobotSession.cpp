/*
 * Runs one robot test from start to end: a private desktop, a robot on its display, and the
 * program, with every step either succeeding or throwing RoadStopped through stopRoad. Waits poll:
 * waitUntilWithin checks a condition, stops the road if the program ended unexpectedly, and
 * otherwise pumps the program's output for 20 ms before looking again, while layout() keeps the
 * newest whole report. Pointer and key actions first let 700 ms pass since the previous press and
 * afterwards wait for the window manager to take each press. Colour helpers compare small screen
 * squares at the photo's quarter middles with expected colours.
 */
#include "robot/driver/RobotSession.h"

#include "robot/driver/RobotPhotos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

// m_program is built from m_programFile, so the constructor relies on that member being declared,
// and thus initialised, first.
RobotSession::RobotSession(QString program)
    : m_programFile(std::move(program)), m_program(std::make_unique<LumenoProcess>(m_programFile))
{
}

RobotSession::~RobotSession() { stop(); }

bool RobotSession::prepare(QString* whyNot)
{
    if (!m_program->prepare(whyNot))
        return false;
    // Written right after the folders exist and before any start, with CRLF line ends.
    settings("[Welcome]\r\nShow=0\r\n");
    return true;
}

void RobotSession::stop()
{
    // The program goes first, then the robot's connection, and the desktop last, since both others
    // live on its display.
    m_program->stop();
    m_robot.reset();
    if (m_desktop)
        m_desktop->stop();
}

void RobotSession::settings(const QByteArray& ini)
{
    QFile file(m_program->settingsFile());
    // WriteOnly replaces any earlier settings; a file that cannot be opened or is written short
    // stops the road.
    if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
        stopRoad(QStringLiteral("cannot write ") + m_program->settingsFile());
}

QString RobotSession::photo(const QString& name, QSize size)
{
    const QString path = QDir(filesFolder()).filePath(name);
    if (!robotPhotos::writeJpeg(path, size))
        stopRoad(QStringLiteral("cannot write ") + path);
    return path;
}

void RobotSession::startDesktop(QSize screen)
{
    m_desktop = std::make_unique<PrivateDesktop>();
    QString whyNot;
    // stopRoad throws, so a desktop that failed never gets a robot.
    if (!m_desktop->start(screen, kLimitMs, &whyNot))
        stopRoad(QStringLiteral("the desktop did not start: ") + whyNot);
    m_robot = std::make_unique<RobotChild>(m_desktop->display());
    if (!m_robot->connected())
        stopRoad(QStringLiteral("the robot could not reach the display ") + m_desktop->display());
}

void RobotSession::startProgram(const QStringList& arguments)
{
    QString whyNot;
    if (!m_program->start(*m_desktop, arguments, &whyNot))
        stopRoad(whyNot);
}

void RobotSession::start(QSize screen, const QStringList& arguments)
{
    startDesktop(screen);
    startProgram(arguments);
    // A first whole layout report is the sign that the program is up and its windows known.
    waitUntil(QStringLiteral("the program reports its windows"), [this] { return m_program->layout().has_value(); });
}

void RobotSession::startMainWindow(QSize screen, const QStringList& arguments)
{
    start(screen, arguments);
    waitUntil(QStringLiteral("the main window shows, maximised, with the input focus"), [this, screen] {
        const auto main = layout().window(QStringLiteral("MainWindow"));
        // Maximised: as wide as the screen (its title bar takes some of the height).
        return main && main->visible && main->active && main->rect.width() == screen.width();
    });
}

void RobotSession::waitUntil(const QString& what, const std::function<bool()>& condition, int limitMs)
{
    // The limit shows in whole seconds, rounded down: 2500 ms reads as "waited 2 s".
    if (!waitUntilWithin(what, condition, limitMs))
        stopRoad(QStringLiteral("waited %1 s, and still not: %2").arg(limitMs / 1000).arg(what));
}

bool RobotSession::waitUntilWithin(const QString& what, const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Checked before anything else, so a condition already true returns at once, and again
        // after every pump before the time check, so one that turns true at the last moment still
        // counts.
        if (condition())
            return true;
        // Unless an end is expected, a program that has ended stops the road at once instead of
        // the wait running out its limit.
        if (!m_expectEnd && !m_program->running())
            stopRoad(QStringLiteral("the program ended (%1) while waiting until %2").arg(m_program->endDescription(), what));
        if (waited.elapsed() > limitMs)
            return false;
        // The 20 ms pump is both the pause between looks and the read of new output and reports.
        m_program->pump(20);
    }
}

const ScreenLayout& RobotSession::layout()
{
    // Without a newer report the previous one stays, so the layout never goes back to empty once
    // reported; the reference is to the member, which the next call may replace.
    if (auto newest = m_program->layout())
        m_layout = std::move(*newest);
    return m_layout;
}

ScreenLayout::Place RobotSession::waitForPlace(const QString& name, const QString& window)
{
    ScreenLayout::Place found;
    waitUntil(name + QStringLiteral(" shows, enabled"), [&] {
        const auto place = layout().place(name, window);
        // A place counts only when reported visible, enabled and with a non-empty rectangle on the
        // screen.
        if (!place || !place->visible || !place->enabled || place->shown.isEmpty())
            return false;
        found = *place;
        return true;
    });
    return found;
}

QPoint RobotSession::pointAt(const QString& name, const QString& window)
{
    QPoint aim;
    // Each look first waits for the place; the pointer is moved only when the aim changes, so a
    // place at (100, 50) that slides to (120, 50) gets a second move, and the wait ends when the
    // program reports the pointer at the aim and over that very place.
    waitUntil(QStringLiteral("the program sees the pointer over ") + name, [&] {
        const ScreenLayout::Place place = waitForPlace(name, window);
        // Aimed again whenever the place has moved (a panel still sliding in).
        if (aim != place.shown.center()) {
            aim = place.shown.center();
            m_robot->moveTo(aim);
            return false;
        }
        return layout().pointer == aim && layout().pointerOver == name;
    });
    return aim;
}

void RobotSession::click(const QString& name, const QString& window)
{
    pointAt(name, window);
    // The spacing keeps this click from joining an earlier one into a double click; the press time
    // is noted after the release.
    lookBeforeActing();
    m_robot->pressButton();
    m_robot->releaseButton();
    notePress();
    lettingThePressesGo(1);
}

void RobotSession::doubleClick(const QString& name, const QString& window)
{
    pointAt(name, window);
    lookBeforeActing();
    // Both clicks go out back to back, within the double-click interval, and each is then let go
    // through the window manager.
    for (int click = 0; click < 2; ++click) {
        m_robot->pressButton();
        m_robot->releaseButton();
    }
    notePress();
    lettingThePressesGo(2);
}

qint64 RobotSession::doubleClickOntoWhatAppears(const QString& name, const QString& window,
                                                const std::function<bool()>& appeared)
{
    pointAt(name, window);
    lookBeforeActing();
    m_robot->pressButton();
    m_robot->releaseButton();
    // The time from the first click until `appeared` holds is returned, so the test can tell
    // whether the second click still fell within the double-click interval; nothing spaces the
    // second click.
    QElapsedTimer between;
    between.start();
    waitUntil(QStringLiteral("what the first click of ") + name + QStringLiteral(" brings up"), appeared);
    const qint64 elapsed = between.elapsed();
    m_robot->pressButton();
    m_robot->releaseButton();
    notePress();
    lettingThePressesGo(2);
    return elapsed;
}

QList<qint64> RobotSession::clickSeries(const QString& name, const QString& window, int clicks, int apartMs)
{
    pointAt(name, window);
    lookBeforeActing();
    QList<qint64> gaps;
    QElapsedTimer sincePress;
    for (int click = 0; click < clicks; ++click) {
        // Each click after the first sleeps what is left of apartMs and records the real gap: with
        // 300 and 40 ms already gone it sleeps 260 and records about 300; n clicks give n-1 gaps.
        if (click > 0) {
            const qint64 left = apartMs - sincePress.elapsed();
            if (left > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(left));
            gaps << sincePress.elapsed();
        }
        sincePress.start();
        m_robot->pressButton();
        m_robot->releaseButton();
    }
    notePress();
    lettingThePressesGo(clicks);
    return gaps;
}

void RobotSession::doubleClickAt(QPoint point)
{
    // No place is looked up or waited for: the point is taken as given.
    lookBeforeActing();
    m_robot->moveTo(point);
    for (int click = 0; click < 2; ++click) {
        m_robot->pressButton();
        m_robot->releaseButton();
    }
    notePress();
    lettingThePressesGo(2);
}

void RobotSession::dragFromTo(QPoint from, QPoint to)
{
    constexpr int kSteps = 10;
    lookBeforeActing();
    m_robot->moveTo(from);
    m_robot->pressButton();
    waitForWindowManager(); // it takes a press on a window's frame for itself
    // Ten equal steps: from (0, 0) to (100, 50), step 3 lands on (30, 15) and step 10 on the end
    // point itself.
    for (int step = 1; step <= kSteps; ++step)
        m_robot->moveTo(from + (to - from) * step / kSteps);
    m_robot->releaseButton();
    notePress();
    lettingThePressesGo(1);
}

void RobotSession::clickWithoutWaiting(const QString& name, const QString& window)
{
    // The place as last reported, with no wait for it to be visible or enabled.
    const auto place = layout().place(name, window);
    if (!place || place->shown.isEmpty())
        stopRoad(name + QStringLiteral(" was never reported on the screen"));
    lookBeforeActing();
    m_robot->moveTo(place->shown.center());
    m_robot->pressButton();
    m_robot->releaseButton();
    notePress();
    lettingThePressesGo(1);
}

void RobotSession::lettingThePressesGo(int presses)
{
    // The window manager holds a press on a window (to raise it) until it has seen it;
    // meanwhile keys overtake it, and a pointer that moves gives the held events its new
    // place. Each press is let go before the next step: the window manager has answered
    // a question put behind it.
    for (int press = 0; press < presses; ++press)
        waitForWindowManager();
}

void RobotSession::activate(unsigned long window)
{
    m_robot->activate(window);
    notePress(); // the taskbar's click
}

void RobotSession::waitForWindowManager()
{
    if (!m_robot->windowManagerCaughtUp(kLimitMs))
        stopRoad(QStringLiteral("the window manager did not answer"));
}

void RobotSession::press(const QString& chord)
{
    lookBeforeActing();
    m_robot->press(chord);
    notePress();
}

void RobotSession::pressLettingModifiersGoFirst(const QString& chord)
{
    lookBeforeActing();
    m_robot->pressLettingModifiersGoFirst(chord);
    notePress();
}

void RobotSession::type(const QString& text)
{
    lookBeforeActing();
    // A whole text counts as one press: spacing comes before it and the time is noted after its
    // last character.
    m_robot->type(text);
    notePress();
}

void RobotSession::waitForKeysToReach(const QString& window)
{
    waitUntil(window + QStringLiteral(" takes the keys"), [&] {
        const auto shown = layout().window(window);
        return shown && shown->visible && shown->active;
    });
}

void RobotSession::lookBeforeActing()
{
    // The program's own double-click interval on X (400 ms), with room for the clocks'
    // difference and for an X server that a busy machine runs late.
    constexpr qint64 kLookMs = 700;
    // Before any press there is nothing to space from; otherwise it sleeps the rest of 700 ms, so
    // 200 ms after a press it sleeps 500.
    if (!m_sinceLastPress.isValid())
        return;
    const qint64 left = kLookMs - m_sinceLastPress.elapsed();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
}

void RobotSession::notePress() { m_sinceLastPress.start(); }

RobotChild::ScreenWindow RobotSession::expectWindow(const QString& title)
{
    RobotChild::ScreenWindow found;
    // Only mapped windows with exactly this title count, looked at bottom to top; the first found
    // is returned.
    waitUntil(QStringLiteral("a window titled \"%1\" shows").arg(title), [&] {
        const auto windows = m_robot->windows();
        for (const RobotChild::ScreenWindow& window : windows) {
            if (window.mapped && window.title == title) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

void RobotSession::expectText(const QString& name, const QString& window, const QString& text)
{
    waitUntil(QStringLiteral("%1 shows \"%2\"").arg(name, text), [&] {
        const auto place = layout().place(name, window);
        return place && place->visible && !place->shown.isEmpty() && place->text == text;
    });
}

void RobotSession::expectNoWindow(const QString& title)
{
    waitUntil(QStringLiteral("no window is titled \"%1\"").arg(title), [&] {
        const auto windows = m_robot->windows();
        // A window with the title that is listed but not mapped does not count as showing.
        return std::none_of(windows.begin(), windows.end(),
                            [&](const RobotChild::ScreenWindow& window) { return window.mapped && window.title == title; });
    });
}

void RobotSession::expectEnded(int status)
{
    // Set before waiting so the end is no longer a failure; it stays set for the rest of the
    // session.
    m_expectEnd = true;
    waitUntil(QStringLiteral("the program ends"), [this] { return !m_program->running(); });
    m_program->waitForEnd(kLimitMs);
    if (!m_program->endedWith(status))
        stopRoad(QStringLiteral("the program ended with %1, not status %2").arg(m_program->endDescription()).arg(status));
}

void RobotSession::expectOutputLine(const QString& line)
{
    // A whole line must equal `line`, and any line written so far counts, not just the newest.
    waitUntil(QStringLiteral("the program writes \"%1\"").arg(line),
              [&] { return m_program->outputLines().contains(line); });
}

QRgb RobotSession::colourAround(QPoint point, int radius) const
{
    // A square of side 2r+1 round the point, radius 3 giving 7x7; screen() clips it at the edges,
    // so near an edge fewer pixels are averaged.
    return averageColour(screen(QRect(point - QPoint(radius, radius), QSize(2 * radius + 1, 2 * radius + 1))));
}

QRgb RobotSession::averageColour(const QImage& square)
{
    // A null image, as from a square wholly off the screen, gives 0.
    if (square.isNull())
        return 0;
    qint64 red = 0, green = 0, blue = 0;
    for (int y = 0; y < square.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(square.constScanLine(y));
        for (int x = 0; x < square.width(); ++x) {
            red += qRed(row[x]);
            green += qGreen(row[x]);
            blue += qBlue(row[x]);
        }
    }
    const qint64 count = qint64(square.width()) * square.height();
    // Each channel's sum over the pixel count, rounded down.
    return qRgb(int(red / count), int(green / count), int(blue / count));
}

bool RobotSession::near(QRgb a, QRgb b, int tolerance)
{
    // Each channel within `tolerance` of the other's; alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

RobotSession::Quarters RobotSession::photoColours(bool inverted)
{
    Quarters colours{};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QRgb colour = robotPhotos::quarterColour(static_cast<robotPhotos::Quarter>(quarter));
        colours[std::size_t(quarter)] = inverted ? inverse(colour) : colour;
    }
    return colours;
}

std::array<QPoint, 4> RobotSession::quarterMiddles(const QRect& picture)
{
    // Middles in Quarter order: for a picture at (10, 20) sized 200x100 they are (60, 45), (160,
    // 45), (60, 95) and (160, 95).
    std::array<QPoint, 4> middles;
    for (int quarter = 0; quarter < 4; ++quarter)
        middles[std::size_t(quarter)] = QPoint(picture.x() + picture.width() * (quarter % 2 == 0 ? 1 : 3) / 4,
                                               picture.y() + picture.height() * (quarter < 2 ? 1 : 3) / 4);
    return middles;
}

RobotSession::Quarters RobotSession::quartersShown(const QRect& picture, int radius) const
{
    Quarters shown{};
    const auto middles = quarterMiddles(picture);
    for (std::size_t quarter = 0; quarter < 4; ++quarter)
        shown[quarter] = colourAround(middles[quarter], radius);
    return shown;
}

RobotSession::Quarters RobotSession::quartersOf(const QImage& photo)
{
    constexpr int kRadius = 4;
    Quarters colours{};
    const auto middles = quarterMiddles(photo.rect());
    for (std::size_t quarter = 0; quarter < 4; ++quarter)
        colours[quarter] = averageColour(
            photo.copy(QRect(middles[quarter] - QPoint(kRadius, kRadius), QSize(2 * kRadius + 1, 2 * kRadius + 1))));
    return colours;
}

bool RobotSession::alike(const Quarters& a, const Quarters& b)
{
    // Scaling, JPEG and the grain move a colour a little; an inverted quarter lies far away.
    constexpr int kTolerance = 40;
    // All four quarters must be near, paired in Quarter order.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i], kTolerance))
            return false;
    }
    return true;
}

// The rectangle where the picture shows once it is visible and enabled.
QRect RobotSession::waitForPicture() { return waitForPlace(QStringLiteral("picCanvas/picture")).shown; }

void RobotSession::waitForColours(const QString& what, const Quarters& colours)
{
    waitUntil(QStringLiteral("the photo shows ") + what, [&] {
        const auto picture = layout().place(QStringLiteral("picCanvas/picture"));
        // The screen is read afresh on every look, so the wait ends only when the pixels
        // themselves show the colours.
        return picture && picture->visible && !picture->shown.isEmpty() && alike(quartersShown(picture->shown), colours);
    });
}

QString RobotSession::describeScreen(const QString& savePath)
{
    QString report;
    // The window list and the screenshot need the robot's connection; a screenshot is saved only
    // when a path is given, its folder made first.
    if (m_robot && m_robot->connected()) {
        report += QStringLiteral("Windows on the screen (bottom to top):\n");
        const auto windows = m_robot->windows();
        for (const RobotChild::ScreenWindow& window : windows)
            report += QStringLiteral("  \"%1\" at %2%3\n")
                          .arg(window.title, rectText(window.rect),
                               window.mapped ? QString() : QStringLiteral(" (not mapped)"));
        if (!savePath.isEmpty()) {
            QDir().mkpath(QFileInfo(savePath).absolutePath());
            if (m_robot->screen().save(savePath))
                report += QStringLiteral("The screen: ") + savePath + QLatin1Char('\n');
        }
    }
    // The desktop's logs are added when there is a desktop but no robot: when the desktop failed
    // to start, or after stop has let the robot go.
    if (m_desktop && !m_robot)
        report += m_desktop->logs() + QLatin1Char('\n');
    report += QStringLiteral("The program (%1) reported:\n").arg(m_program->endDescription()) + layout().summary();
    const QStringList& lines = m_program->outputLines();
    // At most the last five lines, on one line: of 12 lines, those from index 7.
    if (!lines.isEmpty())
        report += QStringLiteral("Its last lines: ")
            + lines.mid(std::max<qsizetype>(0, lines.size() - 5)).join(QStringLiteral(" | ")) + QLatin1Char('\n');
    return report;
}

void RobotSession::stepFailed(const QString&) {}

void RobotSession::stopRoad(const QString& why)
{
    // Every failure passes through here: stepFailed sees the reason first, then RoadStopped
    // carries it out of whatever step was running.
    stepFailed(why);
    throw RoadStopped("the road stopped: " + why.toStdString());
}
