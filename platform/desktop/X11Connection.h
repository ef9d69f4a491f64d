#pragma once

#include <QByteArray>
#include <QLoggingCategory>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stop_token>

// What the program's own X connections share: the clipboard is read and served on
// connections of its own, away from the window's.
// "lumeno.clipboard": why a transfer between programs failed (warnings), and its parts as
// they go (debug).
Q_DECLARE_LOGGING_CATEGORY(lcClipboard)

namespace x11 {

struct FreeWithC {
    void operator()(void* block) const { std::free(block); }
};
// A reply or event from xcb, freed with it.
template <typename T> using Owned = std::unique_ptr<T, FreeWithC>;

// The display the program's own connections open: the one its windows are on (which a
// -display argument may have chosen over DISPLAY), unless a test chose another. Empty
// means the DISPLAY of the environment.
QByteArray displayName();
void setDisplayName(const QByteArray& name);

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_connection_t* get() const { return m_connection; }
    // The default screen; null when the connection failed.
    xcb_screen_t* screen() const;

private:
    int m_screenNumber = 0;
    xcb_connection_t* m_connection;
};

// The atom of `name`, made when the server does not know it yet; XCB_ATOM_NONE when the
// connection fails.
xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name);

// The kind of an event, without the bit that says another client sent it.
inline int eventKind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

// The next event `wanted` accepts, waiting at most `ms`; every other event that comes
// first goes to `other` (dropped when there is none). Null when none came in time, the
// connection broke or `stop` was asked (the wait ends the moment it is, not at a tick).
Owned<xcb_generic_event_t> waitForEvent(xcb_connection_t* connection, int ms,
                                        const std::function<bool(const xcb_generic_event_t&)>& wanted,
                                        const std::function<void(Owned<xcb_generic_event_t>)>& other = {},
                                        const std::stop_token& stop = {});

// A window of our own that receives the clipboard's events; never shown.
xcb_window_t makeHiddenWindow(xcb_connection_t* connection, xcb_screen_t* screen);

} // namespace x11
