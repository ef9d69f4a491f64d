/*
 * Converts between twips and pixels with one scale per axis. The scale is a value pinned for tests
 * if there is one, else the primary screen's logical DPI, else 15.
 */
#include "platform/units/Twips.h"

#include "platform/units/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

namespace twips {
namespace {

float& overridden()
{
    // Zero means not pinned, and any positive value overrides the screen.
    static float value = 0.0f;
    return value;
}

// At 96 DPI this gives 1440 / 96 = 15 twips per pixel.
float fromDpi(qreal dpi) { return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f; }

QScreen* screen()
{
    // A console-only QCoreApplication has no screens, so it also gives null.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

float perPixelX()
{
    if (overridden() > 0)
        return overridden();
    QScreen* s = screen();
    return s ? fromDpi(s->logicalDotsPerInchX()) : 15.0f;
}

float perPixelY()
{
    if (overridden() > 0)
        return overridden();
    QScreen* s = screen();
    return s ? fromDpi(s->logicalDotsPerInchY()) : 15.0f;
}

void overrideForTests(float twipsPerPixel) { overridden() = twipsPerPixel; }

// Rounds half to even: at 15 twips per pixel, 337.5 twips is 22.5 pixels and becomes 22.
int toPixelsX(float value) { return static_cast<int>(roundHalfEven(value / perPixelX())); }
int toPixelsY(float value) { return static_cast<int>(roundHalfEven(value / perPixelY())); }
float fromPixelsX(int pixels) { return static_cast<float>(pixels) * perPixelX(); }
float fromPixelsY(int pixels) { return static_cast<float>(pixels) * perPixelY(); }

} // namespace twips
