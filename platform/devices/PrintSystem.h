#pragma once

#include "platform/AppError.h"
#include "platform/threads/WorkOffUiThread.h"

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>

#include <cups/cups.h>

// What every call on the print system (CUPS) shares: one time limit, and the rule that
// nothing waits on it on the window's thread. The scheduler may stop answering at any
// moment (a stopped or overloaded print server), and libcups then waits without end: a
// call given up on is left behind (platform/threads/WorkOffUiThread.h).
namespace printSystem {

// How long the print system may stay silent before a call gives up.
int answerTimeoutMs();
void setAnswerTimeoutForTests(int milliseconds); // 0 restores the default

// "The printer does not answer...", error 484.
AppError notAnswering();

// Threads of print-system calls that have not ended yet (a call given up on may still be
// waiting for the scheduler; it drops its result when it wakes).
int runningCalls();

// Counts a call as running while it lives; the call's work holds it until the work ends.
class RunningCall {
public:
    RunningCall();
    ~RunningCall();
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

// Runs `call` on a thread of its own and returns its result, the calling thread handling
// its events except user input meanwhile (windows repaint, timers tick, clicks and keys
// wait). `call` takes a std::stop_token, asked once the call is given up on, or nothing.
// Throws what the call threw, or notAnswering() when it has not ended within the time
// limit: it is then left behind, to finish on its own and drop its result there.
template <class T, class Call> T callWithTimeLimit(Call&& call)
{
    BackgroundTask<T> task;
    // Counted from here, not from inside the thread: a thread the system has not run yet
    // is a running call too (it may first reach the print system as the program ends).
    task.start([call = std::forward<Call>(call),
                counted = std::make_shared<const RunningCall>()](std::stop_token stop) mutable -> T {
        if constexpr (std::is_invocable_v<Call&, std::stop_token>)
            return call(stop);
        else
            return call();
    });
    if (!task.waitWithEvents(QDeadlineTimer(answerTimeoutMs()))) {
        task.leaveBehind();
        throw notAnswering();
    }
    return task.take();
}

// A connection to the scheduler whose every wait ends as soon as `giveUp` says so (libcups
// asks it whenever the scheduler has been silent for a moment).
class Connection {
public:
    // Throws notAnswering() when no connection can be made within the time limit.
    explicit Connection(std::function<bool()> giveUp);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return m_http; }
    // True once a wait was cut short: what the last call returned is not the scheduler's.
    bool gaveUp() const { return m_gaveUp; }

private:
    static int keepWaiting(http_t*, void* connection);
    std::function<bool()> m_giveUp;
    std::atomic<bool> m_gaveUp{false};
    http_t* m_http = nullptr;
};

// A give-up test for a connection: true once the time limit has passed from now.
std::function<bool()> deadlineFromNow();

} // namespace printSystem
