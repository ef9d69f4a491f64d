/*
 * Holds back a click, or an answering key (Return, Enter, Space or Escape), when it comes within
 * the double-click interval of the last press and lands on a window that changed since. That means
 * a window that appeared, or one uncovered when another closed. refuses() sees each event: Show
 * and Hide of windows and dialogs build a record kept since the last press taken, and presses go
 * through refusesPress and arrivesTooSoon. The release and repeats of each refused button or key
 * are swallowed too, so no receiver sees half a press.
 */
#include "shell/ClickThroughGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

namespace {

// The program's own windows and dialogs; a drop-down list or a hint opens under the
// pointer because of the click itself, and is meant to be clicked at once.
bool isAppearingWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

bool answersAWindow(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Escape;
}

const QWidget* widgetOf(QObject* receiver)
{
    return receiver && receiver->isWidgetType() ? static_cast<const QWidget*>(receiver) : nullptr;
}

} // namespace

ClickThroughGuard& ClickThroughGuard::instance()
{
    static ClickThroughGuard guard;
    return guard;
}

bool ClickThroughGuard::refuses(QObject* receiver, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide: {
        // Non-const because the list keeps QPointer<QWidget>, which turns null if the window is
        // deleted.
        auto* widget = receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
        if (widget && isAppearingWindow(*widget)) {
            // Any window or dialog hiding sets the flag; one shown again is still listed only
            // once.
            if (event->type() == QEvent::Hide)
                m_closedSincePress = true;
            else if (!m_appearedSincePress.contains(widget))
                m_appearedSincePress.append(widget);
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QWidget* target = widgetOf(receiver);
        // Presses the program synthesizes itself (not spontaneous) always pass and are not
        // recorded as presses.
        if (!target || !event->spontaneous())
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!refusesPress(target, mouse->timestamp()))
            return false;
        // The button is remembered so its release is swallowed too.
        m_refusedButtons |= mouse->button();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!widgetOf(receiver) || !event->spontaneous() || !(m_refusedButtons & mouse->button()))
            return false;
        m_refusedButtons &= ~mouse->button();
        return true;
    }
    case QEvent::KeyPress: {
        const QWidget* target = widgetOf(receiver);
        if (!target || !event->spontaneous())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Auto-repeats of a refused key stay refused until it is released.
        if (m_refusedKeys.contains(key->key()))
            return true; // held down since it was refused
        if (key->isAutoRepeat())
            return false;
        if (answersAWindow(key->key()) && refusesPress(target, key->timestamp())) {
            m_refusedKeys.insert(key->key());
            return true;
        }
        // Any other key counts as a new press and clears the record of windows that came and went.
        takePress(target, key->timestamp()); // typing is never held back
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (!widgetOf(receiver) || !event->spontaneous() || !m_refusedKeys.contains(key->key()))
            return false;
        // A release flagged as auto-repeat keeps the key listed, so the repeats after it stay
        // refused.
        if (!key->isAutoRepeat())
            m_refusedKeys.remove(key->key());
        return true;
    }
    default:
        return false;
    }
}

bool ClickThroughGuard::refusesPress(const QWidget* target, quint64 stamp)
{
    if (!arrivesTooSoon(target, stamp)) {
        takePress(target, stamp);
        return false;
    }
    // A refused press still moves the stamp on, so a burst keeps being refused: with a 400 ms
    // interval, a refused press at 300 ms makes one at 600 ms too soon as well.
    if (stamp != 0)
        m_lastPressStamp = stamp;
    return true;
}

void ClickThroughGuard::takePress(const QWidget* target, quint64 stamp)
{
    if (stamp != 0)
        m_lastPressStamp = stamp;
    m_appearedSincePress.clear();
    m_closedSincePress = false;
    // The window pressed in is kept, so that after a close a press in any other window can be told
    // apart.
    m_lastPressWindow = target->window();
}

bool ClickThroughGuard::arrivesTooSoon(const QWidget* target, quint64 stamp) const
{
    // Without timestamps (0), or with a stamp earlier than the last, nothing is refused.
    if (stamp == 0 || m_lastPressStamp == 0 || stamp < m_lastPressStamp)
        return false;
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // With a 400 ms interval and the last press at 1000, a press at 1399 is checked further, and
    // one at 1400 is taken.
    if (stamp - m_lastPressStamp >= interval)
        return false;
    const QWidget* window = target->window();
    // A window closed since the last press taken: only the window that press went to was
    // seen by the person; whatever else the pointer is over now lay under the one that went.
    if (m_closedSincePress && window != m_lastPressWindow)
        return true;
    // Otherwise a press is refused only in a window that appeared since the last press taken; a
    // deleted window's null pointer matches nothing.
    return std::any_of(m_appearedSincePress.begin(), m_appearedSincePress.end(),
                       [window](const QPointer<QWidget>& appeared) { return appeared == window; });
}
