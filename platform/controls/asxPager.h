#pragma once

#include "platform/controls/Control.h"

#include <QList>
#include <QPointer>

#include <utility>

class PagerArrow;

// Holds one control that may be longer than the pager itself and scrolls it. When the
// control does not fit, a round arrow button stands at each end (held down it keeps
// scrolling) and the control shows in the room between them, so an arrow never lies over
// any part of it. An arrow at the end it points to stays where it is, greyed, and a click
// on it does nothing: a child clicking it again and again never hits what would lie under
// it. The mouse wheel scrolls too. The orientation is part of the window's design.
// A toolbar's buttons (and the controls a panel holds) show whole or not at all: the pager
// scrolls a whole button at a time and the room ends after the last button that shows
// whole, so no part of a button (or of its caption) is ever cut off by an arrow or by the
// pager's end.
class asxPager : public Control {
    Q_OBJECT
public:
    explicit asxPager(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    // The control the pager holds; it is kept at the start edge of the pager's room, shifted
    // by the scroll position. Setting another releases the previous one to the pager's
    // container, where it stays.
    Control* Child() const { return m_child; }
    void setChild(Control* child);

    // Back to the start: the child's first part shows.
    void ResetScroll();

    Qt::Orientation orientation() const { return m_orientation; }
    // Pixels scrolled from the start, 0 to scrollMaximum().
    int scrollPosition() const { return m_position; }
    int scrollMaximum() const;
    void scrollBy(int pixels);

    // Scrolls as little as needed for `area` (pixels of the child) to show whole; an area
    // longer than the room shows from its start.
    void bringIntoView(const QRect& area);
    // Pixels along the pager between its arrows (all of it when the child fits).
    int roomLength() const;
    // Pixels of the room the child shows in from the scroll position: the room, or less
    // where it ends after the last button that shows whole.
    int shownLength() const;
    // Whether `area` (pixels of the child) shows whole in the room between the arrows.
    bool showsWhole(const QRect& area) const;

    // The arrow buttons: -1 the one towards the start, 1 towards the end. Shown only while
    // the child does not fit.
    QWidget* arrow(int direction) const;
    // Whether that arrow would scroll: it is shown and the child has more to show its way.
    bool arrowAvailable(int direction) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Spans along the pager (start, end) of the child's parts that show whole or not at
    // all, in order; none for a child without such parts, or with one longer than the room.
    QList<std::pair<int, int>> wholeParts() const;
    // Where the scroll may stop: 0 and the start of each part, in order.
    QList<int> stops() const;
    bool needsArrows() const;
    int arrowThickness() const;
    int childLength() const;
    void placeChild();
    void updateArrows();
    // Scrolls to `target`, on the stop at or after it (`roundUp`) or at or before it.
    void scrollTo(int target, bool roundUp);
    // One arrow's step: a part, or a share of the room for a child without parts.
    void stepBy(int direction);
    int step() const;

    Qt::Orientation m_orientation;
    QPointer<Control> m_child;
    int m_position = 0;
    // Clips the child to the room between the arrows.
    QWidget* m_room = nullptr;
    PagerArrow* m_back = nullptr;
    PagerArrow* m_forward = nullptr;
};
