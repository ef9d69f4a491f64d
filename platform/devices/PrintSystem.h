#pragma once

#include "platform/AppError.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <cups/cups.h>

// What every call on the print system (CUPS) shares: one time limit, and the rule that
// nothing waits on it on the window's thread. The scheduler may stop answering at any
// moment (a stopped or overloaded print server), and libcups then waits without end.
namespace printSystem {

// How long the print system may stay silent before a call gives up.
int answerTimeoutMs();
void setAnswerTimeoutForTests(int milliseconds); // 0 restores the default

// "The printer does not answer...", error 484.
AppError notAnswering();

// Threads of print-system calls that have not ended yet (a call given up on may still be
// waiting for the scheduler; it drops its result when it wakes).
int runningCalls();

// Counts a thread as running while it lives.
class RunningCall {
public:
    RunningCall();
    ~RunningCall();
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;
};

// Waits for `finished` with the calling thread handling its events except user input
// (windows repaint, timers tick, clicks and keys wait), checking every few milliseconds;
// false once `limitMs` has passed without it.
bool waitTurningEvents(const std::function<bool()>& finished, int limitMs);

// Runs `work` on a detached thread counted by runningCalls(): leaving the program never
// waits for it.
void startDetached(std::function<void()> work);

// Runs `call` on a thread of its own and returns its result, waiting as above. Throws what
// the call threw, or notAnswering() when it has not ended within the time limit: the
// thread then finishes on its own and its result is dropped there.
template <class T>
T callWithTimeLimit(std::function<T()> call)
{
    struct Shared {
        std::atomic<bool> done{false};
        std::optional<T> result;
        std::exception_ptr error;
    };
    auto shared = std::make_shared<Shared>();
    startDetached([shared, call = std::move(call)] {
        try {
            shared->result.emplace(call());
        } catch (...) {
            shared->error = std::current_exception();
        }
        shared->done = true;
    });
    if (!waitTurningEvents([&shared] { return shared->done.load(); }, answerTimeoutMs()))
        throw notAnswering();
    if (shared->error)
        std::rethrow_exception(shared->error);
    return std::move(*shared->result);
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
