#include "platform/devices/ScannerSources.h"

#include "platform/WorkOffUiThread.h"
#include "platform/devices/SaneApi.h"
#include "platform/devices/SaneSession.h"

#include <sane/sane.h>

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
#include <QPromise>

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
// window's thread asks and watches them; the search itself runs on the task's thread and
// hands its finding to the future the watchers hold.
class Searches : public QObject {
public:
    explicit Searches(QObject* application) : QObject(application) {}

    ~Searches() override
    {
        if (!m_task.waitFor(QDeadlineTimer(kLeavingGraceMs)))
            m_task.leaveBehind();
    }

    bool started() const { return m_current.isValid(); }
    bool running() const { return started() && !m_current.isFinished(); }
    QFuture<QList<Source>> current() const { return m_current; }
    const QList<Source>& earlier() const { return m_earlier; }

    void start()
    {
        if (started())
            m_earlier = m_current.result();
        QPromise<QList<Source>> promise;
        promise.start(); // running from now on: the future's result waits for it
        m_current = promise.future();
        m_task.start([promise = std::move(promise)]() mutable {
            promise.addResult(search());
            promise.finish();
        });
    }

    void forget()
    {
        m_task.wait();
        m_current = {};
        m_earlier.clear();
    }

private:
    BackgroundTask<void> m_task;
    QFuture<QList<Source>> m_current;
    QList<Source> m_earlier; // what the search before the current one found, shown meanwhile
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
    return searches().current().result();
}

QStringList displayNames()
{
    QStringList names;
    for (const Source& source : sources())
        names.append(source.displayName);
    return names;
}

QFuture<QList<Source>> searchAgain()
{
    if (!searches().running())
        searches().start();
    return searches().current();
}

QList<Source> foundSoFar()
{
    if (searches().started() && !searches().running())
        return searches().current().result();
    return searches().earlier();
}

bool searchFinished() { return searches().started() && !searches().running(); }

QFuture<QList<Source>> currentSearch()
{
    startDiscovery();
    return searches().current();
}

void resetForTests() { searches().forget(); }

} // namespace scannerSources
