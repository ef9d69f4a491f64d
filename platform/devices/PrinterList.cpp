#include "platform/devices/PrinterList.h"

#include "platform/devices/CupsApi.h"
#include "platform/devices/PrintSystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QThread>

#include <memory>
#include <utility>

namespace {
constexpr qint64 kRefreshIntervalMs = 5000;

// Notes that someone uses the program: the printers are read again only then. Asking the
// print system means file and socket calls on a thread of its own; a window nobody touches
// has no use for a fresher list, and the first move towards Print brings one.
class InputSeen : public QObject {
public:
    using QObject::QObject;
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A person's own input only, as the window system delivers it: a window that maps
        // under the pointer, is made active by the window manager or shows a panel under a
        // resting pointer (Qt then sends a mouse move of its own) has nobody behind it yet.
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
            seen = seen || event->spontaneous();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Watching from the first asking on; nothing without an application object or off its thread.
InputSeen* inputWatch()
{
    static QPointer<InputSeen> watch;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    if (!watch) {
        watch = new InputSeen(app);
        app->installEventFilter(watch);
    }
    return watch;
}

// True when input has reached the program since the last call that answered true; always
// true where no input can be watched.
bool inputSinceLastAsked(InputSeen* watch) { return !watch || std::exchange(watch->seen, false); }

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
        const CupsApi& cups = cupsApi();
        cups_dest_t* dests = nullptr;
        const int count = cups.cupsGetDests2(connection.http(), &dests);
        if (connection.gaveUp()) {
            cups.cupsFreeDests(count, dests);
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
        cups.cupsFreeDests(count, dests);
    } catch (const AppError&) {
        return {{}, {}, false};
    }
    if (snapshot.defaultPrinter.isEmpty() && !snapshot.names.isEmpty())
        snapshot.defaultPrinter = snapshot.names.first();
    return snapshot;
}

void PrinterList::startReading()
{
    // Counted as it is started: a thread not run yet is a running call too.
    m_reading.start([counted = std::make_shared<const printSystem::RunningCall>()](std::stop_token stop) {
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
    InputSeen* input = inputWatch();
    adoptFinishedReading();
    if (!m_held && !m_reading.hasWork()
        && (!m_cache || (nowMs() - m_loadedAtMs >= kRefreshIntervalMs && inputSinceLastAsked(input))))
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
