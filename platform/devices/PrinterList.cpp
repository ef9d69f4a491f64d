#include "platform/devices/PrinterList.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QPrinterInfo>
#include <QtConcurrent>

namespace {
constexpr qint64 kRefreshIntervalMs = 5000;

PrinterList::Provider& provider()
{
    static PrinterList::Provider instance;
    return instance;
}
} // namespace

PrinterList& PrinterList::instance()
{
    static PrinterList list;
    return list;
}

PrinterSnapshot PrinterList::query()
{
    if (provider())
        return provider()();
    PrinterSnapshot snapshot;
    snapshot.names = QPrinterInfo::availablePrinterNames();
    snapshot.defaultPrinter = QPrinterInfo::defaultPrinterName();
    return snapshot;
}

PrinterSnapshot PrinterList::snapshot()
{
    if (!m_cache || provider()) {
        m_cache = query();
        m_loadedAtMs = QDateTime::currentMSecsSinceEpoch();
    }
    return *m_cache;
}

void PrinterList::refreshInBackground()
{
    if (provider() || m_refreshing)
        return;
    if (m_cache && QDateTime::currentMSecsSinceEpoch() - m_loadedAtMs < kRefreshIntervalMs)
        return;
    m_refreshing = true;
    auto* watcher = new QFutureWatcher<PrinterSnapshot>(this);
    connect(watcher, &QFutureWatcher<PrinterSnapshot>::finished, this, [this, watcher] {
        m_cache = watcher->result();
        m_loadedAtMs = QDateTime::currentMSecsSinceEpoch();
        m_refreshing = false;
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&PrinterList::query));
}

void PrinterList::setProviderForTests(Provider replacement)
{
    provider() = std::move(replacement);
    instance().m_cache.reset();
    instance().m_currentPrinter.clear();
}
