#pragma once

#include "platform/controls/Control.h"

#include <QIcon>
#include <QList>
#include <QRect>
#include <QSize>

class PagerArrow;

// One place on a toolbar, as the window's design lays it out.
struct ToolbarButton {
    enum Style { Button = 0, Separator = 2 };

    QString key{};         // fixed in the design; handlers dispatch on it
    int style = Button;    // a separator is bar space, not a button
    QString caption{};     // shown on the button, below its picture
    QString toolTipText{}; // the hint under the pointer
    QIcon picture{};
    bool visible = true;
    bool enabled = true;
    bool pressed = false; // latched look: marks the chosen tab
    int widthPixels = 0;  // 0: as wide as picture and caption need
};

// A bar of buttons across a window. Buttons are numbered from 1 in the order of the
// design, separators counted; a hidden button takes no room but keeps its number.
// Clicking a button raises ButtonClick with its number and key; clicking the bar where no
// button is raises BarClick.
class asxToolbar : public Control {
    Q_OBJECT
public:
    // Refused index: the number the program's toolbar component gave for it.
    static constexpr int kIndexOutOfBounds = 35600;

    explicit asxToolbar(QWidget* parent = nullptr);

    // Design: adds the next place and returns its index.
    int addButton(const ToolbarButton& button);
    int ButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // Design: the size pictures are drawn at (smaller when the bar is too low).
    void setIconSize(const QSize& size);
    QSize IconSize() const { return m_iconSize; }

    // Index outside 1..ButtonCount(): AppError 35600 "Index out of bounds".
    QString ButtonKey(int index) const { return at(index).key; }
    int ButtonStyle(int index) const { return at(index).style; }
    bool ButtonEnabled(int index) const { return at(index).enabled; }
    void setButtonEnabled(int index, bool enabled);
    bool ButtonVisible(int index) const { return at(index).visible; }
    void setButtonVisible(int index, bool visible);
    bool ButtonPressed(int index) const { return at(index).pressed; }
    void setButtonPressed(int index, bool pressed);
    QString ButtonCaption(int index) const { return at(index).caption; }
    void setButtonCaption(int index, const QString& text);
    QString ButtonToolTipText(int index) const { return at(index).toolTipText; }
    void setButtonToolTipText(int index, const QString& text);
    QIcon ButtonPicture(int index) const { return at(index).picture; }
    void setButtonPicture(int index, const QIcon& picture);

    // Lays the bar out again and redraws it.
    void RefreshBar();

    // The window's own buttons stand over both ends of the bar: the places before
    // `firstIndex` lie under those at the left, and the places from `firstIndex` on must end
    // left of `rightTwips` (twips of the bar). When they do not fit there, their gaps and
    // separators narrow first; when they still do not fit, two arrows scroll them a whole
    // button at a time, so a button shows whole or not at all. 0 for `firstIndex`: the
    // whole bar is laid out as designed.
    void setCommandRoom(int firstIndex, float rightTwips);
    // The command room's arrows (-1 back, 1 on); shown only while the commands scroll.
    QWidget* commandArrow(int direction) const;
    bool commandArrowAvailable(int direction) const;
    // One button back (-1) or on (1) in a scrolling command room.
    void scrollCommands(int direction);
    // Pixels within the bar where the command room's places start, and the least room
    // that still shows its widest place whole between the two arrows.
    int commandRoomStart() const;
    int leastCommandRoom() const;

    // Where a place is drawn, in pixels within the bar; empty while hidden or scrolled
    // out of the command room.
    QRect buttonRect(int index) const;
    // The button under a point in pixels within the bar; 0 for bar space (separators,
    // hidden places and the empty end of the bar included).
    int buttonAt(const QPoint& point) const;

signals:
    void ButtonClick(int index, const QString& key);
    void BarClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const ToolbarButton& at(int index) const;
    ToolbarButton& at(int index);
    void changed();
    void layoutButtons() const;
    // Lays out the places from the command room's first on, from pixel `x`.
    void layoutCommandRoom(int x) const;
    void placeCommandArrows();
    int naturalWidth(const ToolbarButton& button) const;
    // The width a place keeps when the command room is short of space.
    int narrowWidth(const ToolbarButton& button) const;
    void paintButton(QPainter& painter, int index) const;

    QList<ToolbarButton> m_buttons;
    QSize m_iconSize{32, 32};
    mutable QList<QRect> m_rects;
    mutable bool m_layoutDirty = true;
    int m_roomFirst = 0;
    float m_roomRight = 0;
    // While the command room scrolls: the first place shown, and whether places after the
    // last shown one wait.
    int m_firstShown = 0;
    mutable bool m_roomScrolls = false;
    mutable bool m_moreAfter = false;
    mutable QRect m_roomArrows;
    PagerArrow* m_back = nullptr;
    PagerArrow* m_forward = nullptr;
    int m_hovered = 0;
    int m_pressedIndex = -1; // -1: nothing held; 0: bar space; n: button n
};
