#pragma once

#include "platform/effects/EngineJob.h"

#include <array>

// 3 x 3 neighbourhood filters; pixels beyond the picture's edges repeat the edge pixel.
namespace filters {

// Per channel: sum of coefficient x pixel (row by row), divided by the divisor, plus the
// bias, rounded and clamped. A divisor of 0 (or not a number) counts as 1.
QImage convolve3x3(const EngineJob& job, const std::array<float, 9>& kernel, float divisor, int bias);
QImage sharpen(const EngineJob& job);
// v + (1 + level) x (v - mean of the 3 x 3 box); level kept between 0 and 10.
QImage highPass(const EngineJob& job, int level);
// Colour-keeping emboss; depth kept between 0 (no change) and 10.
QImage colorEmboss(const EngineJob& job, int depth);

} // namespace filters
