#pragma once

#include "platform/controls/Control.h"

// A filled circle as large as the control, drawn in its BorderColor: the red-eye panel's
// preview of the brush size. It takes no mouse input.
class CircleShape : public Control {
    Q_OBJECT
public:
    explicit CircleShape(QWidget* parent = nullptr);

    ColourValue BorderColor() const { return m_borderColor; }
    void setBorderColor(ColourValue colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColourValue m_borderColor = rgbColour(255, 0, 0);
};
