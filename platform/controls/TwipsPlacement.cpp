#include "platform/controls/TwipsPlacement.h"

#include "platform/AppError.h"
#include "platform/Twips.h"

#include <QWidget>

#include <cmath>

namespace {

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
    widget->setGeometry(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(width),
                        twips::toPixelsY(height));
}

QRectF geometryInTwips(const QWidget* widget)
{
    if (!widget)
        return {};
    const QRect r = widget->geometry();
    return QRectF(twips::fromPixelsX(r.x()), twips::fromPixelsY(r.y()), twips::fromPixelsX(r.width()),
                  twips::fromPixelsY(r.height()));
}
