#pragma once

#include "platform/units/Colour.h"

#include <QImage>

#include <functional>

// The colour focus as work on scanlines: the picture turns grey except the pixels whose
// colour lies near one picked colour.
namespace colourFocus {

// True when red, green and blue of the two colours each differ by less than `tolerance`
// (strictly: with 30, a difference of 29 passes and 30 fails).
constexpr bool similar(int red1, int green1, int blue1, int red2, int green2, int blue2, int tolerance)
{
    const auto apart = [](int a, int b) { return a > b ? a - b : b - a; };
    return apart(red1, red2) < tolerance && apart(green1, green2) < tolerance && apart(blue1, blue2) < tolerance;
}

constexpr bool similar(ColourValue c1, ColourValue c2, int tolerance)
{
    const QRgb a = colourToQRgb(c1);
    const QRgb b = colourToQRgb(c2);
    return similar(qRed(a), qGreen(a), qBlue(a), qRed(b), qGreen(b), qBlue(b), tolerance);
}

// A new picture of the size of `colours` (32-bit RGB): each pixel similar to `picked`
// keeps its colour, every other pixel takes its grey (the grey conversion's own). The rows
// run in bands on all cores; `progress` (when given) is called on the calling thread
// between rounds with the share done, 0 to 99. Throws AppError when there is no picture or
// not enough memory for the result.
QImage focused(const QImage& colours, ColourValue picked, int tolerance,
               const std::function<void(int percent)>& progress = {});

} // namespace colourFocus
