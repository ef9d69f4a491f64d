#pragma once

#include <functional>

class QWidget;

// Shows the program's own windows modally (application-modal) and waits until they close.
// Tests install a handler that gets the shown window and works it (clicks, keys) instead
// of the runner blocking.
class DialogRunner {
public:
    using Handler = std::function<void(QWidget&)>;

    static void runModal(QWidget* window);

    // nullptr restores the real, blocking behaviour.
    static void setHandler(Handler handler);
};
