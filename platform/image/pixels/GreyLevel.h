#pragma once

#include <QRgb>

// The grey a colour turns into: its luminance with the television weights, in whole
// numbers, rounded. The grey conversion and the colour focus must agree on it to the unit.
namespace greyWeights {
inline constexpr int kRed = 299;
inline constexpr int kGreen = 587;
inline constexpr int kBlue = 114;
inline constexpr int kSum = 1000;
} // namespace greyWeights

constexpr int greyLevel(QRgb colour)
{
    using namespace greyWeights;
    return (qRed(colour) * kRed + qGreen(colour) * kGreen + qBlue(colour) * kBlue + kSum / 2) / kSum;
}
