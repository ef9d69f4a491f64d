#pragma once

#include "robot/driver/LumenoProcess.h"
#include "robot/driver/PrivateDesktop.h"
#include "robot/driver/RobotChild.h"
#include "robot/driver/ScreenLayout.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

// Thrown by a step that cannot go on: what it waited for did not come, or the program
// ended meanwhile.
struct RoadStopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The steps of a road a child takes through the real program, on a desktop of the road's
// own: each step is one line (start, click a named place, press keys, wait until something
// shows, read the screen). Places are found by name in the program's own layout report;
// the input goes only through the X server; the checks read the screen, the windows, the
// files and the program's exit. Every wait is for a condition, with a generous limit.
class RobotSession {
public:
    // Every wait's limit: generous, as a machine busy with other tests needs.
    static constexpr int kLimitMs = 90000;

    static constexpr QSize kSmallScreen{800, 600};
    static constexpr QSize kMiddleScreen{1024, 768};
    static constexpr QSize kLargeScreen{1280, 1024};

    // `program`: the built program file, with its pictures and pages beside it.
    explicit RobotSession(QString program);
    virtual ~RobotSession();
    RobotSession(const RobotSession&) = delete;
    RobotSession& operator=(const RobotSession&) = delete;

    // Makes the program's folders; false, with the reason, when it cannot.
    bool prepare(QString* whyNot);
    // Ends the program, the robot's connection and the desktop.
    void stop();

    // --- Before the start.
    // Lumeno.ini as the program will find it ("[Welcome]\r\nShow=0\r\n" unless changed).
    void settings(const QByteArray& ini);
    // A photo of the robot's colours (robotPhotos) in the test's own folder, as a JPEG.
    QString photo(const QString& name, QSize size);
    QString filesFolder() const { return m_program->filesFolder(); }
    QString installFolder() const { return m_program->installFolder(); }

    // --- Starting: the desktop at this size, then the program with these arguments
    // ("/s", "/a", a photo's path). Waits until the program has reported its layout.
    void start(QSize screen, const QStringList& arguments);
    // The two halves of start, for a benchmark that times the program's own start.
    void startDesktop(QSize screen);
    void startProgram(const QStringList& arguments);
    // Started, and the main window shows, maximised.
    void startMainWindow(QSize screen, const QStringList& arguments);

    // --- Steps.
    // Waits until `condition` holds; fails naming `what` when the limit passes first, or
    // at once when the program ends meanwhile.
    void waitUntil(const QString& what, const std::function<bool()>& condition, int limitMs = kLimitMs);
    // The same, but the road goes on when the limit passes: false then.
    bool waitUntilWithin(const QString& what, const std::function<bool()>& condition, int limitMs);
    // The program's newest layout report.
    const ScreenLayout& layout();
    // The place once it shows (some part of it on the screen) and is enabled.
    ScreenLayout::Place waitForPlace(const QString& name, const QString& window = QString());
    // Points at the middle of the part of the place that shows, waits until the program
    // sees the pointer over it (so the click lands on what is aimed at), and clicks.
    void click(const QString& name, const QString& window = QString());
    // The same with two clicks as quick as a double-click.
    void doubleClick(const QString& name, const QString& window = QString());
    // A double-click whose first click brings up a window in the place clicked: the second
    // press comes as soon as `appeared` holds, as a child's second click lands on what has
    // appeared. Returns the milliseconds between the two presses.
    qint64 doubleClickOntoWhatAppears(const QString& name, const QString& window, const std::function<bool()>& appeared);
    // Clicks on the place `clicks` times, each press `apartMs` after the one before, as a
    // child's quick series of clicks on a button that closes its window: the presses after
    // the first land on whatever shows there then. Returns the milliseconds between each
    // press and the next, as they were given.
    QList<qint64> clickSeries(const QString& name, const QString& window, int clicks, int apartMs);
    // A double-click at a point of the screen (a window's title bar).
    void doubleClickAt(QPoint point);
    // Presses at `from`, moves the pointer to `to` in small steps and lets go (a window's
    // corner dragged).
    void dragFromTo(QPoint from, QPoint to);
    // Clicks where the place was last reported, without waiting for the program to see the
    // pointer there: for a program that holds input back while it works.
    void clickWithoutWaiting(const QString& name, const QString& window = QString());
    // Waits until the window manager has dealt with the keys it takes for itself (Alt+F4).
    void waitForWindowManager();
    // Brings a window forward as a taskbar's button does; the next step looks at it first,
    // as at a window that has just appeared.
    void activate(unsigned long window);
    // Points at the place and waits until the program sees the pointer over it.
    QPoint pointAt(const QString& name, const QString& window = QString());
    // A key chord as a person presses it ("Ctrl+O", "Z"), or with the modifiers let go first.
    void press(const QString& chord);
    void pressLettingModifiersGoFirst(const QString& chord);
    void type(const QString& text);
    // Waits until `window` is the active window, the one the keys typed next reach: a window
    // that has just appeared shows before the window manager hands it the keyboard.
    void waitForKeysToReach(const QString& window);
    // A visible window of the program with this title, on the screen as the window manager
    // lists it.
    RobotChild::ScreenWindow expectWindow(const QString& title);
    // Waits until the named label, button or text box shows these words.
    void expectText(const QString& name, const QString& window, const QString& text);
    // Waits until no window of the program carries this title.
    void expectNoWindow(const QString& title);
    // Waits for the program to end, and checks its exit status.
    void expectEnded(int status);
    // Waits for a line the program writes to its standard output ("photo painted sharp").
    void expectOutputLine(const QString& line);

    // --- The screen.
    QImage screen(QRect area = QRect()) const { return m_robot->screen(area); }
    // The average colour of a small square round the point: a photo's grain averaged out.
    QRgb colourAround(QPoint point, int radius = 4) const;
    static QRgb averageColour(const QImage& area);
    static bool near(QRgb a, QRgb b, int tolerance);
    static QRgb inverse(QRgb colour) { return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour)); }

    // --- The robot's photo (robotPhotos) on the screen.
    using Quarters = std::array<QRgb, 4>;
    // The four quarters' colours as written, or inverted.
    static Quarters photoColours(bool inverted = false);
    // The middles of the four quarters of a picture: top left, top right, bottom left,
    // bottom right.
    static std::array<QPoint, 4> quarterMiddles(const QRect& picture);
    // What shows round the middles of the four quarters of `picture` (on the screen).
    Quarters quartersShown(const QRect& picture, int radius = 4) const;
    // The same of a picture read from a file.
    static Quarters quartersOf(const QImage& photo);
    static bool alike(const Quarters& a, const Quarters& b);
    // Where the canvas shows the photo, once it does.
    QRect waitForPicture();
    // Waits until the photo shows these colours (`what` names them in a failure).
    void waitForColours(const QString& what, const Quarters& colours);

    RobotChild& robot() { return *m_robot; }
    LumenoProcess& program() { return *m_program; }
    const PrivateDesktop& desktop() const { return *m_desktop; }

    // What was on the screen: the windows and their titles, the program's layout and its
    // last lines; the screen is saved as a PNG at `savePath` when one is given.
    QString describeScreen(const QString& savePath = QString());

protected:
    // A step cannot go on: told first, then RoadStopped is thrown.
    virtual void stepFailed(const QString& why);
    [[noreturn]] void stopRoad(const QString& why);

private:
    // A person acts on a window once they have seen it: a step's first press waits until
    // a double-click interval has passed since the last press (else the program takes it
    // for the tail of the last gesture, meant for a window that has gone). Whether the
    // last press closed a window cannot be read from the screen's report: a busy program
    // reports the pointer's new place before it has taken the press that came first.
    void lookBeforeActing();
    void notePress();
    void lettingThePressesGo(int presses);

    QString m_programFile;
    QElapsedTimer m_sinceLastPress;
    std::unique_ptr<PrivateDesktop> m_desktop;
    std::unique_ptr<RobotChild> m_robot;
    std::unique_ptr<LumenoProcess> m_program;
    bool m_expectEnd = false;
    ScreenLayout m_layout;
};
