/*
 * Gives a tool button its own look and keeps its behaviour. The face is the accent colour unless
 * another back colour is set, a fixed grey while disabled, and 10% lighter under the pointer. It
 * is sunken while latched or held, and the content then shifts by a pixel. The caption is drawn
 * 15% larger.
 */
#include "platform/controls/asxPowerButton.h"

#include "platform/controls/ControlStyle.h"

#include <QPainter>

asxPowerButton::asxPowerButton(QWidget* parent) : asxToolButton(parent)
{
    setBackColor(qRgbToColour(controlStyle::kAccent.rgb()));
    Move(0, 0, 1800, 600);
}

void asxPowerButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect());
    const bool sunken = Value() || isHeldDown();
    QColor colour = backQColor();
    if (!isEnabled())
        colour = QColor(0xC9, 0xC4, 0xD6);
    else if (isHovered() && !sunken)
        colour = colour.lighter(110);
    controlStyle::drawFace(painter, face, colour, sunken);
    if (hasFocus())
        controlStyle::drawFocusRing(painter, face);

    // The margin is 15% of the height, at least 6, and half of that above and below: a 60-pixel
    // button gets 9 at the sides.
    const qreal margin = std::max<qreal>(6, face.height() * 0.15);
    QRectF content = face.adjusted(margin, margin / 2, -margin, -margin / 2);
    if (sunken)
        content.translate(1, 1);
    QFont font = controlStyle::captionFont(*this);
    // Only a size given in points is scaled; a font sized in pixels reports a negative point size.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.15);
    // White on a dark face, plum on a light one: whichever reads better.
    const QColor text = colour.lightness() < 150 ? QColor(Qt::white) : controlStyle::kText;
    controlStyle::drawPictureAndCaption(painter, content, Picture(), Caption(), isEnabled(), font, text);
}
