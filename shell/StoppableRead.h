#pragma once

#include "platform/threads/WorkOffUiThread.h"

#include <functional>

class QEvent;

// A read that holds the program (a photo being opened, a picture being pasted) and that
// the user may stop. While one is under way the window's waits let input through (it
// would otherwise wait until the read ends): Escape stops the read, and every way of
// leaving stops it too (MainCommands::ExitApp asks), whose close then comes once the read
// has ended. Every other click and key meets the busy guard the read holds, as input held
// back during a wait does when it is delivered after it. The road hears its read end
// early (no photo, ReadStopped) and leaves the photo as it was, without a word.
//
//   StoppableRead stoppable([&] { stop.request_stop(); });
//   ... wait for the read (EventWait) ...
class StoppableRead {
public:
    // `stop` asks the read to end; it runs on the window's thread, at most once.
    explicit StoppableRead(std::function<void()> stop);
    ~StoppableRead();
    StoppableRead(const StoppableRead&) = delete;
    StoppableRead& operator=(const StoppableRead&) = delete;

    // Stops the read under way (the innermost), if any: the way out waits for no read.
    static void stopReadUnderWay();

    // The application's notify asks first of every event: Escape (its press and its
    // release) is taken while a read is under way, and stops it. Not an event filter: one
    // installed while a key is being delivered would have Qt hand that key to the
    // filters after it once more, when the read ends.
    static bool takes(const QEvent* event);

    bool stopped() const { return m_stopped; }

private:
    void stop();

    std::function<void()> m_stop;
    bool m_stopped = false;
    StoppableRead* m_outer;
    EventWait::InputHeard m_inputHeard;
};
