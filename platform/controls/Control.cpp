/*
 * A widget base whose position and size are held in twips and turned into pixels only when applied
 * to the widget. Every getter and Move() first take in any pixel geometry set from outside, so the
 * twips always follow what is on screen. Move() rejects a bad value by throwing an AppError with
 * InvalidPropertyValue, before anything changes.
 */
#include "platform/controls/Control.h"

#include "platform/AppError.h"
#include "platform/controls/CaptionText.h"
#include "platform/units/Twips.h"

#include <cmath>

namespace {

// Qt refuses widget sizes beyond this many pixels; positions get the same bound so the
// conversion to whole pixels can never overflow.
constexpr double kLargestPixelValue = QWIDGETSIZE_MAX;

[[noreturn]] void invalidValue()
{
    throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

void checkPosition(float twipsValue, float perPixel)
{
    // Dividing by the twips per pixel gives the pixel value, so the bound holds after conversion;
    // NaN and infinity fail here too.
    if (!std::isfinite(twipsValue) || std::fabs(twipsValue / perPixel) > kLargestPixelValue)
        invalidValue();
}

void checkSize(float twipsValue, float perPixel)
{
    checkPosition(twipsValue, perPixel);
    // Zero is allowed; only negative sizes are refused.
    if (twipsValue < 0)
        invalidValue();
}

} // namespace

Control::Control(QWidget* parent) : QWidget(parent) { adoptPixelGeometry(); }

float Control::Left() const
{
    adoptPixelGeometry();
    return m_left;
}

float Control::Top() const
{
    adoptPixelGeometry();
    return m_top;
}

float Control::Width() const
{
    adoptPixelGeometry();
    return m_width;
}

float Control::Height() const
{
    adoptPixelGeometry();
    return m_height;
}

// Each setter passes the other values through the getters, so a pixel placement made since is
// kept, not overwritten by stale twips.
void Control::setLeft(float value) { Move(value, Top()); }
void Control::setTop(float value) { Move(Left(), value); }
void Control::setWidth(float value) { Move(Left(), Top(), value); }
void Control::setHeight(float value) { Move(Left(), Top(), Width(), value); }

void Control::Move(float left, std::optional<float> top, std::optional<float> width, std::optional<float> height)
{
    // All values are checked before any field is touched, so a throw leaves the geometry as it
    // was.
    checkPosition(left, twips::perPixelX());
    if (top)
        checkPosition(*top, twips::perPixelY());
    if (width)
        checkSize(*width, twips::perPixelX());
    if (height)
        checkSize(*height, twips::perPixelY());

    // Taken in first, so values left out of the call come from the screen.
    adoptPixelGeometry();
    m_left = left;
    m_top = top.value_or(m_top);
    m_width = width.value_or(m_width);
    m_height = height.value_or(m_height);
    applyGeometry();
}

void Control::ZOrder(int position)
{
    // Only 0 brings the widget to the front; any other value, negative included, sends it to the
    // back.
    if (position == 0)
        raise();
    else
        lower();
}

void Control::setToolTipText(const QString& text)
{
    // The raw text is kept for reading back, while Qt gets the form that shows as written.
    m_toolTipText = text;
    setToolTip(plainToolTip(text));
}

void Control::setBackColor(ColourValue colour)
{
    if (m_backColor == colour)
        return;
    m_backColor = colour;
    update();
}

QColor Control::backQColor() const { return QColor(colourToQRgb(m_backColor)); }

void Control::applyGeometry()
{
    setGeometry(twips::toPixelsX(m_left), twips::toPixelsY(m_top), twips::toPixelsX(m_width), twips::toPixelsY(m_height));
}

// Someone placed the widget in pixels (a Qt layout, the window system): the twips follow,
// so reading them back never disagrees with what is on screen.
void Control::adoptPixelGeometry() const
{
    const QRect r = geometry();
    // Twips are replaced only when their pixel value differs, so twips that still round to the
    // shown pixel keep their precision.
    if (r.x() != twips::toPixelsX(m_left))
        m_left = twips::fromPixelsX(r.x());
    if (r.y() != twips::toPixelsY(m_top))
        m_top = twips::fromPixelsY(r.y());
    if (r.width() != twips::toPixelsX(m_width))
        m_width = twips::fromPixelsX(r.width());
    if (r.height() != twips::toPixelsY(m_height))
        m_height = twips::fromPixelsY(r.height());
}
