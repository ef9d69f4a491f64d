#include "shell/BusyGuard.h"

#include "platform/WorkOffUiThread.h"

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

void BusyGuard::deliverHeldInput() { EventWait::passOverWaitingEvents(); }

BusyWork& BusyWork::notifier()
{
    // Never destroyed: guards may end while the program winds down.
    static BusyWork* const instance = new BusyWork;
    return *instance;
}
