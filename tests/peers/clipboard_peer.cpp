// The other program of the clipboard tests, on a real X display:
//   clipboard_peer copy <width> <height>   copies a gradient picture through the program's
//       clipboard code, prints "ready <digest>" and keeps offering it until it is killed,
//       printing the clipboard's format sum as "watch" does;
//   clipboard_peer paste                   pastes through the same code and prints
//       "pasted <width> <height> <digest> <ticks> <ms>", ticks being how often a 10 ms
//       timer ran meanwhile (a window that stops painting lets no timer run) and ms how
//       long the paste took, or "refused <why>" when the picture is refused;
//   clipboard_peer watch                   asks the clipboard's format sum ten times a second,
//       as the program's timer does, and prints "sum <n>" whenever it changes, until killed;
//   clipboard_peer trickle <width> <height> <zeros> <part> <pause ms> <announced>
//       offers the gradient picture as a PNG followed by <zeros> zero bytes (never held
//       whole), sending it in parts of <part> bytes, each <pause ms> after the one before
//       was taken, and announcing <announced> bytes ("all": the true size); prints "ready"
//       once it owns the clipboard, "sending" as a paster asks for the picture and
//       "gone <bytes sent>" whenever a paster gives up (takes no part for a few seconds, or
//       goes), until killed.

#include "PeerPictures.h"
#include "platform/AppError.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/desktop/X11Connection.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

using peerPictures::digest;
using peerPictures::gradient;

namespace {

// Asks the clipboard's format sum ten times a second, as the program's timer does, and
// prints "sum <n>" whenever it changes.
void watchFormatSum(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [last = -1]() mutable {
        const int sum = clipboard::formatSum();
        if (sum != last) {
            std::printf("sum %d\n", sum);
            std::fflush(stdout);
            last = sum;
        }
    });
    timer.start(100);
}

// The trickling owner: a bare selection owner speaking the protocol itself, as a program
// that sends slowly or sends far too much would.
class Trickle {
public:
    Trickle(QByteArray head, qint64 zeros, qint64 part, int pauseMs, std::optional<quint32> announced)
        : m_head(std::move(head)), m_total(m_head.size() + zeros), m_part(std::max<qint64>(1, part)), m_pauseMs(pauseMs),
          m_announced(announced.value_or(quint32(std::min<qint64>(m_total, 0xFFFFFFFF))))
    {
    }

    int run()
    {
        x11::Connection connection;
        xcb_screen_t* screen = connection.screen();
        if (!screen)
            return 1;
        c = connection.get();
        m_window = x11::makeHiddenWindow(c, screen);
        const xcb_atom_t clipboard = x11::atom(c, "CLIPBOARD");
        m_targets = x11::atom(c, "TARGETS");
        m_png = x11::atom(c, "image/png");
        m_inParts = x11::atom(c, "INCR");
        xcb_set_selection_owner(c, m_window, clipboard, XCB_CURRENT_TIME);
        xcb_flush(c);
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) {
            // The next part once its pause is over; a paster that takes no part for a few
            // seconds has given up (or gone). Requests are answered meanwhile.
            using Clock = std::chrono::steady_clock;
            const Clock::time_point now = Clock::now();
            Clock::time_point until = now + std::chrono::hours(1);
            if (m_requestor)
                until = m_partDue ? *m_partDue : m_partSentAt + std::chrono::seconds(5);
            const int waitMs
                = int(std::max<qint64>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count()));
            x11::Owned<xcb_generic_event_t> event
                = x11::waitForEvent(c, waitMs, [](const xcb_generic_event_t&) { return true; });
            if (xcb_connection_has_error(c))
                return 1;
            if (!event) {
                if (m_partDue)
                    sendPart();
                else
                    endTransfer();
                continue;
            }
            const int kind = x11::eventKind(*event);
            if (kind == 0
                || (kind == XCB_DESTROY_NOTIFY && m_requestor
                    && reinterpret_cast<const xcb_destroy_notify_event_t&>(*event).window == m_requestor)) {
                endTransfer(); // the paster's window went
            } else if (kind == XCB_SELECTION_REQUEST) {
                answer(reinterpret_cast<const xcb_selection_request_event_t&>(*event));
            } else if (kind == XCB_PROPERTY_NOTIFY) {
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(*event);
                if (m_requestor && change.window == m_requestor && change.atom == m_property
                    && change.state == XCB_PROPERTY_DELETE)
                    partTaken();
            }
        }
    }

private:
    void answer(const xcb_selection_request_event_t& request)
    {
        xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        if (request.target == m_targets) {
            const xcb_atom_t types[] = {m_targets, m_png};
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32, 2, types);
        } else if (request.target == m_png && !m_requestor) {
            // In parts: the size first; each part once the paster has taken the one before.
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &events);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, property, m_inParts, 32, 1, &m_announced);
            m_requestor = request.requestor;
            m_property = property;
            m_sent = 0;
            m_partDue.reset();
            m_partSentAt = std::chrono::steady_clock::now();
            std::printf("sending\n");
            std::fflush(stdout);
        } else {
            property = XCB_ATOM_NONE;
        }
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.property = property;
        xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
        xcb_flush(c);
    }

    void partTaken()
    {
        if (m_sent > m_total) {
            m_requestor = XCB_WINDOW_NONE; // the empty part went: the transfer is over
            return;
        }
        m_partDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_pauseMs);
    }

    void sendPart()
    {
        m_partDue.reset();
        const qint64 length = std::min(m_part, m_total - m_sent);
        QByteArray part(length, '\0');
        if (m_sent < m_head.size())
            std::copy_n(m_head.constData() + m_sent, std::min<qint64>(length, m_head.size() - m_sent), part.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_requestor, m_property, m_png, 8, uint32_t(length), part.constData());
        xcb_flush(c);
        m_partSentAt = std::chrono::steady_clock::now();
        m_sent += length;
        if (length == 0)
            m_sent = m_total + 1;
    }

    void endTransfer()
    {
        if (!m_requestor)
            return;
        std::printf("gone %lld\n", static_cast<long long>(std::min(m_sent, m_total)));
        std::fflush(stdout);
        m_requestor = XCB_WINDOW_NONE;
        m_partDue.reset();
    }

    QByteArray m_head;
    qint64 m_total;
    qint64 m_part;
    int m_pauseMs;
    quint32 m_announced;
    xcb_connection_t* c = nullptr;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_png = XCB_ATOM_NONE;
    xcb_atom_t m_inParts = XCB_ATOM_NONE;
    xcb_window_t m_requestor = XCB_WINDOW_NONE; // the paster, while a transfer goes
    xcb_atom_t m_property = XCB_ATOM_NONE;
    qint64 m_sent = 0;
    std::optional<std::chrono::steady_clock::time_point> m_partDue; // the next part, after its pause
    std::chrono::steady_clock::time_point m_partSentAt;             // the last part, not taken yet
};

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("copy")) {
        const QImage picture = gradient(arguments[2].toInt(), arguments[3].toInt());
        clipboard::setImage(picture);
        std::printf("ready %s\n", digest(picture).constData());
        std::fflush(stdout);
        QTimer timer;
        watchFormatSum(timer);
        return app.exec();
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("paste")) {
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        QElapsedTimer clock;
        clock.start();
        const QStringList offered = clipboard::mimeData() ? clipboard::mimeData()->formats() : QStringList();
        std::fprintf(stderr, "offered: %s\n", qPrintable(offered.join(QLatin1Char(','))));
        QImage picture;
        try {
            picture = clipboard::image();
        } catch (const AppError& refusal) {
            std::printf("refused %s\n", qPrintable(refusal.description()));
            return 0;
        }
        const qint64 ms = clock.elapsed();
        timer.stop();
        std::printf("pasted %d %d %s %d %lld\n", picture.width(), picture.height(),
                    picture.isNull() ? "-" : digest(picture).constData(), ticks, static_cast<long long>(ms));
        return 0;
    }
    if (arguments.size() == 2 && arguments[1] == QLatin1String("watch")) {
        QTimer timer;
        watchFormatSum(timer);
        return app.exec();
    }
    if (arguments.size() == 8 && arguments[1] == QLatin1String("trickle")) {
        const QByteArray head = pngOf(gradient(arguments[2].toInt(), arguments[3].toInt()));
        std::optional<quint32> announced;
        if (arguments[7] != QLatin1String("all"))
            announced = arguments[7].toUInt();
        return Trickle(head, arguments[4].toLongLong(), arguments[5].toLongLong(), arguments[6].toInt(), announced).run();
    }
    std::fprintf(stderr,
                 "usage: clipboard_peer copy <width> <height> | paste | watch | trickle <width> <height> "
                 "<zeros> <part> <pause ms> <announced>\n");
    return 2;
}
