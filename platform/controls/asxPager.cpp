#include "platform/controls/asxPager.h"

#include "platform/Twips.h"
#include "platform/controls/PagerArrow.h"

#include <QEvent>
#include <QWheelEvent>

namespace {
constexpr int kArrowThickness = 22;
} // namespace

asxPager::asxPager(Qt::Orientation orientation, QWidget* parent) : Control(parent), m_orientation(orientation)
{
    m_room = new QWidget(this);
    m_back = new PagerArrow(this, orientation, -1, [this] { scrollBy(-step()); });
    m_forward = new PagerArrow(this, orientation, 1, [this] { scrollBy(step()); });
    Move(0, 0, 6000, 2295);
}

void asxPager::setChild(Control* child)
{
    if (child == m_child)
        return;
    if (m_child) {
        m_child->removeEventFilter(this);
        if (m_child->parentWidget() == m_room) {
            m_child->setParent(parentWidget());
            m_child->show();
        }
    }
    m_child = child;
    m_position = 0;
    if (m_child) {
        const bool visible = m_child->Visible();
        m_child->setParent(m_room);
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

int asxPager::childLength() const
{
    if (!m_child)
        return 0;
    return m_orientation == Qt::Horizontal ? m_child->width() : m_child->height();
}

bool asxPager::needsArrows() const { return childLength() > (m_orientation == Qt::Horizontal ? width() : height()); }

int asxPager::arrowThickness() const
{
    const int length = m_orientation == Qt::Horizontal ? width() : height();
    return std::min(kArrowThickness, length / 3);
}

int asxPager::roomLength() const
{
    const int length = m_orientation == Qt::Horizontal ? width() : height();
    return needsArrows() ? length - 2 * arrowThickness() : length;
}

int asxPager::scrollMaximum() const { return std::max(0, childLength() - roomLength()); }

int asxPager::step() const { return std::max(16, roomLength() / 4); }

void asxPager::scrollBy(int pixels)
{
    const int target = std::clamp(m_position + pixels, 0, scrollMaximum());
    if (target == m_position)
        return;
    m_position = target;
    placeChild();
}

bool asxPager::showsWhole(const QRect& area) const
{
    const int start = m_orientation == Qt::Horizontal ? area.left() : area.top();
    const int length = m_orientation == Qt::Horizontal ? area.width() : area.height();
    return start >= m_position && start + length <= m_position + roomLength();
}

void asxPager::bringIntoView(const QRect& area)
{
    if (showsWhole(area))
        return;
    const int start = m_orientation == Qt::Horizontal ? area.left() : area.top();
    const int length = m_orientation == Qt::Horizontal ? area.width() : area.height();
    const int target = (start < m_position || length > roomLength()) ? start : start + length - roomLength();
    scrollBy(target - m_position);
}

QWidget* asxPager::arrow(int direction) const { return direction < 0 ? m_back : m_forward; }

bool asxPager::arrowAvailable(int direction) const
{
    const PagerArrow* a = direction < 0 ? m_back : m_forward;
    return !a->isHidden() && a->available();
}

void asxPager::placeChild()
{
    const int thickness = needsArrows() ? arrowThickness() : 0;
    if (m_orientation == Qt::Horizontal)
        m_room->setGeometry(thickness, 0, std::max(0, width() - 2 * thickness), height());
    else
        m_room->setGeometry(0, thickness, width(), std::max(0, height() - 2 * thickness));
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
    const int thickness = arrowThickness();
    if (m_orientation == Qt::Horizontal) {
        m_back->setGeometry(0, 0, thickness, height());
        m_forward->setGeometry(width() - thickness, 0, thickness, height());
    } else {
        m_back->setGeometry(0, 0, width(), thickness);
        m_forward->setGeometry(0, height() - thickness, width(), thickness);
    }
    const bool shown = needsArrows();
    m_back->setVisible(shown);
    m_forward->setVisible(shown);
    m_back->setAvailable(shown && m_position > 0);
    m_forward->setAvailable(shown && m_position < scrollMaximum());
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
