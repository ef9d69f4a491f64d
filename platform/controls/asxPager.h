#pragma once

#include "platform/controls/Control.h"

#include <QPointer>

class QTimer;

// Holds one control that may be longer than the pager itself and scrolls it: round arrow
// buttons appear at the ends that have more to show (held down they keep scrolling), and
// the mouse wheel scrolls too. The orientation is part of the window's design.
class asxPager : public Control {
    Q_OBJECT
public:
    explicit asxPager(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    // The control the pager holds; it becomes the pager's child and is kept at the pager's
    // start edge, shifted by the scroll position. Setting another releases the previous
    // one to the pager's container, where it stays.
    Control* Child() const { return m_child; }
    void setChild(Control* child);

    // Back to the start: the child's first part shows.
    void ResetScroll();

    Qt::Orientation orientation() const { return m_orientation; }
    // Pixels scrolled from the start, 0 to scrollMaximum().
    int scrollPosition() const { return m_position; }
    int scrollMaximum() const;
    void scrollBy(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Arrow;

    void placeChild();
    void updateArrows();
    int step() const;

    Qt::Orientation m_orientation;
    QPointer<Control> m_child;
    int m_position = 0;
    Arrow* m_back = nullptr;
    Arrow* m_forward = nullptr;
};
