/*
 * Pure geometry for the advanced print dialog's four layouts: which orientation each prints in,
 * which part of the printable area it fills, how the photo is fitted into that part, and where the
 * preview ring sits on screen. Nothing here keeps state. frmSimplePrint calls layoutRect and then
 * fitPhoto for each page, and ringTwips for the screen.
 */
#include "output/printing/PrintLayouts.h"

namespace printLayouts {

// Any value other than the two portrait layouts, unknown ones included, gives landscape.
int orientation(int layout) { return layout == kHalfPortrait || layout == kWholePortrait ? kPortrait : kLandscape; }

// Example: on a 4800 × 6600 area, half portrait gives X 0, Y 3300, W 4800, H 3300.
PhotoRect layoutRect(int layout, double SW, double SH)
{
    const float halfWidth = static_cast<float>(SW) / 2.0f;
    const float halfHeight = static_cast<float>(SH) / 2.0f;
    switch (layout) {
    case kHalfPortrait:
        return {0, halfHeight, SW, halfHeight};
    case kHalfLandscape:
        return {halfWidth, 0, halfWidth, SH};
    default:
        return {0, 0, SW, SH};
    }
}

void fitPhoto(double& X, double& Y, double& W, double& H, double IW, double IH)
{
    // Example: a 3000 × 2000 photo (r 1.5) in 4800 × 3300 (about 1.45) is wider. H becomes 4800 ×
    // 2000 / 3000 = 3200, and Y moves down (3300 - 3200) / 2 = 50.
    const double r = IW / IH;
    if (r > W / H) {
        const double B = W * IH / IW;
        Y = Y + (H - B) / 2;
        H = B;
    } else {
        const double A = H * IW / IH;
        X = X + (W - A) / 2;
        W = A;
    }
}

QRectF ringTwips(int layout)
{
    switch (layout) {
    case kHalfLandscape:
        return {4320, 2520, 2775, 2055};
    case kWholePortrait:
        return {1440, 5280, 2055, 2775};
    case kWholeLandscape:
        return {4320, 5640, 2775, 2055};
    default:
        return {1440, 2160, 2055, 2775};
    }
}

} // namespace printLayouts
