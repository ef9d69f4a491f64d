#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// A desktop of the test's own: an X server (Xvfb) of the size asked for, on a display
// number the server picks itself, with a real window manager (openbox) that is checked to
// be managing the screen before anything else starts on it. Both are stopped and reaped
// when the desktop goes.
class PrivateDesktop {
public:
    PrivateDesktop() = default;
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Starts the server and the window manager and waits (up to `limitMs`) until the
    // window manager manages the screen; false, with the reason, when that does not come.
    bool start(QSize screen, int limitMs, QString* whyNot);
    void stop();

    // ":<number>"
    QString display() const { return m_display; }

    // The environment for a program on this desktop: DISPLAY set, Qt on X11.
    QProcessEnvironment environment(QProcessEnvironment base = QProcessEnvironment::systemEnvironment()) const;

    // What the server and the window manager said, for a failure report.
    QString logs() const;

private:
    bool startServer(int limitMs, QString* whyNot);
    bool startWindowManager(int limitMs, QString* whyNot);

    QTemporaryDir m_folder; // the window manager's home and both programs' logs
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    QSize m_size;
};

// Whether a window manager that follows the desktop conventions manages the display's
// screen: the root window names a check window, and that window names itself.
bool windowManagerIsRunning(const QString& display);
