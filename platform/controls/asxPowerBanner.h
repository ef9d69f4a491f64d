#pragma once

#include "platform/controls/Control.h"

// A coloured strip with a caption across the top of a panel, by which the panel can be
// dragged. Its mouse events carry the button (1 left, 2 right, 4 middle; the buttons held
// for moves), the shift state (1 Shift, 2 Ctrl, 4 Alt) and X, Y in pixels within the
// banner.
class asxPowerBanner : public Control {
    Q_OBJECT
public:
    explicit asxPowerBanner(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
};
