/*
 * Formats the status bar's size line, converting pixels to millimetres by way of twips: an inch is
 * 1440 twips and 25.4 mm.
 */
#include "canvas/StatusLine.h"

#include "platform/units/Rounding.h"

namespace {
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

long millimetres(int pixels, float twipsPerPixel)
{
    // For example, 800 pixels at 15 twips each is 12000 twips, and 12000 / 56.69 ≈ 211.7, rounded
    // half-to-even to 212 mm.
    return roundHalfEven(static_cast<double>(pixels) * twipsPerPixel / kTwipsPerMillimetre);
}
} // namespace

QString photoSizeStatusLine(const QString& productCaption, int widthPixels, int heightPixels, float twipsPerPixelX,
                            float twipsPerPixelY)
{
    return QString(20, QLatin1Char(' ')) + productCaption + QStringLiteral(" - Version ") + QStringLiteral(LUMENO_VERSION)
        + QStringLiteral(" - (") + QString::number(widthPixels) + QStringLiteral(" x ") + QString::number(heightPixels)
        + QStringLiteral(" pixels - ") + QString::number(millimetres(widthPixels, twipsPerPixelX)) + QStringLiteral(" x ")
        + QString::number(millimetres(heightPixels, twipsPerPixelY)) + QStringLiteral(" millimetres)");
}
