/*
 * A single event filter on the whole application replaces Qt's quit on the last window closed:
 * each hide or close of a top-level widget schedules one zero-delay check, and that check ends the
 * program when no top-level widget is visible. watch() replaces any earlier watcher,
 * stopWatching() deletes it, and endProgram() goes through the watcher's quit when there is one.
 */
#include "shell/ProgramLifetime.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace programLifetime {
namespace {

class Watcher : public QObject {
public:
    explicit Watcher(std::function<void()> quit) : m_quit(std::move(quit))
    {
        QApplication::setQuitOnLastWindowClosed(false);
        qApp->installEventFilter(this);
    }

    void quitNow() { m_quit ? m_quit() : QCoreApplication::quit(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        // m_checkPending folds a burst of hides, such as several windows closing in one handler,
        // into a single check.
        if ((type == QEvent::Hide || type == QEvent::Close) && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow() && !m_checkPending) {
            // Decide after the handler that hid the window has finished: it may be about
            // to show the next one.
            m_checkPending = true;
            QTimer::singleShot(0, this, [this] {
                m_checkPending = false;
                if (!anyWindowVisible())
                    quitNow();
            });
        }
        // Returning false lets every event go on to its target unchanged.
        return false;
    }

private:
    static bool anyWindowVisible()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window->isVisible())
                return true;
        }
        return false;
    }

    std::function<void()> m_quit;
    bool m_checkPending = false;
};

Watcher* g_watcher = nullptr;

} // namespace

void watch(std::function<void()> quit)
{
    stopWatching();
    g_watcher = new Watcher(std::move(quit));
}

void stopWatching()
{
    delete g_watcher;
    g_watcher = nullptr;
}

void endProgram()
{
    if (g_watcher)
        g_watcher->quitNow();
    else
        QCoreApplication::quit();
}

} // namespace programLifetime
