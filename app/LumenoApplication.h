#pragma once

#include <QApplication>

// The application object. Its notify() is the last guard: whatever escapes an event
// handler is shown in an "Error" box and the program keeps running with the photo intact.
// It also holds back input given as a window appears (shell/ClickThroughGuard.h).
class LumenoApplication : public QApplication {
public:
    LumenoApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Sets up what every run needs (names for stored settings, image size limits).
void configureApplication();
