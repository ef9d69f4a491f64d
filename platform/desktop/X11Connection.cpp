/*
 * Opens the program's own xcb connections on the display its windows use, with helpers for atoms,
 * a hidden event window and a bounded wait for one event. An empty chosen name, set under a mutex
 * for tests, falls back to the windows' display, which is read from Qt and kept once found.
 * waitForEvent empties xcb's queue before each poll, and StopBell's eventfd lets a stop request
 * wake that poll at once.
 */
#include "platform/desktop/X11Connection.h"

#include <QGuiApplication>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>

// Last: its macros (None, Bool, Status...) would clash with Qt's names.
#include <X11/Xlib.h>

Q_LOGGING_CATEGORY(lcClipboard, "lumeno.clipboard", QtWarningMsg)

namespace x11 {
namespace {

std::mutex& nameMutex()
{
    static std::mutex instance;
    return instance;
}

QByteArray& chosenName()
{
    static QByteArray instance;
    return instance;
}

// The display Qt opened for the windows (its -display argument, else DISPLAY); empty
// when the windows are on no X display.
QByteArray windowsDisplay()
{
    // Before the application exists, or on a platform other than xcb such as Wayland, there is no
    // Qt display to copy; the empty result then means DISPLAY.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    return display ? QByteArray(XDisplayString(display)) : QByteArray();
}

} // namespace

QByteArray displayName()
{
    const std::lock_guard lock(nameMutex());
    if (chosenName().isEmpty()) {
        // Kept: the windows stay on one display while the program runs.
        static QByteArray windows;
        // An empty answer is not kept, so a call made before Qt's display exists asks again later.
        if (windows.isEmpty())
            windows = windowsDisplay();
        return windows;
    }
    return chosenName();
}

void setDisplayName(const QByteArray& name)
{
    const std::lock_guard lock(nameMutex());
    chosenName() = name;
}

Connection::Connection()
{
    const QByteArray name = displayName();
    // A null name makes xcb read DISPLAY; a failed connect still returns a connection object,
    // which ok() reports and the destructor frees.
    m_connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &m_screenNumber);
}

Connection::~Connection() { xcb_disconnect(m_connection); }

xcb_screen_t* Connection::screen() const
{
    if (!ok())
        return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Walks the setup's list of roots to the screen number xcb_connect chose; a number past the
    // end gives null.
    for (int i = 0; i < m_screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    // only_if_exists is 0, so the server makes the atom when it is missing.
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

namespace {

// Rings when the stop is asked, for a poll beside the connection's socket; never rings
// when nobody can ask.
class StopBell {
public:
    explicit StopBell(const std::stop_token& stop)
    {
        // A default stop_token can never be stopped, so no eventfd is made and fd() stays -1.
        if (!stop.stop_possible())
            return;
        m_fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_fd >= 0)
            m_ring.emplace(stop, [fd = m_fd] {
                const std::uint64_t one = 1;
                [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
            });
    }
    ~StopBell()
    {
        m_ring.reset(); // no ring after the file is closed
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StopBell(const StopBell&) = delete;
    StopBell& operator=(const StopBell&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd = -1;
    std::optional<std::stop_callback<std::function<void()>>> m_ring;
};

} // namespace

Owned<xcb_generic_event_t> waitForEvent(xcb_connection_t* connection, int ms,
                                        const std::function<bool(const xcb_generic_event_t&)>& wanted,
                                        const std::function<void(Owned<xcb_generic_event_t>)>& other,
                                        const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    const StopBell bell(stop);
    for (;;) {
        if (stop.stop_requested())
            return nullptr;
        // Events already read into xcb's buffer do not make the socket readable again, so the
        // queue is emptied before every poll.
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            Owned<xcb_generic_event_t> event(raw);
            if (wanted(*event))
                return event;
            if (other)
                other(std::move(event));
        }
        if (xcb_connection_has_error(connection))
            return nullptr;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd waits[] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {bell.fd(), POLLIN, 0}};
        // The poll result is not needed: each pass rechecks stop, queued events, errors and time
        // left.
        poll(waits, bell.fd() >= 0 ? 2 : 1, static_cast<int>(left));
    }
}

xcb_window_t makeHiddenWindow(xcb_connection_t* connection, xcb_screen_t* screen)
{
    const xcb_window_t window = xcb_generate_id(connection);
    // Selection events reach a window without any mask; property changes must be asked for.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return window;
}

} // namespace x11
