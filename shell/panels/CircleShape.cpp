/*
 * Draws a translucent filled circle with a 2-pixel outline in the border colour, sized to the
 * control and ignoring the mouse.
 */
#include "shell/panels/CircleShape.h"

#include <QPainter>

CircleShape::CircleShape(QWidget* parent) : Control(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Move(0, 0, 200, 200);
}

void CircleShape::setBorderColor(ColourValue colour)
{
    m_borderColor = colour;
    update();
}

void CircleShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(colourToQRgb(m_borderColor));
    QColor fill = colour;
    fill.setAlpha(90);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(fill);
    // Inset by one pixel so the 2-pixel pen is not clipped at the control's edges.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
