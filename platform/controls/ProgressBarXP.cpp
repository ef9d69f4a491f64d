/*
 * A progress bar control. setValue stores a percentage and repaints only when it changes.
 * paintEvent draws a rounded track in the back colour, then a gradient fill whose width follows
 * the stored value. The constructor gives the bar its own back colour and a default place and
 * size, in twips, through Move.
 */
#include "platform/controls/ProgressBarXP.h"

#include "platform/AppError.h"
#include "platform/controls/ControlStyle.h"

#include <QLinearGradient>
#include <QPainter>

ProgressBarXP::ProgressBarXP(QWidget* parent) : Control(parent)
{
    setBackColor(rgbColour(0xE9, 0xE4, 0xF5));
    Move(0, 0, 4000, 300);
}

void ProgressBarXP::setValue(double percent)
{
    if (!(percent >= 0.0 && percent <= 100.0)) // also refuses NaN
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    // Setting the same value again does not trigger a repaint.
    if (percent == m_value)
        return;
    m_value = percent;
    update();
}

void ProgressBarXP::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A radius of half the height makes the track's ends round; it is capped at 12.
    const qreal radius = std::min<qreal>(track.height() / 2, 12);
    painter.setPen(QPen(controlStyle::kOutline.lighter(160), 1.5));
    painter.setBrush(backQColor());
    painter.drawRoundedRect(track, radius, radius);

    // The fill is proportional to the track: a 400-pixel track at 25 gives 100 pixels. Below 1
    // pixel, which includes 0, no fill is drawn.
    const qreal filled = track.width() * m_value / 100.0;
    if (filled < 1)
        return;
    QRectF fill = track.adjusted(2, 2, -2, -2);
    // The fill is inset 2 pixels and is filled minus 4 wide, capped at the inner width. It is
    // never narrower than its own height, so a small value shows a round dot: with an inner size
    // of 394x24 and a value of 2, filled is 7.96 and the width becomes 24.
    fill.setWidth(std::max<qreal>(std::min(filled - 4, fill.width()), std::min(fill.height(), fill.width())));
    // The gradient spans the whole track, so each colour stays at the same place as the fill grows
    // over it.
    QLinearGradient colours(track.topLeft(), track.topRight());
    colours.setColorAt(0.0, QColor(0x3D, 0xA5, 0xFF));
    colours.setColorAt(0.5, QColor(0x9D, 0x6B, 0xFF));
    colours.setColorAt(1.0, QColor(0xFF, 0x7B, 0xC0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours);
    const qreal fillRadius = std::max<qreal>(radius - 2, 1);
    painter.drawRoundedRect(fill, fillRadius, fillRadius);
}
