#pragma once

#include "platform/controls/Control.h"

#include <QIcon>

// A button with a picture and/or a caption. It can stay latched down (`Value`), as the
// tool buttons of the main window do while their tool is armed. A disabled button raises
// no event at all.
class asxToolButton : public Control {
    Q_OBJECT
public:
    explicit asxToolButton(QWidget* parent = nullptr);

    // True shows the button latched down, False releases it. Raises no event.
    bool Value() const { return m_value; }
    void setValue(bool latched);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);

    // Replaced and shown at once.
    QIcon Picture() const { return m_picture; }
    void setPicture(const QIcon& picture);

    // 0 draws a raised face with an outline; any other value a flat face that shows its
    // outline only under the pointer.
    int ButtonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int style);

    // True: a double-click raises one Click, not two. For a button that opens and closes
    // something (a tool's bar or panel), where a child's double-click would show nothing.
    bool DoubleClickIsOneClick() const { return m_doubleClickIsOneClick; }
    void setDoubleClickIsOneClick(bool oneClick) { m_doubleClickIsOneClick = oneClick; }

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

    bool isHeldDown() const { return m_heldByMouse || m_heldByKey; }
    bool isHovered() const { return m_hovered; }

private:
    void setHeldByMouse(bool held);
    bool isSecondClickOfDoubleClick(const QMouseEvent& event) const;

    bool m_value = false;
    QString m_caption;
    QIcon m_picture;
    int m_buttonStyle = 0;
    bool m_heldByMouse = false;
    bool m_heldByKey = false;
    bool m_hovered = false;
    bool m_pressedInside = false;
    bool m_doubleClickIsOneClick = false;
    quint64 m_lastPressStamp = 0; // the window system's time of the last press, while the pointer stays
};
