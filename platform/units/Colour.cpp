/*
 * Splits a program colour into red, green and blue bytes.
 */
#include "platform/units/Colour.h"

qint32 ColourToRGB(ColourValue colour, quint8& red, quint8& green, quint8& blue)
{
    // Top bit set: outputs untouched.
    if (colour < 0)
        return 0;
    const QRgb rgb = colourToQRgb(colour);
    red = static_cast<quint8>(qRed(rgb));
    green = static_cast<quint8>(qGreen(rgb));
    blue = static_cast<quint8>(qBlue(rgb));
    return 1;
}
