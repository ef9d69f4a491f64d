#include "shell/panels/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// The press is kept (a plain label lets it go to its container), so the release comes
// back here and can make the click.
void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressedInside = true;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedInside) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_pressedInside = false;
    event->accept();
    if (rect().contains(event->position().toPoint()))
        emit Click(); // may hide the box holding the label: nothing after this
}
