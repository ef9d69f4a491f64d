#include "canvas/ChangeQueue.h"

#include "shell/BusyGuard.h"
#include "shell/ErrorTrap.h"

#include <utility>

bool ChangeQueue::submit(Change change)
{
    if (m_waiting.empty() && !BusyGuard::isBusy()) {
        trapErrors(m_window, change);
        return true;
    }
    m_waiting.push_back(std::move(change));
    waitForWork();
    return false;
}

void ChangeQueue::waitForWork()
{
    if (std::exchange(m_listening, true))
        return;
    // Queued: the work's own steps after its guard (its result shown, its controls back)
    // all run before the next change looks at the photo.
    connect(
        &BusyWork::notifier(), &BusyWork::ended, this,
        [this] {
            m_listening = false;
            runWaiting();
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void ChangeQueue::runWaiting()
{
    while (!m_waiting.empty()) {
        // Work that began meanwhile (a change before this one that holds the program) is
        // waited for in turn.
        if (BusyGuard::isBusy()) {
            waitForWork();
            return;
        }
        const Change next = std::move(m_waiting.front());
        m_waiting.pop_front();
        trapErrors(m_window, next);
    }
}
