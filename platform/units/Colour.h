#pragma once

#include <QRgb>
#include <QtGlobal>

// The program's colour values are 32-bit with red in the low byte (0x00BBGGRR); QRgb has
// blue in the low byte. This is the one place that converts between the two.
using ColourValue = qint32;

constexpr QRgb colourToQRgb(ColourValue colour)
{
    const auto c = static_cast<quint32>(colour);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

constexpr ColourValue qRgbToColour(QRgb rgb)
{
    return static_cast<ColourValue>(static_cast<quint32>(qRed(rgb)) | (static_cast<quint32>(qGreen(rgb)) << 8)
                                    | (static_cast<quint32>(qBlue(rgb)) << 16));
}

constexpr ColourValue rgbColour(int red, int green, int blue) { return qRgbToColour(qRgb(red, green, blue)); }

// Splits a colour into red, green and blue and returns 1; a system-colour reference (top
// bit set) leaves the outputs as they were and returns 0.
qint32 ColourToRGB(ColourValue colour, quint8& red, quint8& green, quint8& blue);
