#pragma once

#include "platform/effects/EngineJob.h"

namespace oil {

inline constexpr int kIntensityBins = 20;
// Keeps every channel sum of a window within the 21 bits it is packed into.
inline constexpr int kMaxRadius = 40;

// For each pixel: the (2 radius + 1)^2 window around it (edge pixels repeated) sorted into
// 20 intensity bins by luminance; the most frequent bin (the lower one on a tie) gives its
// rounded mean colour. Radius kept between 0 (no change) and kMaxRadius.
QImage oilPaint(const EngineJob& job, int radius);

} // namespace oil
