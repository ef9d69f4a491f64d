#include "platform/WindowFrames.h"

#include "platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {

// The program's own window of this X id, among those already made.
QWindow* windowOf(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return window;
    return nullptr;
}

} // namespace

// Sees the events of the windows' own X connection before Qt does.
class WindowFrames::Listener : public QAbstractNativeEventFilter {
public:
    Listener(WindowFrames& frames, xcb_atom_t frameExtents) : m_frames(frames), m_frameExtents(frameExtents) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (x11::eventKind(*event) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom != m_frameExtents)
            return false;
        if (QWindow* window = windowOf(change->window)) {
            // Qt takes the new frame in only after this filter: told once it has.
            QMetaObject::invokeMethod(
                &m_frames,
                [frames = &m_frames, window = QPointer<QWindow>(window)] {
                    if (window)
                        emit frames->frameChanged(window);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    WindowFrames& m_frames;
    const xcb_atom_t m_frameExtents;
};

WindowFrames::WindowFrames(QObject* owner) : QObject(owner)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // Where the window manager writes a window's borders and title bar (left, right, top,
    // bottom).
    const xcb_atom_t frameExtents = x11::atom(connection, QByteArrayLiteral("_NET_FRAME_EXTENTS"));
    if (frameExtents == XCB_ATOM_NONE)
        return;
    m_listener = std::make_unique<Listener>(*this, frameExtents);
    qGuiApp->installNativeEventFilter(m_listener.get());
}

// The listener takes itself off the application as it goes.
WindowFrames::~WindowFrames() = default;

WindowFrames& WindowFrames::instance()
{
    // Goes with the application, and its listener with it.
    static QPointer<WindowFrames> watcher;
    if (!watcher)
        watcher = new WindowFrames(qGuiApp);
    return *watcher;
}
