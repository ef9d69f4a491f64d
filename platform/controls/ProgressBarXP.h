#pragma once

#include "platform/controls/Control.h"

// A rounded bar that fills from the left. Value is a double from 0 to 100 and reads back
// exactly what was set.
class ProgressBarXP : public Control {
    Q_OBJECT
public:
    explicit ProgressBarXP(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    // Outside 0..100 or not a number: AppError 380 "Invalid property value", nothing changes.
    void setValue(double percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
};
