#include "platform/devices/PrinterList.h"

#include "platform/devices/PrintSystem.h"

#include <QDateTime>

namespace {
constexpr qint64 kRefreshIntervalMs = 5000;

PrinterList::Provider& provider()
{
    static PrinterList::Provider instance;
    return instance;
}

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

} // namespace

PrinterList& PrinterList::instance()
{
    static PrinterList list;
    return list;
}

// The list lives until the program's very end; a reading still waiting on the print
// system then is a device call left to finish on its own.
PrinterList::~PrinterList() { m_reading.leaveBehind(); }

PrinterSnapshot PrinterList::readFromPrintSystem(const std::function<bool()>& giveUp)
{
    PrinterSnapshot snapshot;
    try {
        printSystem::Connection connection(giveUp);
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(connection.http(), &dests);
        if (connection.gaveUp()) {
            cupsFreeDests(count, dests);
            return {{}, {}, false};
        }
        for (int i = 0; i < count; ++i) {
            QString name = QString::fromUtf8(dests[i].name);
            if (dests[i].instance)
                name += QLatin1Char('/') + QString::fromUtf8(dests[i].instance);
            snapshot.names << name;
            if (dests[i].is_default)
                snapshot.defaultPrinter = name;
        }
        cupsFreeDests(count, dests);
    } catch (const AppError&) {
        return {{}, {}, false};
    }
    if (snapshot.defaultPrinter.isEmpty() && !snapshot.names.isEmpty())
        snapshot.defaultPrinter = snapshot.names.first();
    return snapshot;
}

void PrinterList::startReading()
{
    m_reading.start([](std::stop_token stop) {
        const printSystem::RunningCall counted;
        const std::function<bool()> pastDeadline = printSystem::deadlineFromNow();
        return readFromPrintSystem([&] { return pastDeadline() || stop.stop_requested(); });
    });
}

void PrinterList::adoptFinishedReading()
{
    if (!m_reading.isFinished())
        return;
    m_cache = m_reading.take(); // the reading catches the print system's failures itself
    m_loadedAtMs = nowMs();
}

std::optional<PrinterSnapshot> PrinterList::latest()
{
    if (provider()) {
        m_cache = provider()();
        return m_cache;
    }
    adoptFinishedReading();
    if (!m_reading.hasWork() && (!m_cache || nowMs() - m_loadedAtMs >= kRefreshIntervalMs))
        startReading();
    return m_cache;
}

PrinterSnapshot PrinterList::snapshot()
{
    std::optional<PrinterSnapshot> found = latest();
    if (!found) {
        // The reading ends within the time limit itself; the margin only covers a thread
        // that starts late on a busy machine.
        m_reading.waitWithEvents(QDeadlineTimer(printSystem::answerTimeoutMs() + 1000));
        adoptFinishedReading();
        found = m_cache;
    }
    if (!found || !found->answered)
        throw printSystem::notAnswering();
    return *found;
}

void PrinterList::setProviderForTests(Provider replacement)
{
    provider() = std::move(replacement);
    PrinterList& list = instance();
    list.m_cache.reset();
    list.m_reading.leaveBehind();
    list.m_currentPrinter.clear();
}
