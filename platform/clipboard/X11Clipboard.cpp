#include "platform/clipboard/X11Clipboard.h"

#include "platform/AppError.h"
#include "platform/desktop/X11Connection.h"
#include "platform/image/files/ReadHooks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace x11Clipboard {
namespace {

using x11::Owned;

// One read's bounds as it goes: its deadline, its byte limit and its road's stop.
class Bounds {
public:
    explicit Bounds(const ReadBounds& bounds) : m_bounds(bounds) {}

    const std::stop_token& stop() const { return m_bounds.stop; }
    // The owner has answered: the transfer's time starts.
    void transferStarts() { m_deadline.setRemainingTime(m_bounds.transferMs); }
    // The longest the next wait may take: the silence allowed, within what is left.
    int nextWaitMs() const
    {
        if (m_deadline.isForever())
            return m_bounds.silenceMs;
        return int(std::clamp<qint64>(m_deadline.remainingTime(), 0, qint64(m_bounds.silenceMs)));
    }
    // A wait brought nothing: the road stopped the read, or its time is up (both end it
    // here); otherwise the other side has been silent too long.
    void endIfStoppedOrLate() const
    {
        if (m_bounds.stop.stop_requested())
            throw ReadStopped();
        if (m_deadline.hasExpired()) {
            const int seconds = (m_bounds.transferMs + 999) / 1000;
            throw AppError(ErrorNumber::InvalidPicture,
                           seconds == 1 ? QStringLiteral("did not come whole within 1 second")
                                        : QStringLiteral("did not come whole within %1 seconds").arg(seconds));
        }
    }
    // Refuses data of more bytes than the limit, before they are taken.
    void refuseBeyondLimit(qint64 bytes) const
    {
        if (bytes > m_bounds.byteLimit)
            throw AppError(ErrorNumber::OutOfMemory, QStringLiteral("is too large"));
    }

private:
    const ReadBounds& m_bounds;
    QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
};

// Appends the property's whole value to `out`, a few megabytes a request, then deletes it
// (which, in a transfer in parts, asks the owner for the next part). What `out` would hold
// beyond the byte limit is refused before it is taken.
bool takeProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, QByteArray& out, xcb_atom_t* type,
                  const Bounds& bounds)
{
    constexpr uint32_t kLongsARequest = 1u << 20;
    uint32_t offsetLongs = 0;
    for (;;) {
        if (bounds.stop().stop_requested())
            throw ReadStopped();
        const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, offsetLongs, kLongsARequest),
            nullptr));
        if (!reply)
            return false;
        if (type)
            *type = reply->type;
        const int length = xcb_get_property_value_length(reply.get());
        bounds.refuseBeyondLimit(qint64(out.size()) + std::max(length, 0) + reply->bytes_after);
        out.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        if (reply->bytes_after == 0 || length <= 0)
            break;
        offsetLongs += static_cast<uint32_t>(length) / 4;
    }
    xcb_delete_property(connection, window, property);
    xcb_flush(connection);
    return true;
}

bool isSelectionNotify(const xcb_generic_event_t& event, xcb_window_t window)
{
    return x11::eventKind(event) == XCB_SELECTION_NOTIFY
        && reinterpret_cast<const xcb_selection_notify_event_t&>(event).requestor == window;
}

bool isNewPart(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t property)
{
    if (x11::eventKind(event) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == property && change.state == XCB_PROPERTY_NEW_VALUE;
}

double megabytes(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

} // namespace

bool inUse() { return !x11::displayName().isEmpty() || QGuiApplication::platformName() == QLatin1String("xcb"); }

void useDisplayForTests(const QByteArray& display)
{
    stopServing();
    x11::setDisplayName(display);
}

std::optional<QByteArray> read(const QByteArray& mimeType, const ReadBounds& readBounds)
{
    Bounds bounds(readBounds);
    x11::Connection connection;
    xcb_screen_t* screen = connection.screen();
    if (!screen)
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    const xcb_atom_t clipboard = x11::atom(c, "CLIPBOARD");
    const xcb_atom_t target = x11::atom(c, mimeType);
    const xcb_atom_t inParts = x11::atom(c, "INCR");
    const xcb_atom_t property = x11::atom(c, "LUMENO_CLIPBOARD");
    if (clipboard == XCB_ATOM_NONE || target == XCB_ATOM_NONE || property == XCB_ATOM_NONE)
        return std::nullopt;

    // The owner writes the data into a property of a window of ours.
    const xcb_window_t window = x11::makeHiddenWindow(c, screen);
    xcb_convert_selection(c, window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(c);

    const Owned<xcb_generic_event_t> answer = x11::waitForEvent(
        c, bounds.nextWaitMs(), [window](const xcb_generic_event_t& event) { return isSelectionNotify(event, window); }, {},
        bounds.stop());
    if (!answer) {
        bounds.endIfStoppedOrLate();
        qCWarning(lcClipboard, "The program that copied did not answer the request for %s within %d s.",
                  mimeType.constData(), readBounds.silenceMs / 1000);
        return std::nullopt;
    }
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(answer.get())->property == XCB_ATOM_NONE)
        return std::nullopt; // refused: the owner does not have the type after all
    bounds.transferStarts();
    QByteArray data;
    xcb_atom_t type = XCB_ATOM_NONE;
    if (!takeProperty(c, window, property, data, &type, bounds))
        return std::nullopt;
    if (type != inParts || inParts == XCB_ATOM_NONE)
        return data;

    // In parts: the first value is the size to expect (at least), refused at once beyond
    // the limit; each new value of the property is the next part, and an empty one ends
    // the transfer. Deleting each part asks for the next, at once: this thread does
    // nothing else meanwhile.
    quint32 announced = 0;
    if (data.size() >= 4)
        std::memcpy(&announced, data.constData(), sizeof announced);
    bounds.refuseBeyondLimit(announced);
    QByteArray whole;
    whole.reserve(announced);
    for (int parts = 0;; ++parts) {
        const Owned<xcb_generic_event_t> part = x11::waitForEvent(
            c, bounds.nextWaitMs(),
            [window, property](const xcb_generic_event_t& event) { return isNewPart(event, window, property); }, {},
            bounds.stop());
        if (!part) {
            bounds.endIfStoppedOrLate();
            qCWarning(lcClipboard,
                      "The program that copied stopped sending %s: no new part for %d s, after %d parts "
                      "(%.1f of %.1f MB). This side asked for the next part at once.",
                      mimeType.constData(), readBounds.silenceMs / 1000, parts, megabytes(whole.size()),
                      megabytes(announced));
            return std::nullopt;
        }
        const qsizetype before = whole.size();
        if (!takeProperty(c, window, property, whole, nullptr, bounds))
            return std::nullopt;
        if (whole.size() == before)
            return whole;
    }
}

} // namespace x11Clipboard
