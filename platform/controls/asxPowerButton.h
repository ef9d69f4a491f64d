#pragma once

#include "platform/controls/asxToolButton.h"

// A big rounded button with a bold caption on a coloured face: the buttons that carry a
// window's main actions. Behaves as a tool button (Click, Caption).
class asxPowerButton : public asxToolButton {
    Q_OBJECT
public:
    explicit asxPowerButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
