/*
 * Scrolls one Control inside an inner widget, m_room, which clips it to the space between two
 * PagerArrow buttons. The child's toolbar buttons or visible direct children give wholeParts;
 * stops, scrollMaximum, shownLength and scrollTo use them so the scroll always lands where a part
 * begins, falling back to plain pixel scrolling when there are none. Every change of child,
 * position or size ends in placeChild, which clamps the position, sizes the room, moves the child
 * and then refreshes the arrows; the child's own resizes reach it through the event filter.
 */
#include "platform/controls/asxPager.h"

#include "platform/controls/PagerArrow.h"
#include "platform/controls/asxToolbar.h"
#include "platform/units/Colour.h"
#include "platform/units/Twips.h"

#include <QEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kArrowThickness = 22;
} // namespace

// The room is created first; updateArrows raises the arrows above it.
asxPager::asxPager(Qt::Orientation orientation, QWidget* parent) : Control(parent), m_orientation(orientation)
{
    m_room = new QWidget(this);
    m_back = new PagerArrow(this, orientation, -1, [this] { stepBy(-1); });
    m_forward = new PagerArrow(this, orientation, 1, [this] { stepBy(1); });
    Move(0, 0, 6000, 2295);
}

void asxPager::setChild(Control* child)
{
    if (child == m_child)
        return;
    // The previous child goes back to the pager's container only if it is still inside the room.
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
        // Read before reparenting, since Qt hides a widget whose parent changes.
        const bool visible = m_child->Visible();
        m_child->setParent(m_room);
        m_child->setVisible(visible);
        // Lets a resize of the child re-place it.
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
    // At most a third of the pager's length: at 45 pixels each arrow is 15 thick.
    return std::min(kArrowThickness, length / 3);
}

int asxPager::roomLength() const
{
    const int length = m_orientation == Qt::Horizontal ? width() : height();
    // For example a 300-pixel pager with 22-pixel arrows leaves a room of 256.
    return needsArrows() ? length - 2 * arrowThickness() : length;
}

QList<std::pair<int, int>> asxPager::wholeParts() const
{
    // A toolbar's buttons, or the controls a panel holds (the tool column's buttons).
    QList<QRect> places;
    // Buttons are numbered from 1; hidden buttons and separators are not parts.
    if (const auto* bar = qobject_cast<const asxToolbar*>(m_child.data())) {
        for (int index = 1; index <= bar->ButtonCount(); ++index)
            if (bar->ButtonVisible(index) && bar->ButtonStyle(index) != ToolbarButton::Separator)
                places.append(bar->buttonRect(index));
    } else if (m_child) {
        for (const QWidget* held : m_child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!held->isHidden())
                places.append(held->geometry());
    }
    QList<std::pair<int, int>> parts;
    for (const QRect& place : places) {
        // A part laid out past the child's end is not part of it as it shows.
        if (place.isEmpty() || !m_child->rect().contains(place))
            continue;
        if (m_orientation == Qt::Horizontal)
            parts.append({place.left(), place.left() + place.width()});
        else
            parts.append({place.top(), place.top() + place.height()});
        // A part longer than the room cannot show whole: the child scrolls as any other.
        if (parts.last().second - parts.last().first > roomLength())
            return {};
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

QList<int> asxPager::stops() const
{
    // The first part shows from the child's start, with the margin before it.
    const QList<std::pair<int, int>> parts = wholeParts();
    if (parts.isEmpty())
        return {};
    // Stop 0 stands for the first part, so a margin before it stays visible. Parts sharing a start
    // give one stop: parts starting at 4, 40, 40 and 80 give stops 0, 40 and 80.
    QList<int> at{0};
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].first > at.last())
            at.append(parts[i].first);
    return at;
}

int asxPager::scrollMaximum() const
{
    const QList<std::pair<int, int>> parts = wholeParts();
    // Without parts the child can scroll until its end meets the room's end: 500 minus 256 gives
    // 244.
    if (parts.isEmpty())
        return std::max(0, childLength() - roomLength());
    // The first stop from which every part to the end shows whole.
    int lastEnd = 0;
    for (const auto& part : parts)
        lastEnd = std::max(lastEnd, part.second);
    const QList<int> at = stops();
    // With a room of 256 and the last part ending at 400, stop 120 leaves 280 to show and stop 160
    // leaves 240, so the maximum is 160.
    for (int stop : at)
        if (lastEnd - stop <= roomLength())
            return stop;
    // No stop lets the rest fit, so the last stop is the furthest scroll.
    return std::max(0, at.last());
}

int asxPager::shownLength() const
{
    const int room = roomLength();
    if (!needsArrows())
        return room;
    const QList<std::pair<int, int>> parts = wholeParts();
    int end = 0;
    bool any = false;
    // Counts only parts that begin at or after the scroll position and end inside the room.
    for (const auto& [start, partEnd] : parts) {
        if (start >= m_position && partEnd - m_position <= room) {
            end = std::max(end, partEnd - m_position);
            any = true;
        }
    }
    // A part longer than the whole room shows as much as there is.
    return any ? end : room;
}

// A quarter of the room, at least 16 pixels: a 256-pixel room steps 64.
int asxPager::step() const { return std::max(16, roomLength() / 4); }

void asxPager::scrollBy(int pixels)
{
    if (pixels != 0)
        scrollTo(m_position + pixels, pixels > 0);
}

void asxPager::scrollTo(int target, bool roundUp)
{
    // With stops 0, 40 and 80, a target of 50 becomes 80 when rounding up and 40 when rounding
    // down. Stop 0 is always first, so rounding down always finds a stop.
    target = std::clamp(target, 0, scrollMaximum());
    const QList<int> at = stops();
    if (!at.isEmpty()) {
        const auto after = std::lower_bound(at.begin(), at.end(), target);
        if (roundUp)
            target = after == at.end() ? at.last() : *after;
        else
            target = (after != at.end() && *after == target) ? target : *std::prev(after);
        // Rounding up can land past the maximum.
        target = std::min(target, scrollMaximum());
    }
    if (target == m_position)
        return;
    m_position = target;
    placeChild();
}

void asxPager::stepBy(int direction)
{
    // Adding one pixel and rounding in that direction reaches the neighbouring stop: from 40,
    // forward gives 80 and back gives 0.
    if (stops().isEmpty()) {
        scrollBy(direction * step());
        return;
    }
    // The next stop that way: one part on or back.
    scrollTo(m_position + direction, direction > 0);
}

bool asxPager::showsWhole(const QRect& area) const
{
    const int start = m_orientation == Qt::Horizontal ? area.left() : area.top();
    const int length = m_orientation == Qt::Horizontal ? area.width() : area.height();
    // Measured against shownLength, so a part beyond the last whole one counts as hidden.
    return start >= m_position && start + length <= m_position + shownLength();
}

void asxPager::bringIntoView(const QRect& area)
{
    if (showsWhole(area))
        return;
    const int start = m_orientation == Qt::Horizontal ? area.left() : area.top();
    const int length = m_orientation == Qt::Horizontal ? area.width() : area.height();
    // An area before the position, or longer than the room, is shown from its start; any other
    // area is scrolled until its end meets the room's end, rounded up to a stop.
    const bool fromItsStart = start < m_position || length > roomLength();
    scrollTo(fromItsStart ? start : start + length - roomLength(), !fromItsStart);
}

QWidget* asxPager::arrow(int direction) const { return direction < 0 ? m_back : m_forward; }

bool asxPager::arrowAvailable(int direction) const
{
    const PagerArrow* a = direction < 0 ? m_back : m_forward;
    return !a->isHidden() && a->available();
}

void asxPager::placeChild()
{
    if (m_child) {
        // On a stop, and no further than the end: the room or the child may have changed.
        const QList<int> at = stops();
        // Snaps down to the stop at or before the position after clamping it.
        m_position = std::clamp(m_position, 0, scrollMaximum());
        if (!at.isEmpty())
            m_position = *std::prev(std::upper_bound(at.begin(), at.end(), m_position));
    }
    const int thickness = needsArrows() ? arrowThickness() : 0;
    const int shown = std::max(0, shownLength());
    if (m_orientation == Qt::Horizontal)
        m_room->setGeometry(thickness, 0, shown, height());
    else
        m_room->setGeometry(0, thickness, width(), shown);
    // The gap between the room and the forward arrow is painted in paintEvent.
    update(); // the gap after the room
    if (m_child) {
        // The child is placed in twips like any control, so its Left/Top read back where it is.
        if (m_orientation == Qt::Horizontal)
            m_child->Move(-twips::fromPixelsX(m_position), 0);
        else
            m_child->Move(0, -twips::fromPixelsY(m_position));
    }
    // Runs last, because which arrows are available depends on the final position.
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
    // Each arrow is greyed at the end it points to.
    m_back->setAvailable(shown && m_position > 0);
    m_forward->setAvailable(shown && m_position < scrollMaximum());
    m_back->raise();
    m_forward->raise();
}

bool asxPager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && event->type() == QEvent::Resize)
        placeChild();
    // The resize still goes on to Control's own handling.
    return Control::eventFilter(watched, event);
}

// Past the last whole button the room stays the child's colour up to the arrow, so the
// bar looks as long as ever and only no button is cut.
void asxPager::paintEvent(QPaintEvent* event)
{
    Control::paintEvent(event);
    if (!m_child || !needsArrows() || shownLength() >= roomLength())
        return;
    const QRect room = m_room->geometry();
    // The gap runs from the room's end to the forward arrow.
    const QRect gap = m_orientation == Qt::Horizontal ? QRect(room.right() + 1, 0, roomLength() - room.width(), height())
                                                      : QRect(0, room.bottom() + 1, width(), roomLength() - room.height());
    QPainter(this).fillRect(gap, QColor(colourToQRgb(m_child->BackColor())));
}

void asxPager::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    placeChild();
}

void asxPager::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A horizontal pager prefers sideways wheel movement and otherwise uses the vertical one.
    const int amount = (m_orientation == Qt::Horizontal && delta.x() != 0) ? delta.x() : delta.y();
    if (amount == 0) {
        // Ignored, so the event goes on to the parent.
        event->ignore();
        return;
    }
    // Each wheel event moves exactly one step, however large its delta; turning away from the user
    // steps back.
    stepBy(amount > 0 ? -1 : 1);
}
