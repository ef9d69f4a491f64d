#pragma once

#include "platform/controls/Control.h"

class QSlider;

// A horizontal slider with a big round knob. Its whole-number Value stays within the range
// fixed in the window's design (setMin / setMax; 0 to 10 when the design sets none).
// Change is raised whenever the value changes, by the user or by code.
class cpvSlider : public Control {
    Q_OBJECT
public:
    explicit cpvSlider(QWidget* parent = nullptr);

    qint32 Value() const;
    // A value outside Min..Max: AppError 380 "Invalid property value", nothing changes.
    void setValue(qint32 value);

    qint32 Min() const;
    qint32 Max() const;
    // Design: the range. A current value outside it is brought inside (raising Change).
    void setMin(qint32 minimum);
    void setMax(qint32 maximum);

    // Design: how far the arrow keys and page keys move the knob.
    void setSmallChange(qint32 step);
    void setLargeChange(qint32 step);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSlider* m_slider;
};
