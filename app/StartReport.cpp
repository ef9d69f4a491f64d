/*
 * When start tracing is on, installs one application-wide filter that marks four first moments of
 * the main window in the start trace. These are the first expose and update request of its native
 * window handle, and its first resize and first paint.
 */
#include "app/StartReport.h"

#include "app/mainwindow/MainWindow.h"
#include "platform/system/StartTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <set>
#include <string>

namespace startReport {
namespace {

class FirstSteps : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events that arrive before the main window is loaded are passed over, so none of them is
        // marked.
        MainWindow* window = MainWindow::loaded();
        if (!window)
            return false;
        const QEvent::Type type = event->type();
        const bool onWindow = watched == window;
        const bool onHandle = watched == window->windowHandle();
        if (onHandle && type == QEvent::Expose)
            markOnce("main window: first exposed");
        if (onHandle && type == QEvent::UpdateRequest)
            markOnce("main window: first update request");
        if (onWindow && type == QEvent::Resize)
            markOnce("main window: first resize");
        if (onWindow && type == QEvent::Paint)
            markOnce("main window: first paint begins"); // its controls paint after it
        // The filter only watches and never consumes an event.
        return false;
    }

private:
    void markOnce(const char* what)
    {
        // The filter sees every event, so the set keeps each mark to a single entry; insert
        // reports whether the text was new.
        if (m_seen.insert(what).second)
            startTrace::mark(what);
    }

    std::set<std::string> m_seen;
};

} // namespace

void installWhenAsked()
{
    if (!startTrace::on())
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstSteps(application));
}

} // namespace startReport
