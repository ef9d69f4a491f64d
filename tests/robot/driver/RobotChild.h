#pragma once

#include "robot/driver/XConnection.h"

#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// A child at the screen: hands that reach the program only through the X server (XTest,
// on a connection of the robot's own), and eyes that read what the screen shows (the root
// window's pixels, the windows the window manager lists and their titles).
class RobotChild {
public:
    explicit RobotChild(const QString& display);

    bool connected() const { return bool(m_x); }

    // --- Hands. Each event is sent and the server has taken it before the call returns.
    void moveTo(QPoint screenPoint);
    void pressButton(int button = 1);
    void releaseButton(int button = 1);

    // Keys by their X names ("Control_L", "o", "z", "Escape", "F1").
    void keyDown(const QString& key);
    void keyUp(const QString& key);
    // One key with modifiers held as a person holds them: the modifiers down, the key down
    // and up, the modifiers up in the reverse order. "Ctrl+O", "Alt+F4", "Z".
    void press(const QString& chord);
    // The same with the modifiers let go before the key: Ctrl down, O down, Ctrl up, O up.
    void pressLettingModifiersGoFirst(const QString& chord);
    // Text as typed on a US keyboard (Shift for capitals and shifted signs).
    void type(const QString& text);
    // Asks the window manager to bring a window forward, restoring it when minimised, as
    // a taskbar does when its button is clicked.
    void activate(unsigned long window);
    // Waits until the window manager has dealt with everything the robot gave it so far
    // (a key it takes for itself, as Alt+F4): it answers a question put behind them in its
    // queue. False when no answer came within `limitMs`.
    bool windowManagerCaughtUp(int limitMs);

    // --- Eyes.
    QSize screenSize() const;
    // The screen's pixels (Format_RGB32); the whole screen when `area` is empty.
    QImage screen(QRect area = QRect()) const;

    struct ScreenWindow {
        unsigned long id = 0;
        QString title;
        QRect rect; // the inside, on the screen
        bool mapped = false;
    };
    // The program windows the window manager lists, bottom to top.
    QList<ScreenWindow> windows() const;
    // The frame the window manager has put round the window (its title bar with the
    // buttons on it, and its borders), in pixels on each side; none when it has none.
    QMargins frameExtents(unsigned long window) const;

private:
    // The X keycode of a key name, and whether it needs Shift for that symbol.
    struct KeyStroke {
        unsigned int code = 0;
        bool shifted = false;
    };
    KeyStroke stroke(const QString& key) const;
    void sendKey(unsigned int code, bool down);
    void sent();
    static void pause();

    mutable XConnection m_x;
};
