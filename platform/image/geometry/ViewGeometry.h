#pragma once

#include <QRect>
#include <QSize>

// Where a view draws its picture, and which picture pixel lies under a view pixel. Pure
// arithmetic, shared by the view widget and its tests.
namespace viewGeometry {

enum Mode { ActualSize = 0, Stretch = 1, Fit = 5 };
enum Alignment { TopLeft = 0, Centre = 2 };

bool isValidMode(int mode);
bool isValidAlignment(int alignment);

// The rectangle, in view pixels, that the picture covers. ActualSize shows the picture at
// one picture pixel per view pixel, shifted by the offsets (picture pixels scrolled out
// of view at the top left); Stretch fills the view; Fit scales the whole picture, up or
// down, to the largest size that fits the view with its proportions kept. Centre centres
// the picture in the view, TopLeft puts it in the corner.
QRect pictureRect(QSize picture, QSize view, int mode, int alignment, int offsetX, int offsetY);

// The picture pixel (column or row) under view pixel `viewPixel`, for a picture of
// `pictureLength` pixels drawn over [rectStart, rectStart + rectLength). Positions
// outside the picture give numbers outside 0 .. pictureLength - 1.
int viewToImage(int viewPixel, int rectStart, int rectLength, int pictureLength);

} // namespace viewGeometry
