#include "platform/controls/asxToolButton.h"

#include "platform/controls/CaptionText.h"
#include "platform/controls/ControlStyle.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

asxToolButton::asxToolButton(QWidget* parent) : Control(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    Move(0, 0, 780, 780);
}

void asxToolButton::setValue(bool latched)
{
    if (m_value == latched)
        return;
    m_value = latched;
    update();
}

// Set again as it was, a button draws nothing: the timers set states ten times a second.
void asxToolButton::setCaption(const QString& text)
{
    if (m_caption == text)
        return;
    m_caption = text;
    update();
}

void asxToolButton::setPicture(const QIcon& picture)
{
    if (m_picture.cacheKey() == picture.cacheKey())
        return;
    m_picture = picture;
    update();
}

void asxToolButton::setButtonStyle(int style)
{
    if (m_buttonStyle == style)
        return;
    m_buttonStyle = style;
    update();
}

void asxToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect());
    const bool sunken = m_value || isHeldDown();
    const bool outlined = m_buttonStyle == 0 || m_hovered || sunken;
    QColor colour = backQColor();
    if (!isEnabled())
        colour = colour.lighter(104);
    controlStyle::drawFace(painter, face, colour, sunken, outlined);
    if (m_hovered && isEnabled() && !sunken) {
        painter.setPen(QPen(controlStyle::kOutline, 2));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = controlStyle::cornerRadius(face);
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius, radius);
    }
    if (hasFocus())
        controlStyle::drawFocusRing(painter, face);

    const qreal margin = std::max<qreal>(4, std::min(face.width(), face.height()) * 0.1);
    QRectF content = face.adjusted(margin, margin, -margin, -margin);
    if (sunken)
        content.translate(1, 1);
    controlStyle::drawPictureAndCaption(painter, content, m_picture, captionText(m_caption), isEnabled(),
                                        controlStyle::captionFont(*this), controlStyle::kText);
}

void asxToolButton::setHeldByMouse(bool held)
{
    if (m_heldByMouse == held)
        return;
    m_heldByMouse = held;
    update();
}

void asxToolButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (m_doubleClickIsOneClick && isSecondClickOfDoubleClick(*event)) {
        event->accept();
        return;
    }
    m_lastPressStamp = event->timestamp();
    setHeldByMouse(true);
    m_pressedInside = true;
}

void asxToolButton::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedInside)
        setHeldByMouse(rect().contains(event->position().toPoint()));
}

void asxToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedInside) {
        event->ignore();
        return;
    }
    m_pressedInside = false;
    const bool inside = rect().contains(event->position().toPoint());
    setHeldByMouse(false);
    if (inside && isEnabled())
        emit Click(); // may close and delete the window: nothing after this
}

bool asxToolButton::isSecondClickOfDoubleClick(const QMouseEvent& event) const
{
    // Only after a press on this button, the pointer staying on it. Then the window
    // system's own word for it; or, by the times the person gave the presses, one that
    // comes late: a first click whose work held the program makes the second press arrive
    // after the double-click interval, and the window system calls it a press of its own.
    if (m_lastPressStamp == 0)
        return false;
    if (event.type() == QEvent::MouseButtonDblClick)
        return true;
    const quint64 stamp = event.timestamp();
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return stamp >= m_lastPressStamp && stamp - m_lastPressStamp < interval;
}

void asxToolButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_heldByKey = true;
        update();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        if (isEnabled())
            emit Click();
        return;
    }
    Control::keyPressEvent(event);
}

void asxToolButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_heldByKey) {
        m_heldByKey = false;
        update();
        if (isEnabled())
            emit Click();
        return;
    }
    Control::keyReleaseEvent(event);
}

void asxToolButton::enterEvent(QEnterEvent* event)
{
    Control::enterEvent(event);
    if (!isEnabled() || m_hovered)
        return;
    m_hovered = true;
    update();
    emit MouseEnter();
}

void asxToolButton::leaveEvent(QEvent* event)
{
    Control::leaveEvent(event);
    // A press after the pointer has been elsewhere starts a click of its own.
    m_lastPressStamp = 0;
    if (!m_hovered)
        return;
    m_hovered = false;
    update();
    if (isEnabled())
        emit MouseLeave();
}

void asxToolButton::focusInEvent(QFocusEvent* event)
{
    Control::focusInEvent(event);
    update();
}

void asxToolButton::focusOutEvent(QFocusEvent* event)
{
    Control::focusOutEvent(event);
    m_heldByKey = false;
    update();
}

void asxToolButton::changeEvent(QEvent* event)
{
    Control::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // A button disabled under the pointer or while held forgets it: nothing pending
        // may fire once it is enabled again.
        m_hovered = false;
        m_heldByMouse = false;
        m_heldByKey = false;
        m_pressedInside = false;
        update();
    }
}
