#include "shell/KeyPreview.h"

#include "platform/controls/MouseArguments.h"
#include "platform/desktop/KeyCodes.h"
#include "shell/EventDelivery.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget* window, Handler onKeyUp) : QObject(window), m_window(window), m_onKeyUp(std::move(onKeyUp))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    // A window that outlives the application (left loaded at the end of a benchmark run)
    // has no filter left to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyRelease && type != QEvent::KeyPress) || !m_window || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != m_window)
        return false;
    if (type == QEvent::KeyPress) {
        // The release reads the modifiers of this moment, not its own: by then Ctrl may
        // already be up.
        m_modifiersWhenDown.insert(key->key(), key->modifiers());
        return false;
    }
    // A key event travels up the parent chain until someone takes it; the window acts on
    // it once, where it starts: at the focused control, or at the window itself when no
    // control of the window has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInWindow = focus && focus->window() == m_window;
    if ((focusInWindow && target == focus) || (!focusInWindow && target == m_window.data())) {
        // A window opened by the handler may install a filter of its own; Qt then calls
        // this one again for the same key. It acts once.
        const quint64 delivery = eventDelivery::current();
        if (delivery != 0 && delivery == m_actedInDelivery)
            return false;
        m_actedInDelivery = delivery;
        // A key pressed elsewhere (in a window that has closed since) acts with what its
        // release says.
        const Qt::KeyboardModifiers modifiers = m_modifiersWhenDown.value(key->key(), key->modifiers());
        m_modifiersWhenDown.remove(key->key());
        m_onKeyUp(keyCodes::fromQtKey(key->key()), mouseArguments::shiftCode(modifiers));
    }
    return false;
}
