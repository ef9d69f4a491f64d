#pragma once

#include <QAbstractButton>

#include <functional>

// A round scroll button at one end of a strip that scrolls (a pager, an overfull
// toolbar): scrolls once on press, then again and again while held (the button's own
// auto-repeat). Where there is no more to show its way it stays in place, greyed, and
// takes the click without doing anything, so a child clicking it again and again never
// hits what lies beside it.
class PagerArrow : public QAbstractButton {
public:
    // `direction`: -1 towards the start, 1 towards the end; `scroll` moves one step that way.
    PagerArrow(QWidget* parent, Qt::Orientation orientation, int direction, std::function<void()> scroll);

    bool available() const { return m_available; }
    void setAvailable(bool available);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void scrollOnce();

    Qt::Orientation m_orientation;
    int m_direction;
    std::function<void()> m_scroll;
    bool m_available = false;
};
