#include "platform/devices/ScannerSources.h"

#include "platform/WorkOffUiThread.h"
#include "platform/devices/SaneApi.h"
#include "platform/devices/SaneSession.h"

#include <sane/sane.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace scannerSources {
namespace {

// A search still running when the program ends has this long to finish; then it is left
// to finish on its own, for a backend may wait on its device without end.
constexpr int kLeavingGraceMs = 2000;

QString text(const char* value) { return value ? QString::fromLocal8Bit(value).trimmed() : QString(); }

QList<Source> search()
{
    QList<Source> found;
    SaneSession session;
    if (!session.ok())
        return found;
    const SANE_Device** devices = nullptr;
    if (saneApi().get_devices(&devices, SANE_TRUE) == SANE_STATUS_GOOD && devices) {
        for (int i = 0; devices[i]; ++i) {
            const SANE_Device* device = devices[i];
            Source source;
            source.deviceName = text(device->name);
            const QString model = QStringList{text(device->vendor), text(device->model)}.join(QLatin1Char(' ')).trimmed();
            source.displayName
                = model.isEmpty() ? source.deviceName : QStringLiteral("%1 (%2)").arg(model, source.deviceName);
            found.append(source);
        }
    }
    return found;
}

// The searches of the run, owned by the application object: they go when it goes. The
// window's thread asks and listens; the search itself runs on the task's thread.
class Searches : public QObject {
public:
    explicit Searches(QObject* application) : QObject(application)
    {
        m_task.whenFinished(this, [this] { settle(); });
    }

    ~Searches() override
    {
        if (!m_task.waitFor(QDeadlineTimer(kLeavingGraceMs)))
            m_task.leaveBehind();
    }

    bool started() const { return m_started; }
    bool running()
    {
        if (m_running && m_task.isFinished())
            settle();
        return m_running;
    }
    // What the newest finished search found.
    const QList<Source>& found() const { return m_found; }

    void start()
    {
        m_started = true;
        m_running = true;
        m_task.start([] { return search(); });
    }

    // Blocks until the running search has ended.
    void waitForSearch()
    {
        if (m_running)
            settle();
    }

    void listen(QObject* context, std::function<void()> heard)
    {
        if (running())
            m_listeners.push_back({context, std::move(heard)});
        else // ended already: heard soon, as a search's end is
            QMetaObject::invokeMethod(context, std::move(heard), Qt::QueuedConnection);
    }

    void forget()
    {
        waitForSearch();
        m_started = false;
        m_found.clear();
        m_listeners.clear();
    }

private:
    struct Listener {
        QPointer<QObject> context;
        std::function<void()> heard;
    };

    // Takes the ended search's finding (waiting for it); its listeners hear of it soon,
    // never inside the call that happened to take it.
    void settle()
    {
        if (!m_running)
            return;
        Outcome<QList<Source>> outcome = m_task.takeOutcome();
        m_running = false;
        m_found = outcome.failed() ? QList<Source>() : outcome.take();
        // Those who waited for this search; whoever comes later waits for the next.
        QMetaObject::invokeMethod(
            this,
            [told = std::exchange(m_listeners, {})] {
                for (const Listener& listener : told)
                    if (listener.context)
                        listener.heard();
            },
            Qt::QueuedConnection);
    }

    bool m_started = false;
    bool m_running = false;
    QList<Source> m_found;
    std::vector<Listener> m_listeners;
    BackgroundTask<QList<Source>> m_task; // last: goes first
};

Searches& searches()
{
    static QPointer<Searches> instance;
    if (!instance)
        instance = new Searches(QCoreApplication::instance());
    return *instance;
}

} // namespace

void startDiscovery()
{
    if (!searches().started())
        searches().start();
}

QList<Source> sources()
{
    startDiscovery();
    searches().waitForSearch();
    return searches().found();
}

QStringList displayNames()
{
    QStringList names;
    for (const Source& source : sources())
        names.append(source.displayName);
    return names;
}

void searchAgain()
{
    if (!searches().running())
        searches().start();
}

QList<Source> foundSoFar()
{
    searches().running(); // takes a search that has just ended
    return searches().found();
}

bool searchFinished() { return searches().started() && !searches().running(); }

void whenSearchEnds(QObject* context, std::function<void()> heard)
{
    startDiscovery();
    searches().listen(context, std::move(heard));
}

void resetForTests() { searches().forget(); }

} // namespace scannerSources
