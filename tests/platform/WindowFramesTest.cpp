#include "platform/X11Connection.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int kLongWaitMs = 120000; // a machine busy with other work starts a program slowly

// The window manager's part, played on the test's own display: it says it writes frames,
// and writes them round a window, as _NET_FRAME_EXTENTS (left, right, top, bottom).
class FrameWriter {
public:
    explicit FrameWriter(const QString& display) : m_connection(xcb_connect(display.toLatin1().constData(), nullptr)) {}
    ~FrameWriter() { xcb_disconnect(m_connection); }
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    bool ok() const { return xcb_connection_has_error(m_connection) == 0; }

    // On the root window, as a window manager tells what it supports; in place before this
    // returns, so a program started next reads it.
    void announce()
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_atom_t supported = x11::atom(m_connection, QByteArrayLiteral("_NET_SUPPORTED"));
        const xcb_atom_t frameExtents = extents();
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 1, &frameExtents);
        x11::Owned<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    void write(xcb_window_t window, const std::array<uint32_t, 4>& leftRightTopBottom)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, extents(), XCB_ATOM_CARDINAL, 32, 4,
                            leftRightTopBottom.data());
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t extents() { return x11::atom(m_connection, QByteArrayLiteral("_NET_FRAME_EXTENTS")); }

    xcb_connection_t* m_connection;
};

// The next line the peer prints; empty when it ended or stayed silent too long.
QString readLine(QProcess& peer)
{
    const QDeadlineTimer deadline(kLongWaitMs);
    while (!peer.canReadLine() && peer.state() == QProcess::Running && !deadline.hasExpired())
        peer.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    return QString::fromUtf8(peer.readLine()).trimmed();
}

// The window manager writes a window's frame apart from its size and state, often after
// them, and Qt sends no event for it: the watcher tells each new frame, once Qt reads it,
// so a window that fits itself to the screen by its frame sees the frame it has.
TEST(WindowFramesTest, EachNewFrameIsToldOnceTheWindowReadsIt)
{
    PrivateDisplay display;
    QString whyNot;
    ASSERT_TRUE(display.start(&whyNot)) << whyNot.toStdString();
    FrameWriter manager(display.name());
    ASSERT_TRUE(manager.ok());
    manager.announce();

    QProcess peer;
    QProcessEnvironment environment = display.environment();
    // The X keyboard library reads its strings in a way strict string checks report.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("abort_on_error=1"));
    peer.setProcessEnvironment(environment);
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QStringLiteral(LUMENO_FRAME_PEER), QStringList());
    ASSERT_TRUE(peer.waitForStarted(kLongWaitMs)) << peer.errorString().toStdString();
    const QString shown = readLine(peer);
    ASSERT_TRUE(shown.startsWith(QLatin1String("window "))) << shown.toStdString();
    const auto window = static_cast<xcb_window_t>(shown.mid(7).toULong());

    const struct {
        std::array<uint32_t, 4> written; // left, right, top, bottom
        const char* told;                // left, top, right, bottom
    } frames[] = {
        {{1, 1, 20, 5}, "frame 1,20,1,5"}, // a restored window's borders and title bar
        {{0, 0, 19, 0}, "frame 0,19,0,0"}, // maximised: the title bar only
    };
    for (const auto& frame : frames) {
        manager.write(window, frame.written);
        EXPECT_EQ(readLine(peer).toStdString(), frame.told);
    }

    peer.kill();
    peer.waitForFinished(10000);
}

} // namespace
