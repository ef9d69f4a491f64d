#include "platform/threads/WorkOffUiThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// The code a wait's own loop ends with; any other means the program is leaving.
constexpr int kWoken = 0x5EE;

std::atomic<int> g_callsLeftBehind{0};

// The InputHeard scopes held now (on the window's thread).
int g_inputHeard = 0;

} // namespace

void Doorbell::listen(QObject* context, std::function<void()> listener)
{
    const std::lock_guard guard(m_lock);
    m_context = context;
    m_listener = std::move(listener);
    ++m_generation;
    m_pending = false;
}

void Doorbell::stopListening() { listen(nullptr, nullptr); }

void Doorbell::ring()
{
    const std::lock_guard guard(m_lock);
    if (!m_context || m_pending)
        return;
    m_pending = true;
    // Posted under the lock: the context cannot stop listening, and so cannot go, meanwhile.
    QMetaObject::invokeMethod(
        m_context,
        [bell = weak_from_this(), generation = m_generation] {
            if (const std::shared_ptr<Doorbell> alive = bell.lock())
                alive->answer(generation);
        },
        Qt::QueuedConnection);
}

void Doorbell::answer(quint64 generation)
{
    std::function<void()> listener;
    {
        const std::lock_guard guard(m_lock);
        if (generation != m_generation)
            return;
        m_pending = false;
        listener = m_listener;
    }
    if (listener)
        listener();
}

EventWait::EventWait(QEventLoop::ProcessEventsFlags flags) : m_flags(flags)
{
    m_deadline.setSingleShot(true);
    m_deadline.setTimerType(Qt::PreciseTimer); // never before the deadline itself
    connect(&m_deadline, &QTimer::timeout, this, [this] { m_loop.exit(kWoken); });
}

void EventWait::wake()
{
    // Posted: it reaches the loop also when the loop has not started yet, and from any thread.
    QMetaObject::invokeMethod(
        this, [this] { m_loop.exit(kWoken); }, Qt::QueuedConnection);
}

bool EventWait::until(const std::function<bool()>& done, QDeadlineTimer deadline)
{
    bool reached = done();
    while (!reached) {
        if (!deadline.isForever()) {
            if (deadline.hasExpired())
                break;
            m_deadline.start(int(std::clamp<qint64>(deadline.remainingTime(), 1, std::numeric_limits<int>::max())));
        }
        const QEventLoop::ProcessEventsFlags flags
            = InputHeard::active() ? m_flags & ~QEventLoop::ExcludeUserInputEvents : m_flags;
        const bool leaving = m_loop.exec(flags) != kWoken;
        reached = done();
        if (leaving)
            break;
    }
    m_deadline.stop();
    return reached;
}

void EventWait::passOverWaitingEvents()
{
    // The window system keeps held input aside until the event loop is next woken (on X,
    // with the GLib loop): woken first, it is taken by this very pass.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

EventWait::InputHeard::InputHeard() { ++g_inputHeard; }

EventWait::InputHeard::~InputHeard() { --g_inputHeard; }

bool EventWait::InputHeard::active() { return g_inputHeard > 0; }

namespace workOffUiThread {

int callsLeftBehind() { return g_callsLeftBehind; }

namespace detail {

bool TaskState::finished() const
{
    const std::lock_guard guard(m_lock);
    return m_finished;
}

bool TaskState::waitFor(QDeadlineTimer deadline) const
{
    std::unique_lock lock(m_lock);
    if (deadline.isForever()) {
        m_endedCondition.wait(lock, [this] { return m_finished; });
        return true;
    }
    return m_endedCondition.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(), [this] { return m_finished; });
}

void TaskState::addWaiter(EventWait* waiter)
{
    const std::lock_guard guard(m_lock);
    m_waiters.push_back(waiter);
}

void TaskState::removeWaiter(EventWait* waiter)
{
    const std::lock_guard guard(m_lock);
    std::erase(m_waiters, waiter);
}

bool TaskState::leave()
{
    const std::lock_guard guard(m_lock);
    if (m_finished)
        return false;
    m_left = true;
    ++g_callsLeftBehind;
    return true;
}

void TaskState::finish()
{
    const std::lock_guard guard(m_lock);
    if (m_left) {
        dropResult(); // nobody takes it: it goes on this thread, before the thread counts as ended
        --g_callsLeftBehind;
    }
    m_finished = true;
    m_endedCondition.notify_all();
    for (EventWait* waiter : m_waiters)
        waiter->wake();
    m_ended->ring();
}

bool waitWithEvents(TaskState& state, QDeadlineTimer deadline, QEventLoop::ProcessEventsFlags flags)
{
    if (!QCoreApplication::instance())
        return state.waitFor(deadline);
    EventWait wait(flags);
    state.addWaiter(&wait);
    const bool finished = wait.until([&state] { return state.finished(); }, deadline);
    state.removeWaiter(&wait);
    return finished;
}

} // namespace detail
} // namespace workOffUiThread

namespace workOffUiThread::detail {

ProgressNews::ProgressNews(std::function<void(int)> progress, std::function<void()> failed)
    : m_bell(std::make_shared<Doorbell>()), m_percent(std::make_shared<std::atomic<int>>(-1)),
      m_progress(std::move(progress)), m_failed(std::move(failed))
{
    if (!m_progress)
        return;
    m_bell->listen(&m_here, [this] {
        if (m_error)
            return;
        try {
            m_progress(m_percent->load());
        } catch (...) {
            m_error = std::current_exception();
            if (m_failed)
                m_failed();
        }
    });
}

ProgressNews::~ProgressNews() { m_bell->stopListening(); }

std::function<void(int)> ProgressNews::reporter() const
{
    return [bell = m_bell, percent = m_percent](int reached) {
        percent->store(reached);
        bell->ring();
    };
}

void ProgressNews::stopListeningAndRethrow()
{
    m_bell->stopListening();
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

} // namespace workOffUiThread::detail

void runOffUiThread(const std::function<void()>& work)
{
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    BackgroundTask<void> task;
    task.start([&work] { work(); });
    task.waitWithEvents(); // a program that leaves meanwhile still waits for the work below
    task.take();
}
