#include "shell/KeyPreview.h"

#include "platform/controls/MouseArguments.h"
#include "platform/KeyCodes.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget* window, Handler onKeyUp)
    : QObject(window), m_window(window), m_onKeyUp(std::move(onKeyUp))
{
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyRelease || !m_window || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != m_window)
        return false;
    // A key event travels up the parent chain until someone takes it; the window acts on
    // it once, where it starts: at the focused control, or at the window itself when no
    // control of the window has the focus.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInWindow = focus && focus->window() == m_window;
    if ((focusInWindow && target == focus) || (!focusInWindow && target == m_window.data()))
        m_onKeyUp(keyCodes::fromQtKey(key->key()), mouseArguments::shiftCode(key->modifiers()));
    return false;
}
