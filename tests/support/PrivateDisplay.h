#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

// An X display of the test's own (Xvfb), for what only a real window system shows: the
// clipboard between two programs. Stopped when it goes out of scope.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // Starts the server on a free display number; false, with the reason, when it cannot.
    bool start(QString* whyNot, const QSize& screen = QSize(640, 480));

    // The test's own environment with DISPLAY set to this display and Qt's platform set to
    // X11, for the programs the test starts.
    QProcessEnvironment environment() const;

private:
    QProcess m_server;
    QString m_name; // ":<number>"
};
