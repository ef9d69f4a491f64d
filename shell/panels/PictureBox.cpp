/*
 * Shows one image in a control, either at its own size from the top-left corner or scaled to fill
 * the whole control, over a fill of the back colour and an optional border. The border is a flat
 * outline or a two-tone sunken edge. Each setter stores its value and calls update(), so the next
 * paintEvent draws the change. picturePixelAt maps a control point back to an image pixel with the
 * same scaling that paintEvent uses. Mouse presses and releases become MouseDown and MouseUp
 * signals, and a left press followed by a left release inside the control also emits Click.
 */
#include "shell/panels/PictureBox.h"

#include "platform/controls/ControlStyle.h"
#include "platform/controls/MouseArguments.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PictureBox::PictureBox(QWidget* parent) : Control(parent) { Move(0, 0, 1215, 1215); }

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

std::optional<QPoint> PictureBox::picturePixelAt(float x, float y) const
{
    // Written as a negated test so that NaN coordinates are refused too, since every comparison
    // with NaN is false.
    if (m_picture.isNull() || !(x >= 0 && y >= 0))
        return std::nullopt;
    double px = x;
    double py = y;
    if (m_stretch) {
        if (width() <= 0 || height() <= 0)
            return std::nullopt;
        // Scales by the image-to-control ratio: with a control 200 wide and an image 100 wide, x =
        // 150 gives px = 75.
        px = x * m_picture.width() / width();
        py = y * m_picture.height() / height();
    }
    // Flooring puts every point inside a pixel onto that pixel, so 74.9 becomes 74.
    const QPoint pixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
    // Unstretched, any point right of or below the image falls outside its rect and has no pixel.
    if (!m_picture.rect().contains(pixel))
        return std::nullopt;
    return pixel;
}

void PictureBox::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void PictureBox::setAppearance(int appearance)
{
    m_appearance = appearance;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backQColor());
    if (!m_picture.isNull()) {
        if (m_stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect(), m_picture);
        } else {
            painter.drawImage(QPoint(0, 0), m_picture);
        }
    }
    if (m_borderStyle == 0)
        return;
    // The half-pixel inset puts a 1-pixel pen on pixel centres, so the border lines stay inside
    // the widget and are not blurred.
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_appearance == 0) {
        painter.setPen(QPen(controlStyle::kOutline.lighter(160), 1));
        painter.drawRect(edge);
        return;
    }
    // Sunken: shadow along the top and left, light along the bottom and right.
    const QColor back = backQColor();
    painter.setPen(QPen(back.darker(150), 1));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(QPen(back.lighter(130), 1));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressedInside = true;
    const QPointF p = event->position();
    emit MouseDown(mouseArguments::buttonCode(event->button()), mouseArguments::shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    // Decided before the flag is cleared. A left release outside the rect, or one without a
    // matching press, is not a click.
    const bool click = event->button() == Qt::LeftButton && m_leftPressedInside && rect().contains(p.toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressedInside = false;
    emit MouseUp(mouseArguments::buttonCode(event->button()), mouseArguments::shiftCode(event->modifiers()), float(p.x()),
                 float(p.y()));
    if (click)
        emit Click(); // may hide or delete the box: nothing after this
}
