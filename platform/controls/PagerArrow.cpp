#include "platform/controls/PagerArrow.h"

#include "platform/controls/ControlStyle.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 60;
const QColor kUnavailableFace{0xEE, 0xEB, 0xE4};
} // namespace

PagerArrow::PagerArrow(QWidget* parent, Qt::Orientation orientation, int direction, std::function<void()> scroll)
    : QAbstractButton(parent), m_orientation(orientation), m_direction(direction), m_scroll(std::move(scroll))
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
    setAutoRepeatDelay(kRepeatDelayMs);
    setAutoRepeatInterval(kRepeatIntervalMs);
    // Pressed once on the press and again on every repeat while held.
    connect(this, &QAbstractButton::pressed, this, &PagerArrow::scrollOnce);
    hide();
}

void PagerArrow::setAvailable(bool available)
{
    if (!available)
        setDown(false); // a held arrow stops repeating
    if (available == m_available)
        return;
    m_available = available;
    setCursor(available ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void PagerArrow::scrollOnce()
{
    m_scroll();
    if (!isVisible() || !m_available)
        setDown(false);
}

void PagerArrow::mousePressEvent(QMouseEvent* event)
{
    // Taken even with nothing to scroll: the press belongs to the arrow, not to what is
    // behind or beside it.
    event->accept();
    if (event->button() == Qt::LeftButton && m_available)
        QAbstractButton::mousePressEvent(event);
}

void PagerArrow::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractButton::mouseReleaseEvent(event);
    event->accept(); // also when nothing was pressed: never a release without its press behind
}

void PagerArrow::hideEvent(QHideEvent* event)
{
    setDown(false);
    QAbstractButton::hideEvent(event);
}

void PagerArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor ink = m_available ? controlStyle::kOutline : controlStyle::kDisabledText;
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(m_available ? controlStyle::kSunny : kUnavailableFace);
    const qreal radius = std::min(r.width(), r.height()) / 2;
    painter.drawRoundedRect(r, radius, radius);

    // A fat rounded triangle pointing the way the arrow scrolls.
    const QPointF c = r.center();
    const qreal s = std::min(r.width(), r.height()) * 0.28;
    const int d = m_direction;
    QPolygonF triangle;
    if (m_orientation == Qt::Horizontal)
        triangle << c + QPointF(-d * s * 0.7, -s) << c + QPointF(d * s, 0) << c + QPointF(-d * s * 0.7, s);
    else
        triangle << c + QPointF(-s, -d * s * 0.7) << c + QPointF(0, d * s) << c + QPointF(s, -d * s * 0.7);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(ink);
    painter.drawPolygon(triangle);
}
