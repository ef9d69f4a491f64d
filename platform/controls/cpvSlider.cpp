/*
 * Wraps a styled horizontal QSlider child that fills the control and answers for it: value, range
 * and steps are passed to the slider and read back from it, and the slider's valueChanged signal
 * is raised again as Change. setValue refuses values outside the current range instead of letting
 * the slider clamp them.
 */
#include "platform/controls/cpvSlider.h"

#include "platform/AppError.h"

#include <QSlider>

namespace {
// A thick rounded track filled in the accent colour up to a large sunny knob.
const char* const kSliderLook = R"(
QSlider::groove:horizontal {
    height: 10px; border-radius: 5px; background: #E9E4F5; border: 1px solid #B9AED6;
}
QSlider::sub-page:horizontal {
    height: 10px; border-radius: 5px; background: #9D6BFF; border: 1px solid #6A3FD6;
}
QSlider::handle:horizontal {
    width: 22px; height: 22px; margin: -7px 0; border-radius: 12px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFE27A, stop:1 #FFB92E);
    border: 2px solid #33264D;
}
QSlider::handle:horizontal:hover { background: #FFE27A; }
QSlider::handle:horizontal:disabled { background: #E4E0EC; border-color: #9A94A8; }
QSlider::sub-page:horizontal:disabled { background: #C9C4D6; border-color: #9A94A8; }
)";
} // namespace

cpvSlider::cpvSlider(QWidget* parent) : Control(parent), m_slider(new QSlider(Qt::Horizontal, this))
{
    // The range a design that sets no Min or Max keeps.
    m_slider->setRange(0, 10);
    m_slider->setStyleSheet(QString::fromLatin1(kSliderLook));
    m_slider->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the control passes to the slider, so its keys move the knob.
    setFocusProxy(m_slider);
    // QSlider signals only an actual change, so setting the value it already has raises no Change;
    // clamping by a new range does raise one.
    connect(m_slider, &QSlider::valueChanged, this, [this] { emit Change(); });
    Move(0, 0, 2400, 450);
}

qint32 cpvSlider::Value() const { return m_slider->value(); }

void cpvSlider::setValue(qint32 value)
{
    // Checked here because QSlider would silently clamp an out-of-range value instead of refusing
    // it.
    if (value < m_slider->minimum() || value > m_slider->maximum())
        throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    m_slider->setValue(value);
}

qint32 cpvSlider::Min() const { return m_slider->minimum(); }
qint32 cpvSlider::Max() const { return m_slider->maximum(); }
void cpvSlider::setMin(qint32 minimum) { m_slider->setMinimum(minimum); }
void cpvSlider::setMax(qint32 maximum) { m_slider->setMaximum(maximum); }
void cpvSlider::setSmallChange(qint32 step) { m_slider->setSingleStep(step); }
void cpvSlider::setLargeChange(qint32 step) { m_slider->setPageStep(step); }

void cpvSlider::resizeEvent(QResizeEvent* event)
{
    Control::resizeEvent(event);
    // The slider always covers the whole control.
    m_slider->setGeometry(rect());
}
