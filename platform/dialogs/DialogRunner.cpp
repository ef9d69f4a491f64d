#include "platform/dialogs/DialogRunner.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
DialogRunner::Handler& handler()
{
    static DialogRunner::Handler instance;
    return instance;
}

// Ends the local event loop when the window is hidden, closed or deleted.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop* loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop* m_loop;
};
// A window without a position of its own opens in the middle of its owner (or of its
// screen), where the user is looking.
void placeOverOwner(QWidget* window)
{
    if (window->testAttribute(Qt::WA_Moved))
        return;
    QRect area;
    if (QWidget* owner = window->parentWidget(); owner && owner->isVisible())
        area = owner->window()->frameGeometry();
    else if (const QScreen* screen = window->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
} // namespace

void DialogRunner::runModal(QWidget* window)
{
    if (!window)
        return;
    QPointer<QWidget> guarded(window);
    window->setWindowModality(Qt::ApplicationModal);
    placeOverOwner(window);
    window->show();
    if (handler()) {
        handler()(*window);
        return;
    }
    if (!guarded || !guarded->isVisible())
        return;
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (guarded)
        guarded->removeEventFilter(&watcher);
}

void DialogRunner::setHandler(Handler replacement) { handler() = std::move(replacement); }
