/*
 * Reads the CLIPBOARD selection in one MIME type over a private X connection, apart from Qt's.
 * read() interns the atoms and creates a hidden input-only window. It asks the owner to convert
 * the selection into a property on that window, then waits for the SelectionNotify answer. A plain
 * answer is taken in one go. An INCR answer switches to the incremental protocol, collecting each
 * new property value until an empty one arrives. Every wait is bounded by the silence limit.
 */
#include "platform/X11Clipboard.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace x11Clipboard {
namespace {

using Clock = std::chrono::steady_clock;

// libxcb allocates replies and events with malloc, so they must be released with free(), not
// delete.
struct FreeWithC {
    void operator()(void* block) const { std::free(block); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeWithC>;

class Connection {
public:
    // m_screenNumber is declared first, so its 0 is set before xcb_connect writes the default
    // screen of the DISPLAY variable into it.
    Connection() : m_connection(xcb_connect(nullptr, &m_screenNumber)) {}
    ~Connection() { xcb_disconnect(m_connection); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // xcb_connect hands back a connection object even when connecting fails; ok() is how that is
    // told.
    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_connection_t* get() const { return m_connection; }

    xcb_screen_t* screen() const
    {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Steps the roots iterator to the chosen screen; a screen number past the last gives null.
        for (int i = 0; i < m_screenNumber && it.rem > 0; ++i)
            xcb_screen_next(&it);
        return it.rem > 0 ? it.data : nullptr;
    }

private:
    int m_screenNumber = 0;
    xcb_connection_t* m_connection;
};

xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name)
{
    // only_if_exists is 0, so a missing name is created; a null reply yields XCB_ATOM_NONE.
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event `wanted` accepts; the others are dropped. Nothing when none comes within
// `silenceMs` or the connection breaks.
Owned<xcb_generic_event_t> waitFor(xcb_connection_t* connection, int silenceMs,
                                   const std::function<bool(const xcb_generic_event_t&)>& wanted)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(silenceMs);
    for (;;) {
        // Drains every queued event before sleeping; unwanted ones, such as other property
        // changes, are freed and lost.
        while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
            Owned<xcb_generic_event_t> event(raw);
            if (wanted(*event))
                return event;
        }
        if (xcb_connection_has_error(connection))
            return nullptr;
        // The deadline is fixed once per call, so in a transfer in parts each part gets its own
        // full limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The result of poll is ignored: the loop rechecks the queue, the connection and the clock
        // either way.
        poll(&socket, 1, static_cast<int>(left));
    }
}

// Appends the property's whole value to `out`, a few megabytes a request, then deletes it
// (which, in a transfer in parts, asks the owner for the next part).
bool takeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, QByteArray& out,
                  xcb_atom_t* type)
{
    // 1 << 20 four-byte units is 4 MiB per GetProperty request.
    constexpr uint32_t kLongsARequest = 1u << 20;
    uint32_t offsetLongs = 0;
    for (;;) {
        const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offsetLongs, kLongsARequest),
            nullptr));
        if (!reply)
            return false;
        if (type)
            *type = reply->type;
        const int length = xcb_get_property_value_length(reply.get());
        out.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        // After a 4 MiB piece with more left, the offset advances by 1,048,576 units.
        if (reply->bytes_after == 0 || length <= 0)
            break;
        offsetLongs += static_cast<uint32_t>(length) / 4;
    }
    // In an INCR transfer, deleting the property is what tells the owner to write the next part.
    xcb_delete_property(connection, window, property);
    xcb_flush(connection);
    return true;
}

bool isSelectionNotify(const xcb_generic_event_t& event, xcb_window_t window)
{
    // Masking off the top bit also accepts notifications that the owner sent with SendEvent, which
    // sets that bit.
    return (event.response_type & 0x7f) == XCB_SELECTION_NOTIFY
        && reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window;
}

bool isNewPart(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t property)
{
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    // Only NewValue counts, so the Deleted notice caused by our own deletion is skipped.
    return change.window == window && change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
}

} // namespace

bool inUse() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

std::optional<QByteArray> read(const QByteArray& mimeType, int silenceMs)
{
    Connection connection;
    xcb_screen_t* screen = connection.ok() ? connection.screen() : nullptr;
    if (!screen)
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t target = atom(c, mimeType);
    const xcb_atom_t inParts = atom(c, "INCR");
    const xcb_atom_t property = atom(c, "LUMENO_CLIPBOARD");
    if (clipboard == XCB_ATOM_NONE || target == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
        return std::nullopt;

    // The owner writes the data into a property of a window of ours.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // XCB_CURRENT_TIME asks for whatever the owner holds at the moment the request is handled.
    xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const Owned<xcb_generic_event_t> answer =
        waitFor(c, silenceMs, [window](const xcb_generic_event_t& event) { return isSelectionNotify(event, window); });
    // A property of NONE in the answer means the owner could not or would not convert to this
    // type.
    if (!answer || reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_ATOM_NONE)
        return std::nullopt;
    QByteArray data;
    xcb_atom_t type = XCB_ATOM_NONE;
    if (!takeProperty(c, window, property, data, &type))
        return std::nullopt;
    // Any type other than INCR means the data already read is the whole value.
    if (type != inParts || inParts == XCB_ATOM_NONE)
        return data;

    // In parts: the first value is the size to expect (at least); each new value of the
    // property is the next part, and an empty one ends the transfer.
    QByteArray whole;
    // The first 4 bytes give the announced size in native byte order; the reservation is capped at
    // 1 GiB.
    if (data.size() >= 4) {
        quint32 announced = 0;
        std::memcpy(&announced, data.constData(), sizeof announced);
        whole.reserve(std::min<qsizetype>(announced, qsizetype(1) << 30));
    }
    for (;;) {
        const Owned<xcb_generic_event_t> part = waitFor(
            c, silenceMs, [window, property](const xcb_generic_event_t& event) { return isNewPart(event, window, property); });
        // A part that does not arrive within the limit abandons the whole transfer.
        if (!part)
            return std::nullopt;
        QByteArray piece;
        if (!takeProperty(c, window, property, piece, nullptr))
            return std::nullopt;
        // An empty value is the owner's end marker.
        if (piece.isEmpty())
            return whole;
        whole.append(piece);
    }
}

} // namespace x11Clipboard
