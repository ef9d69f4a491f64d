#include "shell/BusyGuard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace {
bool s_busy = false;
} // namespace

BusyGuard::BusyGuard()
{
    if (!s_busy) {
        s_busy = true;
        m_held = true;
    }
}

BusyGuard::~BusyGuard()
{
    if (!m_held)
        return;
    s_busy = false;
    try {
        emit BusyWork::notifier().ended();
    } catch (...) {
        // A destructor must not throw; whoever listens is told again by its own timer.
    }
}

bool BusyGuard::isBusy() { return s_busy; }

void BusyGuard::processNonInputEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void BusyGuard::deliverHeldInput()
{
    // The window system keeps held input aside until the event loop is next woken (on X,
    // with the GLib loop): woken first, it is taken by this very pass.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

BusyWork& BusyWork::notifier()
{
    // Never destroyed: guards may end while the program winds down.
    static BusyWork* const instance = new BusyWork;
    return *instance;
}
