/*
 * Opens the test's own connection to an X display and swaps Xlib's default error handler, which
 * ends the process, for one that counts errors per display in a shared, mutex-guarded map.
 * `hadError` syncs, then reads and resets that count.
 */
#include "robot/driver/XConnection.h"

#include <X11/Xlib.h>

#include <map>
#include <mutex>

namespace {

std::mutex& errorsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<Display*, int>& errors()
{
    static std::map<Display*, int> counts;
    return counts;
}

int recordError(Display* display, XErrorEvent*)
{
    const std::lock_guard lock(errorsMutex());
    ++errors()[display];
    return 0;
}

} // namespace

XConnection::XConnection(const QString& display)
{
    // The process-wide setup runs once; Xlib requires XInitThreads before any other Xlib call.
    static std::once_flag handlerSet;
    std::call_once(handlerSet, [] {
        XInitThreads();
        XSetErrorHandler(recordError);
    });
    m_display = XOpenDisplay(display.toLocal8Bit().constData());
}

XConnection::~XConnection()
{
    if (!m_display)
        return;
    XCloseDisplay(m_display);
    const std::lock_guard lock(errorsMutex());
    // Erased after closing, so a later connection given the same Display pointer starts with no
    // errors.
    errors().erase(m_display);
}

bool XConnection::hadError()
{
    if (!m_display)
        return true;
    // XSync waits for the server to answer every request sent so far, so their errors reach the
    // handler before the count is read.
    XSync(m_display, False);
    const std::lock_guard lock(errorsMutex());
    const auto found = errors().find(m_display);
    const bool failed = found != errors().end() && found->second > 0;
    if (found != errors().end())
        found->second = 0;
    return failed;
}
