/*
 * Paints a rounded strip whose colour lightens from left to right, with a darker outline and a
 * caption, and passes on the mouse as MouseDown, MouseMove and MouseUp signals. Each signal
 * carries codes from mouseArguments and a position in pixels. The accent colour is the default
 * back colour.
 */
#include "platform/controls/asxPowerBanner.h"

#include "platform/controls/ControlStyle.h"
#include "platform/controls/MouseArguments.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

asxPowerBanner::asxPowerBanner(QWidget* parent) : Control(parent)
{
    setBackColor(qRgbToColour(controlStyle::kAccent.rgb()));
    setCursor(Qt::SizeAllCursor);
    Move(0, 0, 3000, 375);
}

void asxPowerBanner::setCaption(const QString& text)
{
    m_caption = text;
    update();
}

void asxPowerBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the 1-pixel outline falls on whole pixels within the widget.
    const QRectF strip = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor colour = backQColor();
    QLinearGradient gradient(strip.topLeft(), strip.topRight());
    gradient.setColorAt(0, colour);
    gradient.setColorAt(1, colour.lighter(135));
    // A 25-pixel strip gets a radius of 10; a 16-pixel one gets 7.5.
    const qreal radius = std::min<qreal>(strip.height() / 2, 10);
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(strip, radius, radius);

    painter.setFont(controlStyle::captionFont(*this));
    // Back colours with a lightness under 150 get white text.
    painter.setPen(colour.lightness() < 150 ? QColor(Qt::white) : controlStyle::kText);
    const QRect text = rect().adjusted(10, 0, -10, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, text.width()));
}

void asxPowerBanner::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // A press reports the one button that changed.
    emit MouseDown(mouseArguments::buttonCode(event->button()), mouseArguments::shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void asxPowerBanner::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // A move has no single button of its own, so all held buttons are reported.
    emit MouseMove(mouseArguments::buttonsCode(event->buttons()), mouseArguments::shiftCode(event->modifiers()),
                   float(p.x()), float(p.y()));
}

void asxPowerBanner::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    emit MouseUp(mouseArguments::buttonCode(event->button()), mouseArguments::shiftCode(event->modifiers()), float(p.x()),
                 float(p.y()));
}
