#include "platform/controls/TwipsPlacement.h"

#include "platform/AppError.h"
#include "platform/units/Twips.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

// What was last set, in twips: the pixels lose the fraction (890 twips is 59.33 pixels), and
// a layout that reads back what it wrote must get the same value again.
constexpr char kTwipsProperty[] = "lumenoTwipsGeometry";

[[noreturn]] void invalidValue()
{
    throw AppError(ErrorNumber::InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

// The same bounds as the program's controls: Qt refuses larger sizes, and whole pixels
// must not overflow.
void checkPosition(float value, float perPixel)
{
    if (!std::isfinite(value) || std::fabs(value / perPixel) > double(QWIDGETSIZE_MAX))
        invalidValue();
}

void checkSize(float value, float perPixel)
{
    checkPosition(value, perPixel);
    if (value < 0)
        invalidValue();
}

} // namespace

void placeInTwips(QWidget* widget, float left, float top, float width, float height)
{
    if (!widget)
        return;
    checkPosition(left, twips::perPixelX());
    checkPosition(top, twips::perPixelY());
    checkSize(width, twips::perPixelX());
    checkSize(height, twips::perPixelY());
    widget->setGeometry(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(width), twips::toPixelsY(height));
    widget->setProperty(kTwipsProperty, QRectF(left, top, width, height));
}

QRectF geometryInTwips(const QWidget* widget)
{
    if (!widget)
        return {};
    const QRect r = widget->geometry();
    // Each value set in twips counts while the widget's pixels still say the same; one that
    // something else changed (a Qt layout, the window system) follows the pixels.
    const QRectF set = widget->property(kTwipsProperty).toRectF();
    const bool placed = widget->property(kTwipsProperty).isValid();
    auto value = [placed](double setValue, int pixels, int (*toPixels)(float), float (*fromPixels)(int)) {
        if (placed && toPixels(static_cast<float>(setValue)) == pixels)
            return setValue;
        return static_cast<double>(fromPixels(pixels));
    };
    return QRectF(value(set.x(), r.x(), twips::toPixelsX, twips::fromPixelsX),
                  value(set.y(), r.y(), twips::toPixelsY, twips::fromPixelsY),
                  value(set.width(), r.width(), twips::toPixelsX, twips::fromPixelsX),
                  value(set.height(), r.height(), twips::toPixelsY, twips::fromPixelsY));
}
