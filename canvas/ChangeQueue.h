#pragma once

#include <QObject>

#include <cstddef>
#include <deque>
#include <functional>

class QWidget;

// The photo's changes, one at a time and in the order they came. A change that comes
// while work holds the program (shell/BusyGuard.h: an edit waiting for its result, a paste
// waiting for another program's picture, a scan) waits for that work and runs after it, on
// its result, once the work has ended: it is carried on when the guard is let go, never by
// a wait of its own in the middle of the work. A change that comes while others wait goes
// after them. The owner holds the queue for as long as its changes may run.
class ChangeQueue : public QObject {
public:
    using Change = std::function<void()>;

    // An error a change throws is shown over `window` ("Error").
    explicit ChangeQueue(QWidget* window) : m_window(window) {}

    // Runs `change` now when no work holds the program and no change waits (true), else
    // keeps it to run in its turn (false).
    bool submit(Change change);

    std::size_t waiting() const { return m_waiting.size(); }

private:
    void waitForWork();
    void runWaiting();

    QWidget* m_window;
    std::deque<Change> m_waiting;
    bool m_listening = false;
};
