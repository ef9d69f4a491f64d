#pragma once

#include <QRgb>

// The grey a colour turns into: its luminance with the television weights, in whole
// numbers, rounded. The grey conversion and the colour focus must agree on it to the unit.
constexpr int greyLevel(QRgb colour)
{
    return (qRed(colour) * 299 + qGreen(colour) * 587 + qBlue(colour) * 114 + 500) / 1000;
}
