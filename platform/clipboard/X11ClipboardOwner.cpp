// The program's own offer on the X clipboard: a connection and a thread of its own own
// the CLIPBOARD selection and answer other programs' requests, so nothing of it runs on
// the window's thread and no request waits for the window.
#include "platform/clipboard/PictureOffer.h"
#include "platform/clipboard/X11Clipboard.h"
#include "platform/desktop/X11Connection.h"

#include <QCoreApplication>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace x11Clipboard {
namespace {

using Clock = std::chrono::steady_clock;
using x11::Owned;

// The largest part of a transfer in parts, and the largest answer sent whole. A few
// megabytes: large enough that a photo needs few round trips, small enough that the X
// server never holds much of it at once.
constexpr qsizetype kLargestPart = qsizetype(4) << 20;
// How long the program's side waits for the X server to name it the owner before it
// lets the window go on (the offer stands meanwhile and completes on its own).
constexpr int kOwnershipWaitMs = 2000;

double megabytes(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

// A request answered in parts: each time the requestor deletes the property, the next part.
struct Transfer {
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
    qsizetype sent = 0;
    int parts = 0;
    Clock::time_point lastProgress;
};

// A request waiting for its type to be encoded.
struct Waiting {
    xcb_selection_request_event_t request;
    xcb_atom_t property;
    std::shared_ptr<PictureOffer> offer;
    PictureOffer::Type type;
};

class Server {
public:
    // Null when there is no display to serve on.
    static std::unique_ptr<Server> start();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool offer(const QImage& picture);
    void empty();
    std::shared_ptr<PictureOffer> shown() const;
    bool broken() const;

private:
    enum class Kind { Offer, Empty, Stop };
    struct Command {
        Kind kind;
        std::shared_ptr<PictureOffer> offer;
        quint64 number;
    };

    Server() = default;
    bool open();
    quint64 submit(Kind kind, std::shared_ptr<PictureOffer> offer);
    void waitFor(quint64 number, int ms);
    void wake() const;
    // Replaces the offer the program sees (m_mutex held), returning the one before.
    std::shared_ptr<PictureOffer> show(std::shared_ptr<PictureOffer> offer);

    // The serving thread.
    void run();
    bool takeCommands();
    void take(const Command& command);
    std::optional<xcb_timestamp_t> serverTime();
    xcb_window_t owner();
    bool ownerIsUs();
    void lose();
    void dropShown(const std::shared_ptr<PictureOffer>& offer);
    Owned<xcb_generic_event_t> nextEvent();
    void handle(const xcb_generic_event_t& event);
    void answer(const xcb_selection_request_event_t& request);
    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property);
    void send(const xcb_selection_request_event_t& request, xcb_atom_t property, xcb_atom_t type, const QByteArray& bytes);
    void nextPart(Transfer& transfer);
    void serveWaiting();
    void endTransfer(std::vector<Transfer>::iterator transfer);
    int giveUpStalled();
    void markBroken();

    std::unique_ptr<x11::Connection> m_connection;
    xcb_connection_t* c = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_timestamp = XCB_ATOM_NONE;
    xcb_atom_t m_inParts = XCB_ATOM_NONE;
    xcb_atom_t m_timeProperty = XCB_ATOM_NONE;
    xcb_atom_t m_png = XCB_ATOM_NONE;
    xcb_atom_t m_bmp = XCB_ATOM_NONE;
    qsizetype m_largestPart = kLargestPart;
    int m_wakeFd = -1;
    std::thread m_thread;

    // Shared with the program's side.
    mutable std::mutex m_mutex;
    std::condition_variable m_finishedChanged;
    std::deque<Command> m_commands;
    quint64 m_submitted = 0;
    quint64 m_finished = 0;
    std::shared_ptr<PictureOffer> m_shown; // the offer as the program sees it; changed by show()
    bool m_broken = false;
    std::atomic<bool> m_encoded{false};

    // The serving thread's own.
    std::shared_ptr<PictureOffer> m_offer; // while the X server names us the owner
    xcb_timestamp_t m_ownedSince = XCB_CURRENT_TIME;
    std::deque<Owned<xcb_generic_event_t>> m_deferred;
    std::vector<Waiting> m_waiting;
    std::vector<Transfer> m_transfers;
};

std::unique_ptr<Server> Server::start()
{
    std::unique_ptr<Server> server(new Server);
    if (!server->open())
        return nullptr;
    server->m_thread = std::thread([s = server.get()] { s->run(); });
    return server;
}

bool Server::open()
{
    m_connection = std::make_unique<x11::Connection>();
    xcb_screen_t* screen = m_connection->screen();
    if (!screen)
        return false;
    c = m_connection->get();
    m_clipboard = x11::atom(c, "CLIPBOARD");
    m_targets = x11::atom(c, "TARGETS");
    m_timestamp = x11::atom(c, "TIMESTAMP");
    m_inParts = x11::atom(c, "INCR");
    m_timeProperty = x11::atom(c, "LUMENO_TIME");
    m_png = x11::atom(c, PictureOffer::mimeType(PictureOffer::Type::Png));
    m_bmp = x11::atom(c, PictureOffer::mimeType(PictureOffer::Type::Bmp));
    if (!m_connection->ok() || m_bmp == XCB_ATOM_NONE)
        return false;
    // A change of a property is a request of 24 bytes (28 as a big request) and the data;
    // a request beyond the limit would end the connection.
    const qsizetype largestRequest = qsizetype(xcb_get_maximum_request_length(c)) * 4 - 32;
    m_largestPart = std::min(kLargestPart, largestRequest) & ~qsizetype(3);
    m_window = x11::makeHiddenWindow(c, screen);
    xcb_flush(c);
    m_wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return m_wakeFd >= 0 && m_largestPart > 0;
}

Server::~Server()
{
    if (m_thread.joinable()) {
        submit(Kind::Stop, nullptr);
        m_thread.join();
    }
    // The offers go before the wake-up they call when an encoding ends.
    m_waiting.clear();
    m_offer.reset();
    m_shown.reset();
    m_commands.clear();
    if (m_wakeFd >= 0)
        close(m_wakeFd);
}

void Server::wake() const
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

quint64 Server::submit(Kind kind, std::shared_ptr<PictureOffer> offer)
{
    quint64 number = 0;
    {
        const std::lock_guard lock(m_mutex);
        number = ++m_submitted;
        m_commands.push_back({kind, std::move(offer), number});
    }
    wake();
    return number;
}

void Server::waitFor(quint64 number, int ms)
{
    std::unique_lock lock(m_mutex);
    m_finishedChanged.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_finished >= number; });
}

bool Server::offer(const QImage& picture)
{
    auto offer = std::make_shared<PictureOffer>(picture, [this] {
        m_encoded = true;
        wake();
    });
    std::shared_ptr<PictureOffer> replaced;
    {
        const std::lock_guard lock(m_mutex);
        if (m_broken)
            return false;
        replaced = show(offer);
    }
    // Released outside the lock: an offer that goes waits for its encodings.
    replaced.reset();
    waitFor(submit(Kind::Offer, offer), kOwnershipWaitMs);
    const std::lock_guard lock(m_mutex);
    return m_shown == offer;
}

void Server::empty()
{
    std::shared_ptr<PictureOffer> withdrawn;
    {
        const std::lock_guard lock(m_mutex);
        withdrawn = show(nullptr);
    }
    withdrawn.reset();
    waitFor(submit(Kind::Empty, nullptr), kOwnershipWaitMs);
}

std::atomic<quint64> g_ownerChanges{0};

std::shared_ptr<PictureOffer> Server::show(std::shared_ptr<PictureOffer> offer)
{
    // Counted while the lock is held: whoever finds the offer gone also finds it counted.
    ++g_ownerChanges;
    return std::exchange(m_shown, std::move(offer));
}

std::shared_ptr<PictureOffer> Server::shown() const
{
    const std::lock_guard lock(m_mutex);
    return m_shown;
}

bool Server::broken() const
{
    const std::lock_guard lock(m_mutex);
    return m_broken;
}

// --- The serving thread -----------------------------------------------------------------

void Server::run()
{
    for (;;) {
        if (!takeCommands())
            break;
        if (m_encoded.exchange(false))
            serveWaiting();
        while (Owned<xcb_generic_event_t> event = nextEvent())
            handle(*event);
        if (xcb_connection_has_error(c)) {
            markBroken();
            // Closed at once, so the X server stops naming a dead connection the owner.
            m_connection.reset();
            c = nullptr;
            return;
        }
        const int timeoutMs = giveUpStalled();
        xcb_flush(c);
        pollfd waits[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        poll(waits, 2, timeoutMs);
        if (waits[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(m_wakeFd, &count, sizeof count);
        }
    }
    // Closing the connection gives the clipboard up.
    xcb_destroy_window(c, m_window);
    xcb_flush(c);
}

void Server::markBroken()
{
    qCWarning(lcClipboard, "The connection that serves the clipboard broke; the copied picture is no longer offered.");
    std::shared_ptr<PictureOffer> dropped;
    {
        const std::lock_guard lock(m_mutex);
        m_broken = true;
        dropped = show(nullptr);
        m_finished = m_submitted;
    }
    m_finishedChanged.notify_all();
}

bool Server::takeCommands()
{
    for (;;) {
        Command command;
        {
            const std::lock_guard lock(m_mutex);
            if (m_commands.empty())
                return true;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        const bool stop = command.kind == Kind::Stop;
        if (!stop)
            take(command);
        {
            const std::lock_guard lock(m_mutex);
            m_finished = command.number;
        }
        m_finishedChanged.notify_all();
        if (stop)
            return false;
    }
}

void Server::take(const Command& command)
{
    if (command.kind == Kind::Empty) {
        // Whoever holds it: the X server tells the owner, which need not answer.
        if (owner() != XCB_WINDOW_NONE) {
            if (const std::optional<xcb_timestamp_t> time = serverTime())
                xcb_set_selection_owner(c, XCB_WINDOW_NONE, m_clipboard, *time);
        }
        m_offer.reset();
        return;
    }
    // Owned from a moment the X server names, so that requests and other programs' claims
    // are put in order against it.
    const std::optional<xcb_timestamp_t> time = serverTime();
    if (time) {
        xcb_set_selection_owner(c, m_window, m_clipboard, *time);
        if (ownerIsUs()) {
            m_offer = command.offer;
            m_ownedSince = *time;
            qCDebug(lcClipboard, "Offering a picture of %d x %d as PNG and BMP.", m_offer->picture().width(),
                    m_offer->picture().height());
            return;
        }
    }
    qCWarning(lcClipboard, "The X server did not make this program the clipboard's owner.");
    m_offer.reset();
    dropShown(command.offer);
}

// Drops the offer the program's side sees when it is `offer`, and not one made since.
void Server::dropShown(const std::shared_ptr<PictureOffer>& offer)
{
    std::shared_ptr<PictureOffer> dropped;
    const std::lock_guard lock(m_mutex);
    if (m_shown == offer)
        dropped = show(nullptr);
}

// The X server's time now: the time of a change of a property of our own window.
std::optional<xcb_timestamp_t> Server::serverTime()
{
    xcb_change_property(c, XCB_PROP_MODE_APPEND, m_window, m_timeProperty, XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(c);
    const Owned<xcb_generic_event_t> changed = x11::waitForEvent(
        c, kSilenceMs,
        [this](const xcb_generic_event_t& event) {
            const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            return x11::eventKind(event) == XCB_PROPERTY_NOTIFY && change.window == m_window
                && change.atom == m_timeProperty;
        },
        // Handled in turn once the time is known.
        [this](Owned<xcb_generic_event_t> other) { m_deferred.push_back(std::move(other)); });
    if (!changed)
        return std::nullopt;
    return reinterpret_cast<const xcb_property_notify_event_t&>(*changed).time;
}

xcb_window_t Server::owner()
{
    const Owned<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_clipboard), nullptr));
    return reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
}

bool Server::ownerIsUs() { return owner() == m_window; }

void Server::lose()
{
    const std::shared_ptr<PictureOffer> lost = std::exchange(m_offer, nullptr);
    qCDebug(lcClipboard, "Another program copied: the picture is no longer offered.");
    dropShown(lost);
}

Owned<xcb_generic_event_t> Server::nextEvent()
{
    if (!m_deferred.empty()) {
        Owned<xcb_generic_event_t> event = std::move(m_deferred.front());
        m_deferred.pop_front();
        return event;
    }
    return Owned<xcb_generic_event_t>(xcb_poll_for_event(c));
}

void Server::handle(const xcb_generic_event_t& event)
{
    switch (x11::eventKind(event)) {
    case 0: {
        // A request failed; a requestor's window that went away ends its transfers.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
        if (error.error_code == XCB_WINDOW) {
            for (auto it = m_transfers.begin(); it != m_transfers.end();) {
                if (it->requestor == error.resource_id) {
                    qCWarning(lcClipboard, "The program pasting %.1f MB went away before the end.",
                              megabytes(it->bytes.size()));
                    endTransfer(it);
                    it = m_transfers.begin();
                } else {
                    ++it;
                }
            }
        }
        break;
    }
    case XCB_SELECTION_REQUEST:
        answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        break;
    case XCB_SELECTION_CLEAR: {
        const auto& clear = reinterpret_cast<const xcb_selection_clear_event_t&>(event);
        // Asked again: a clear may be older than an offer made since.
        if (clear.selection == m_clipboard && m_offer && !ownerIsUs())
            lose();
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.state != XCB_PROPERTY_DELETE)
            break;
        for (Transfer& transfer : m_transfers) {
            if (transfer.requestor == change.window && transfer.property == change.atom) {
                nextPart(transfer);
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

void Server::notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
{
    // Events are sent as 32 bytes.
    union {
        xcb_selection_notify_event_t event;
        char bytes[32];
    } answer{};
    answer.event.response_type = XCB_SELECTION_NOTIFY;
    answer.event.time = request.time;
    answer.event.requestor = request.requestor;
    answer.event.selection = request.selection;
    answer.event.target = request.target;
    answer.event.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, answer.bytes);
}

void Server::answer(const xcb_selection_request_event_t& request)
{
    // Clients of old name no property: the target's own name is the property then.
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    const bool ours
        = request.selection == m_clipboard && m_offer && (request.time == XCB_CURRENT_TIME || request.time >= m_ownedSince);
    if (!ours) {
        notify(request, XCB_ATOM_NONE);
        return;
    }
    if (request.target == m_targets) {
        const xcb_atom_t targets[] = {m_targets, m_timestamp, m_png, m_bmp};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, std::size(targets),
                            targets);
        notify(request, property);
        return;
    }
    if (request.target == m_timestamp) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_INTEGER, 32, 1, &m_ownedSince);
        notify(request, property);
        return;
    }
    if (request.target != m_png && request.target != m_bmp) {
        // MULTIPLE included: each of its targets would wait for its own encoding.
        notify(request, XCB_ATOM_NONE);
        return;
    }
    const PictureOffer::Type type = request.target == m_png ? PictureOffer::Type::Png : PictureOffer::Type::Bmp;
    m_waiting.push_back({request, property, m_offer, type});
    serveWaiting();
}

void Server::serveWaiting()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        const PictureOffer::Encoding encoding = it->offer->request(it->type);
        if (encoding.state == PictureOffer::Encoding::State::Running) {
            ++it;
            continue;
        }
        if (encoding.state == PictureOffer::Encoding::State::Ready) {
            send(it->request, it->property, it->request.target, encoding.bytes);
        } else {
            qCWarning(lcClipboard, "The picture could not be made into %s: %s", PictureOffer::mimeType(it->type),
                      qPrintable(encoding.failure));
            notify(it->request, XCB_ATOM_NONE);
        }
        it = m_waiting.erase(it);
    }
}

void Server::send(const xcb_selection_request_event_t& request, xcb_atom_t property, xcb_atom_t type,
                  const QByteArray& bytes)
{
    if (bytes.size() <= m_largestPart) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, type, 8,
                            static_cast<uint32_t>(bytes.size()), bytes.constData());
        notify(request, property);
        return;
    }
    // A new request on the same property ends the one before.
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        if (it->requestor == request.requestor && it->property == property) {
            endTransfer(it);
            break;
        }
    }
    // Watched before the requestor can take the first value, so no deletion is missed.
    const uint32_t watched = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &watched);
    const auto announced = static_cast<uint32_t>(std::min<qint64>(bytes.size(), UINT32_MAX));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, m_inParts, 32, 1, &announced);
    notify(request, property);
    m_transfers.push_back({request.requestor, property, type, bytes, 0, 0, Clock::now()});
    qCDebug(lcClipboard, "Sending %.1f MB in parts of %.1f MB to window 0x%x.", megabytes(bytes.size()),
            megabytes(m_largestPart), request.requestor);
}

void Server::nextPart(Transfer& transfer)
{
    transfer.lastProgress = Clock::now();
    const qsizetype left = transfer.bytes.size() - transfer.sent;
    const auto length = static_cast<uint32_t>(std::min(left, m_largestPart));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property, transfer.type, 8, length,
                        transfer.bytes.constData() + transfer.sent);
    if (length == 0) {
        // The empty part ends the transfer.
        qCDebug(lcClipboard, "Sent all %d parts to window 0x%x.", transfer.parts, transfer.requestor);
        for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it)
            if (&*it == &transfer) {
                endTransfer(it);
                break;
            }
        return;
    }
    transfer.sent += length;
    ++transfer.parts;
    qCDebug(lcClipboard, "Sent part %d (%.1f of %.1f MB) to window 0x%x.", transfer.parts, megabytes(transfer.sent),
            megabytes(transfer.bytes.size()), transfer.requestor);
}

void Server::endTransfer(std::vector<Transfer>::iterator transfer)
{
    const xcb_window_t requestor = transfer->requestor;
    m_transfers.erase(transfer);
    const bool stillWatched = std::any_of(m_transfers.begin(), m_transfers.end(),
                                          [requestor](const Transfer& other) { return other.requestor == requestor; });
    if (!stillWatched) {
        const uint32_t nothing = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &nothing);
    }
}

// Ends the transfers whose requestor took no part for the time limit; the milliseconds
// until the next could run out (-1: none runs).
int Server::giveUpStalled()
{
    const Clock::time_point now = Clock::now();
    int nextMs = -1;
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        const auto idleMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - it->lastProgress).count();
        if (idleMs < kSilenceMs) {
            const int left = static_cast<int>(kSilenceMs - idleMs) + 1;
            nextMs = nextMs < 0 ? left : std::min(nextMs, left);
            ++it;
            continue;
        }
        qCWarning(lcClipboard,
                  "Gave up sending the picture to the program pasting it (window 0x%x): it took no new part for "
                  "%d s, after %d parts (%.1f of %.1f MB). This side sent each part as soon as the one before "
                  "was taken.",
                  it->requestor, kSilenceMs / 1000, it->parts, megabytes(it->sent), megabytes(it->bytes.size()));
        endTransfer(it);
        it = m_transfers.begin();
    }
    return nextMs;
}

// --- The one server ---------------------------------------------------------------------

std::mutex& serverMutex()
{
    static std::mutex instance;
    return instance;
}

std::unique_ptr<Server>& theServer()
{
    static std::unique_ptr<Server> instance;
    return instance;
}

void stopAtExit() { stopServing(); }

// The server, started (again, after its connection broke) when needed; null without a
// display. The caller holds serverMutex().
Server* running()
{
    std::unique_ptr<Server>& server = theServer();
    if (server && server->broken())
        server.reset();
    if (!server) {
        server = Server::start();
        if (!server)
            return nullptr;
        static bool stopsAtExit = false;
        if (!std::exchange(stopsAtExit, true) && QCoreApplication::instance())
            qAddPostRoutine(stopAtExit);
    }
    return server.get();
}

} // namespace

bool offer(const QImage& picture)
{
    if (picture.isNull() || !inUse())
        return false;
    const std::lock_guard lock(serverMutex());
    Server* server = running();
    return server && server->offer(picture);
}

void empty()
{
    if (!inUse())
        return;
    const std::lock_guard lock(serverMutex());
    if (Server* server = running())
        server->empty();
}

QImage offeredPicture()
{
    const std::lock_guard lock(serverMutex());
    if (!theServer())
        return {};
    const std::shared_ptr<PictureOffer> shown = theServer()->shown();
    return shown ? shown->picture() : QImage();
}

QStringList offeredTypes()
{
    if (offeredPicture().isNull())
        return {};
    QStringList types;
    for (PictureOffer::Type type : PictureOffer::kTypes)
        types.append(QLatin1String(PictureOffer::mimeType(type)));
    return types;
}

quint64 ownerChanges() { return g_ownerChanges.load(); }

void stopServing()
{
    std::unique_ptr<Server> stopped;
    {
        const std::lock_guard lock(serverMutex());
        stopped = std::move(theServer());
    }
}

} // namespace x11Clipboard
