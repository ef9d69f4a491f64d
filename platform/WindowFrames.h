#pragma once

#include <QObject>
#include <QWindow>

#include <memory>

// The window manager's frame round the program's windows (their borders and title bar).
// It tells the frame apart from a window's size and state, often after them, and Qt sends
// no event when it comes or changes: a window that sizes itself by its frame listens here
// as well as to its own resize and state events.
class WindowFrames : public QObject {
    Q_OBJECT
public:
    // The application's one watcher, made on first use; off X it never tells anything.
    static WindowFrames& instance();
    ~WindowFrames() override;

signals:
    // The window manager has given `window` a new frame; told once Qt has taken it in, so
    // the window's frameGeometry() reads the new frame.
    void frameChanged(QWindow* window);

private:
    explicit WindowFrames(QObject* owner);
    class Listener;
    std::unique_ptr<Listener> m_listener;
};
