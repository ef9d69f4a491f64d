#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Work off the window's (user-interface) thread has one shape in this program:
//
// - It is owned. A BackgroundTask is a member or a local of the object the work serves;
//   when the task goes, it asks the work to stop (the work's std::stop_token) and waits
//   for it. No work outlives what it reads or writes, least of all the application object.
// - Its end wakes the window. The owner hears whenFinished() on its own thread, or waits
//   with the window's events running (waitWithEvents, EventWait), woken the moment the
//   work ends rather than looking every few milliseconds. A Doorbell carries news (how
//   far the work has come) the same way.
// - An error comes back one way: what the work threw, carried by an Outcome and thrown
//   again on the owner's thread.
//
// The one exception is BackgroundTask::leaveBehind(). A call into a device library (the
// print system's CUPS, the scanners' SANE) can wait for its device without end, and
// nothing can interrupt it: waiting for it would freeze the window, or the program's end.
// Its owner then gives up on it: the work is asked to stop (the libraries' waits that can
// be cut short are) and its thread finishes on its own, whenever the device answers.
// Such work holds everything it uses (shared, never borrowed) and reaches nothing of its
// owner once left. Nothing else in the program lets a thread go.

class EventWait;

// What a piece of work returned, or what it threw.
template <class T> class Outcome {
public:
    Outcome() = default; // nothing yet

    // Runs `work` and keeps what it returns or throws.
    template <class Work> static Outcome of(Work&& work) noexcept
    {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<T>) {
                std::forward<Work>(work)();
                outcome.m_state.template emplace<kValue>();
            } else {
                outcome.m_state.template emplace<kValue>(std::forward<Work>(work)());
            }
        } catch (...) {
            outcome.m_state.template emplace<kError>(std::current_exception());
        }
        return outcome;
    }

    bool isEmpty() const { return m_state.index() == kNothing; }
    bool failed() const { return m_state.index() == kError; }

    // The value, handed over; or what the work threw, thrown again.
    T take()
    {
        if (failed())
            std::rethrow_exception(std::get<kError>(m_state));
        if (isEmpty())
            throw std::logic_error("the work has not finished");
        if constexpr (!std::is_void_v<T>)
            return std::move(std::get<kValue>(m_state));
    }

private:
    struct Done {};
    using Value = std::conditional_t<std::is_void_v<T>, Done, T>;
    static constexpr std::size_t kNothing = 0, kValue = 1, kError = 2;
    std::variant<std::monostate, Value, std::exception_ptr> m_state;
};

// News from another thread for an object's thread (a task's owner): each ring() runs the
// listener there once, soon; rings before it has run count as one. Rung from any thread at
// any time, also once nobody listens. Held by std::shared_ptr.
class Doorbell : public std::enable_shared_from_this<Doorbell> {
public:
    // The listener runs on `context`'s thread. Stop listening before `context` goes.
    void listen(QObject* context, std::function<void()> listener);
    // On the context's thread: no listener call runs from now on.
    void stopListening();
    void ring();

private:
    void answer(quint64 generation);

    std::mutex m_lock;
    QObject* m_context = nullptr;
    std::function<void()> m_listener;
    quint64 m_generation = 0;
    bool m_pending = false;
};

// The thread's events run (except user input, unless asked) while it waits for something
// that another thread or a signal brings: windows repaint, timers tick, clicks and keys
// wait. Nothing is looked at on a clock: the wait asks `done` again when woken.
class EventWait : public QObject {
public:
    explicit EventWait(QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);

    // Any thread (also a slot): what the wait is for may have come.
    void wake();

    // Waits until `done()` (true) or the deadline (false). When the program leaves, its
    // event loops all end: the wait ends too, with `done()` as it then stands.
    bool until(const std::function<bool()>& done, QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // One pass over every event waiting now, input included, without waiting for more: the
    // clicks and keys a wait held back reach the window before what follows the wait.
    static void passOverWaitingEvents();

    // While one is held on the window's thread, the waits there let the user's input
    // through too, whatever they were made to leave out: for work the user may stop. Its
    // holder filters what that input may do (shell/StoppableRead: Escape and leaving stop
    // a read; the rest meets the busy guard, as held input does after a wait).
    class InputHeard {
    public:
        InputHeard();
        ~InputHeard();
        InputHeard(const InputHeard&) = delete;
        InputHeard& operator=(const InputHeard&) = delete;

        static bool active();
    };

private:
    QEventLoop m_loop;
    QEventLoop::ProcessEventsFlags m_flags;
    QTimer m_deadline;
};

namespace workOffUiThread {

// Device calls left behind whose threads have not ended yet.
int callsLeftBehind();

namespace detail {

// What a task's thread and its owner share.
class TaskState {
public:
    TaskState() : m_ended(std::make_shared<Doorbell>()) {}
    virtual ~TaskState() = default;

    bool finished() const;
    bool waitFor(QDeadlineTimer deadline) const;
    void listen(QObject* context, std::function<void()> listener) { m_ended->listen(context, std::move(listener)); }
    void addWaiter(EventWait* waiter);
    void removeWaiter(EventWait* waiter);
    // Nothing of the owner's is reached any more.
    void stopListening() { m_ended->stopListening(); }
    // The owner gives up on the work; false when it has finished already.
    bool leave();
    // The work's last step on its thread.
    void finish();

protected:
    virtual void dropResult() = 0;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_endedCondition;
    bool m_finished = false;
    bool m_left = false;
    std::vector<EventWait*> m_waiters;
    std::shared_ptr<Doorbell> m_ended;
};

template <class T> class TaskResult final : public TaskState {
public:
    Outcome<T> outcome;

protected:
    void dropResult() override { outcome = {}; }
};

bool waitWithEvents(TaskState& state, QDeadlineTimer deadline, QEventLoop::ProcessEventsFlags flags);

} // namespace detail
} // namespace workOffUiThread

// One piece of work on a thread of its own, owned by the object that holds the task: the
// task asks it to stop and waits for it when it goes. Its thread is the task's owner's to
// start and end; the work gets a std::stop_token when it takes one.
template <class T> class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask() { stopAndWait(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Runs `listener` on `context`'s thread whenever a work started from now on ends, unless
    // the task has gone, taken the work's outcome or left it behind by then. `context`
    // outlives the task (usually it holds it).
    void whenFinished(QObject* context, std::function<void()> listener)
    {
        m_context = context;
        m_listener = std::move(listener);
    }

    // Starts `work` (returning T, taking a std::stop_token or nothing). A work still
    // running is asked to stop and waited for first; an outcome not taken is dropped.
    template <class Work> void start(Work&& work)
    {
        stopAndWait();
        auto state = std::make_shared<workOffUiThread::detail::TaskResult<T>>();
        if (m_context)
            state->listen(m_context, m_listener);
        m_state = state;
        using Held = std::decay_t<Work>;
        auto run = [state, held = std::optional<Held>(std::forward<Work>(work))](std::stop_token stop) mutable {
            state->outcome = Outcome<T>::of([&]() -> T {
                if constexpr (std::is_invocable_v<Held&, std::stop_token>)
                    return (*held)(stop);
                else
                    return (*held)();
            });
            held.reset(); // what the work holds goes before it counts as finished
            state->finish();
        };
        try {
            m_thread = std::jthread(std::move(run));
        } catch (const std::system_error&) {
            // No room for the thread's stack (an address-space limit, a machine short of
            // memory): memory ran short, and is told as any allocation that fails is,
            // not in the system's words ("Resource temporarily unavailable"). No work
            // is left waiting for an end that never comes.
            m_state.reset();
            throw std::bad_alloc();
        }
    }

    // Started, and its outcome not taken yet.
    bool hasWork() const { return m_state != nullptr; }
    bool isFinished() const { return m_state && m_state->finished(); }

    void requestStop() { m_thread.request_stop(); }

    // Blocks until the work has finished; false once `deadline` has passed first.
    bool waitFor(QDeadlineTimer deadline) const { return !m_state || m_state->waitFor(deadline); }
    void wait() const { waitFor(QDeadlineTimer(QDeadlineTimer::Forever)); }

    // Waits with this thread's events running (see EventWait) until the work has finished
    // (true), `deadline` passes or the program leaves (false).
    bool waitWithEvents(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever),
                        QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents)
    {
        return !m_state || workOffUiThread::detail::waitWithEvents(*m_state, deadline, flags);
    }

    // Waits for the work (blocking) and hands over what it returned or threw; the task is
    // then free. Empty when nothing was started.
    Outcome<T> takeOutcome()
    {
        if (!m_state)
            return {};
        m_state->stopListening();
        if (m_thread.joinable())
            m_thread.join();
        Outcome<T> outcome = std::move(m_state->outcome);
        m_state.reset();
        return outcome;
    }
    // The value, or what the work threw, thrown here.
    T take() { return takeOutcome().take(); }

    // The one exception (see the top of this file), for a call into a device library that
    // may never return: the work is asked to stop and its thread is let go, to end on its
    // own; its outcome is dropped there. A finished work is only dropped.
    void leaveBehind()
    {
        if (!m_state)
            return;
        m_state->stopListening();
        if (m_thread.joinable()) {
            m_thread.request_stop();
            if (m_state->leave())
                m_thread.detach(); // the only thread the program lets go
            else
                m_thread.join();
        }
        m_state.reset();
    }

private:
    void stopAndWait()
    {
        if (m_state)
            m_state->stopListening();
        if (m_thread.joinable()) {
            m_thread.request_stop();
            m_thread.join();
        }
        m_state.reset();
    }

    std::shared_ptr<workOffUiThread::detail::TaskResult<T>> m_state;
    std::jthread m_thread;
    QObject* m_context = nullptr;
    std::function<void()> m_listener;
};

namespace workOffUiThread::detail {

// Carries how far a work has come to the thread that waits for it: the latest percent,
// heard there once per ring of a Doorbell. What the listener throws is kept for the
// waiting thread, and `failed` is told at once (it asks the work to stop).
class ProgressNews {
public:
    ProgressNews(std::function<void(int percent)> progress, std::function<void()> failed);
    ~ProgressNews();
    ProgressNews(const ProgressNews&) = delete;
    ProgressNews& operator=(const ProgressNews&) = delete;

    // For the work, on any thread, also after this has gone.
    std::function<void(int percent)> reporter() const;
    // Nothing is heard from now on; what the listener threw is thrown here.
    void stopListeningAndRethrow();

private:
    QObject m_here;
    std::shared_ptr<Doorbell> m_bell;
    std::shared_ptr<std::atomic<int>> m_percent;
    std::function<void(int)> m_progress;
    std::function<void()> m_failed;
    std::exception_ptr m_error;
};

} // namespace workOffUiThread::detail

// Long work whose progress the window shows, the shape every edit of a large picture takes:
// `work(stop, report)` (returning T) runs on a thread of its own while this thread waits
// with its events running except user input (EventWait): windows repaint and timers tick,
// clicks and keys wait. Each report(percent) of the work, from any of its threads, rings a
// Doorbell, and `progress` runs here with the latest percent (reports close together are
// heard once). Returns what the work returned, or throws what it threw. What `progress`
// throws asks the work to stop and is thrown once the work has ended. When the program
// leaves during the wait, the work is asked to stop and waited for: work that cannot stop
// early finishes, and its result comes back as usual.
template <class T, class Work> T runShowingProgress(Work&& work, const std::function<void(int percent)>& progress)
{
    BackgroundTask<T> task;
    workOffUiThread::detail::ProgressNews news(progress, [&task] { task.requestStop(); });
    task.start([&work, report = news.reporter()](std::stop_token stop) -> T { return work(std::move(stop), report); });
    if (!task.waitWithEvents())
        task.requestStop();
    Outcome<T> outcome = task.takeOutcome();
    news.stopListeningAndRethrow();
    return outcome.take();
}

// Runs `work` on a thread of its own and returns when it has finished, throwing again what
// it threw. Meanwhile the calling (user-interface) thread keeps handling its events except
// user input: windows repaint, timers tick and results posted by `work` arrive, while
// clicks and keys wait. For waits on networks and devices that must not freeze the window.
void runOffUiThread(const std::function<void()>& work);
