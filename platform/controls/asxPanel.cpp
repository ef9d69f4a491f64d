/*
 * Paints a rounded face in the panel's back colour and, when there is a caption, the caption on
 * the left, vertically centred, 8 pixels in from each side and cut with an ellipsis to fit;
 * setCaption stores the text and repaints.
 */
#include "platform/controls/asxPanel.h"

#include "platform/controls/ControlStyle.h"

#include <QPainter>

asxPanel::asxPanel(QWidget* parent) : Control(parent) { Move(0, 0, 3000, 1500); }

void asxPanel::setCaption(const QString& text)
{
    m_caption = text;
    update();
}

void asxPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    controlStyle::drawFace(painter, QRectF(rect()), backQColor(), false);
    // An empty caption leaves only the face.
    if (m_caption.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(isEnabled() ? controlStyle::kText : controlStyle::kDisabledText);
    const QRect text = rect().adjusted(8, 0, -8, 0);
    // Drawn as given: leading blanks of a status line stay, no markup is read.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_caption, Qt::ElideRight, text.width()));
}
