#include "platform/devices/ScannerSources.h"

#include "platform/devices/SaneApi.h"
#include "platform/devices/SaneSession.h"

#include <sane/sane.h>

#include <QFuture>
#include <QMutex>
#include <QtConcurrent>

namespace scannerSources {
namespace {

QMutex g_mutex;
QFuture<QList<Source>> g_search;
bool g_started = false;
// What the search before g_search found, shown while g_search runs.
QList<Source> g_earlier;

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
            source.displayName = model.isEmpty() ? source.deviceName
                                                 : QStringLiteral("%1 (%2)").arg(model, source.deviceName);
            found.append(source);
        }
    }
    return found;
}

} // namespace

void startDiscovery()
{
    QMutexLocker lock(&g_mutex);
    if (g_started)
        return;
    g_started = true;
    g_search = QtConcurrent::run(search);
}

QList<Source> sources()
{
    startDiscovery();
    QFuture<QList<Source>> search;
    {
        QMutexLocker lock(&g_mutex);
        search = g_search;
    }
    return search.result();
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
    QMutexLocker lock(&g_mutex);
    if (g_started && !g_search.isFinished())
        return g_search;
    if (g_started)
        g_earlier = g_search.result();
    g_started = true;
    g_search = QtConcurrent::run(search);
    return g_search;
}

QList<Source> foundSoFar()
{
    QMutexLocker lock(&g_mutex);
    if (g_started && g_search.isFinished())
        return g_search.result();
    return g_earlier;
}

bool searchFinished()
{
    QMutexLocker lock(&g_mutex);
    return g_started && g_search.isFinished();
}

QFuture<QList<Source>> currentSearch()
{
    startDiscovery();
    QMutexLocker lock(&g_mutex);
    return g_search;
}

void resetForTests()
{
    QFuture<QList<Source>> previous;
    {
        QMutexLocker lock(&g_mutex);
        previous = g_search;
        g_started = false;
        g_earlier.clear();
    }
    if (previous.isValid())
        previous.waitForFinished();
}

} // namespace scannerSources
