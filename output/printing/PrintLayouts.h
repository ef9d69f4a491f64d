#pragma once

#include <QRectF>

// The four page layouts of the advanced print dialog: where on the printable area the photo
// goes, and how the dialog rings the chosen layout's preview.
namespace printLayouts {

inline constexpr int kHalfPortrait = 1;  // the lower half of a portrait page
inline constexpr int kHalfLandscape = 2; // the right half of a landscape page
inline constexpr int kWholePortrait = 3;
inline constexpr int kWholeLandscape = 4;

// Printer orientation values: 1 portrait, 2 landscape.
inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;

struct PhotoRect {
    double X = 0;
    double Y = 0;
    double W = 0;
    double H = 0;
};

int orientation(int layout);

// The layout's rectangle on a printable area of SW x SH device pixels (halves computed in
// single precision).
PhotoRect layoutRect(int layout, double SW, double SH);

// Shrinks the rectangle to the photo's proportions (IW x IH) and centres the photo in it:
// across when the photo is wider than the rectangle, else down. Double precision.
void fitPhoto(double& X, double& Y, double& W, double& H, double IW, double IH);

// The ring round the layout's preview, 120 twips outside the preview page (twips).
QRectF ringTwips(int layout);

} // namespace printLayouts
