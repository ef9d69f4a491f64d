#include "platform/controls/asxPager.h"

#include "platform/Twips.h"
#include "platform/controls/ControlStyle.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>

namespace {
constexpr int kArrowThickness = 22;
constexpr int kRepeatDelayMs = 300;
constexpr int kRepeatIntervalMs = 60;
} // namespace

// One of the two scroll buttons: scrolls once on press, then again and again while held.
class asxPager::Arrow : public QWidget {
public:
    Arrow(asxPager* pager, int direction) : QWidget(pager), m_pager(pager), m_direction(direction)
    {
        m_repeat.setInterval(kRepeatIntervalMs);
        connect(&m_repeat, &QTimer::timeout, this, [this] {
            m_repeat.setInterval(kRepeatIntervalMs);
            scrollOnce();
        });
        setCursor(Qt::PointingHandCursor);
        hide();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        scrollOnce();
        m_repeat.start(kRepeatDelayMs);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_repeat.stop(); }
    void hideEvent(QHideEvent*) override { m_repeat.stop(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(controlStyle::kOutline, 1.5));
        painter.setBrush(controlStyle::kSunny);
        const qreal radius = std::min(r.width(), r.height()) / 2;
        painter.drawRoundedRect(r, radius, radius);

        // A fat rounded triangle pointing the way the arrow scrolls.
        const QPointF c = r.center();
        const qreal s = std::min(r.width(), r.height()) * 0.28;
        QPolygonF triangle;
        if (m_pager->orientation() == Qt::Horizontal)
            triangle << c + QPointF(-m_direction * s * 0.7, -s) << c + QPointF(m_direction * s, 0)
                     << c + QPointF(-m_direction * s * 0.7, s);
        else
            triangle << c + QPointF(-s, -m_direction * s * 0.7) << c + QPointF(0, m_direction * s)
                     << c + QPointF(s, -m_direction * s * 0.7);
        painter.setPen(QPen(controlStyle::kOutline, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(controlStyle::kOutline);
        painter.drawPolygon(triangle);
    }

private:
    void scrollOnce()
    {
        m_pager->scrollBy(m_direction * m_pager->step());
        if (!isVisible())
            m_repeat.stop();
    }

    asxPager* m_pager;
    int m_direction;
    QTimer m_repeat;
};

asxPager::asxPager(Qt::Orientation orientation, QWidget* parent)
    : Control(parent), m_orientation(orientation)
{
    m_back = new Arrow(this, -1);
    m_forward = new Arrow(this, 1);
    Move(0, 0, 6000, 2295);
}

void asxPager::setChild(Control* child)
{
    if (child == m_child)
        return;
    if (m_child) {
        m_child->removeEventFilter(this);
        if (m_child->parentWidget() == this) {
            m_child->setParent(parentWidget());
            m_child->show();
        }
    }
    m_child = child;
    m_position = 0;
    if (m_child) {
        const bool visible = m_child->Visible();
        m_child->setParent(this);
        m_child->setVisible(visible);
        m_child->installEventFilter(this);
    }
    placeChild();
}

void asxPager::ResetScroll()
{
    m_position = 0;
    placeChild();
}

int asxPager::scrollMaximum() const
{
    if (!m_child)
        return 0;
    const int extent = m_orientation == Qt::Horizontal ? m_child->width() - width()
                                                       : m_child->height() - height();
    return std::max(0, extent);
}

int asxPager::step() const
{
    const int visible = m_orientation == Qt::Horizontal ? width() : height();
    return std::max(16, visible / 4);
}

void asxPager::scrollBy(int pixels)
{
    const int target = std::clamp(m_position + pixels, 0, scrollMaximum());
    if (target == m_position)
        return;
    m_position = target;
    placeChild();
}

void asxPager::placeChild()
{
    if (m_child) {
        m_position = std::clamp(m_position, 0, scrollMaximum());
        // The child is placed in twips like any control, so its Left/Top read back where it is.
        if (m_orientation == Qt::Horizontal)
            m_child->Move(-twips::fromPixelsX(m_position), 0);
        else
            m_child->Move(0, -twips::fromPixelsY(m_position));
    }
    updateArrows();
}

void asxPager::updateArrows()
{
    if (m_orientation == Qt::Horizontal) {
        const int thickness = std::min(kArrowThickness, width() / 3);
        m_back->setGeometry(0, 0, thickness, height());
        m_forward->setGeometry(width() - thickness, 0, thickness, height());
    } else {
        const int thickness = std::min(kArrowThickness, height() / 3);
        m_back->setGeometry(0, 0, width(), thickness);
        m_forward->setGeometry(0, height() - thickness, width(), thickness);
    }
    m_back->setVisible(m_position > 0);
    m_forward->setVisible(m_position < scrollMaximum());
    m_back->raise();
    m_forward->raise();
}

bool asxPager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && event->type() == QEvent::Resize)
        placeChild();
    return Control::eventFilter(watched, event);
}

void asxPager::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    placeChild();
}

void asxPager::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int amount = (m_orientation == Qt::Horizontal && delta.x() != 0) ? delta.x() : delta.y();
    if (amount == 0) {
        event->ignore();
        return;
    }
    scrollBy(amount > 0 ? -step() : step());
}
