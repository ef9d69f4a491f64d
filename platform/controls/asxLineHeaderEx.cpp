/*
 * Draws a section header: the caption at the left, vertically centred and cut with an ellipsis to
 * the widget's width, then a thick accent line with round caps from just after the text to the
 * right edge. setCaption only stores the text and asks for a repaint; all the drawing happens in
 * paintEvent.
 */
#include "platform/controls/asxLineHeaderEx.h"

#include "platform/controls/ControlStyle.h"

#include <QPainter>

asxLineHeaderEx::asxLineHeaderEx(QWidget* parent) : Control(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    Move(0, 0, 3000, 300);
}

void asxLineHeaderEx::setCaption(const QString& text)
{
    m_caption = text;
    update();
}

void asxLineHeaderEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(controlStyle::captionFont(*this));
    const QFontMetrics metrics = painter.fontMetrics();
    const QString text = metrics.elidedText(m_caption, Qt::ElideRight, width());
    const int textWidth = metrics.horizontalAdvance(text);
    painter.setPen(isEnabled() ? controlStyle::kText : controlStyle::kDisabledText);
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);

    // An 8-pixel gap follows a caption; with no caption the line starts at the left edge.
    const qreal lineStart = textWidth + (text.isEmpty() ? 0 : 8);
    // Drawn only while the line would have some length. For example, width 100 and text 60 pixels
    // wide start it at 68 and draw it from 70 to 98.
    if (lineStart + 4 < width()) {
        const qreal y = height() / 2.0;
        painter.setPen(QPen(controlStyle::kAccent, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(lineStart + 2, y), QPointF(width() - 2, y));
    }
}
