#pragma once

#include "platform/effects/EngineJob.h"

#include <QRgb>

#include <vector>

namespace frame {

// The frame's cross-section read from the overlay, outer edge first: down the middle
// column of a picture at least as high as wide (a 1 x N strip), else along the middle row
// (an N x 1 strip). Empty for a null overlay.
std::vector<QRgb> readStrip(const QImage& overlay);

// The strip resampled to `thickness` pixels: area average when shrinking, linear
// interpolation between pixel centres when stretching.
std::vector<QRgb> resampleStrip(const std::vector<QRgb>& strip, int thickness);

// About 8 % of the shorter side, at least 4 pixels.
int thicknessFor(int width, int height);

// Paints the frame over the outer band of the picture (outside False, size kept), or around
// it (outside True: the picture grows by the thickness on every side). A pixel at distance
// d from the nearest edge of the result takes the resampled strip's pixel d, which mitres
// the corners along their diagonals.
QImage applyFrame(const EngineJob& job, const std::vector<QRgb>& strip, bool outside);

} // namespace frame
