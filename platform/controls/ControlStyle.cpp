/*
 * Drawing helpers shared by the controls: a rounded face lit by a vertical gradient, a dotted
 * focus ring inset from that face, a bold caption font, and the layout of a picture with a wrapped
 * caption. Each drawing function saves the painter on entry and restores it on exit, so a control
 * can call them one after another on the same painter without pens, brushes or fonts carrying
 * over. drawFace and drawFocusRing both take their corners from cornerRadius, which keeps the
 * ring's corners in step with the face's.
 */
#include "platform/controls/ControlStyle.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace controlStyle {

// The radius is 22% of the shorter side, kept between 3 and 14: a 40x20 face gets 4.4, a 100x100
// face would get 22 but gets 14, and a 10x10 face would get 2.2 but gets 3.
qreal cornerRadius(const QRectF& face) { return std::clamp(std::min(face.width(), face.height()) * 0.22, 3.0, 14.0); }

void drawFace(QPainter& painter, const QRectF& face, const QColor& colour, bool sunken, bool outlined)
{
    // Below 2 pixels in either direction the 1-pixel inset below would leave an empty or inverted
    // body, so nothing is drawn.
    if (face.width() < 2 || face.height() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = cornerRadius(face);
    // The 1-pixel inset keeps the 1.5-wide outline, which is centred on the edge, inside the face
    // rectangle.
    const QRectF body = face.adjusted(1, 1, -1, -1);

    // A raised face is lighter at the top and darker at the bottom; a sunken one is darker over
    // its whole height and darkest at the top.
    QLinearGradient light(body.topLeft(), body.bottomLeft());
    if (sunken) {
        light.setColorAt(0, colour.darker(118));
        light.setColorAt(1, colour.darker(104));
    } else {
        light.setColorAt(0, colour.lighter(112));
        light.setColorAt(1, colour.darker(106));
    }
    // A pressed face gets the full outline colour and a raised one a paler outline; with outlined
    // false there is no pen at all.
    painter.setPen(outlined ? QPen(sunken ? kOutline : kOutline.lighter(160), 1.5) : Qt::NoPen);
    painter.setBrush(light);
    painter.drawRoundedRect(body, radius, radius);

    if (sunken) {
        // A shadow along the top edge makes the face look pressed in.
        QPainterPath inner;
        inner.addRoundedRect(body.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
        painter.setPen(QPen(QColor(0, 0, 0, 50), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(inner);
    }
    painter.restore();
}

void drawFocusRing(QPainter& painter, const QRectF& face)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = face.adjusted(3, 3, -3, -3);
    // The ring sits 3 pixels inside the face, so its radius is 2 less than the face's, but never
    // below 2.
    const qreal radius = std::max<qreal>(cornerRadius(face) - 2, 2);
    painter.setPen(QPen(kFocusRing, 2, Qt::DotLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
    painter.restore();
}

QFont captionFont(const QWidget& widget)
{
    QFont font = widget.font();
    font.setBold(true);
    return font;
}

void drawPictureAndCaption(QPainter& painter, const QRectF& area, const QIcon& picture, const QString& caption, bool enabled,
                           const QFont& font, const QColor& textColour)
{
    const bool hasPicture = !picture.isNull();
    const bool hasCaption = !caption.isEmpty();
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    painter.save();
    painter.setFont(font);
    painter.setPen(enabled ? textColour : kDisabledText);
    const int flags = Qt::TextWordWrap | Qt::AlignCenter;

    // There are four cases; when there is neither a picture nor a caption, nothing is drawn.
    if (hasPicture && !hasCaption) {
        const QRect square = QRectF(area).toAlignedRect();
        picture.paint(&painter, square, Qt::AlignCenter, mode);
    } else if (!hasPicture && hasCaption) {
        painter.drawText(area, flags, caption);
    } else if (hasPicture && hasCaption) {
        const QFontMetricsF metrics(font);
        // An area more than 2.2 times as wide as it is high puts a square picture, as high as the
        // area, at the left and the caption 6 pixels after it: in a 200x60 area the picture is
        // 60x60 and the text gets the remaining 134 pixels.
        if (area.width() > area.height() * 2.2) {
            const qreal side = area.height();
            picture.paint(&painter, QRectF(area.left(), area.top(), side, side).toAlignedRect(), Qt::AlignCenter, mode);
            painter.drawText(area.adjusted(side + 6, 0, 0, 0), Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeft, caption);
        } else {
            // Otherwise the wrapped caption is measured at the area's width and given at most half
            // its height at the bottom, and the picture takes the rest less a 2-pixel gap: an
            // 80x80 area with an 18-pixel caption leaves the picture 80x60.
            const QRectF textBounds = metrics.boundingRect(QRectF(0, 0, area.width(), area.height()), flags, caption);
            const qreal textHeight = std::min(textBounds.height(), area.height() * 0.5);
            const QRectF pictureArea(area.left(), area.top(), area.width(), area.height() - textHeight - 2);
            picture.paint(&painter, pictureArea.toAlignedRect(), Qt::AlignCenter, mode);
            painter.drawText(QRectF(area.left(), area.bottom() - textHeight, area.width(), textHeight), flags, caption);
        }
    }
    painter.restore();
}

} // namespace controlStyle
