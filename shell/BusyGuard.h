#pragma once

#include <QObject>

// One program-wide scope for long work (effects, cut-outs, printing, scanning, sending,
// loading a photo). While it is held, commands, tools, keys, toolbar buttons and timers
// that would start or change work do nothing, and the wait for the work lets only
// non-input events run, so no second edit can start inside the first:
//
//   BusyGuard guard;
//   if (!guard)
//       return; // other work is under way
//   ... long work off the window's thread (runShowingProgress, platform/WorkOffUiThread.h) ...
//
// and at the top of a handler that would start or change work:
//
//   if (BusyGuard::isBusy())
//       return;
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // True when this guard holds the program; false when other work already did.
    explicit operator bool() const { return m_held; }

    static bool isBusy();

    // Delivers now the clicks, keys and close requests held back while the work waited,
    // while the guard still refuses what would start work: the way out asked for meanwhile
    // is heard (it waits for the work), the rest does nothing.
    static void deliverHeldInput();

private:
    bool m_held = false;
};

// Says when the work that held the program has ended, before the event loop delivers the
// clicks and keys it held back meanwhile: whatever greyed controls for the work brings
// them back here, so a click made as the result showed lands on a live button instead of
// a greyed one waiting for the next timer tick.
class BusyWork : public QObject {
    Q_OBJECT
public:
    static BusyWork& notifier();

signals:
    void ended();

private:
    BusyWork() = default;
};
