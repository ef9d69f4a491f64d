#pragma once

#include "platform/effects/EngineJob.h"

namespace oil {

inline constexpr int kIntensityBins = 20;
inline constexpr int kMaxRadius = 50;

// For each pixel: the (2 radius + 1)^2 window around it (edge pixels repeated) sorted into
// 20 intensity bins by luminance; the most frequent bin (the lower one on a tie) gives its
// mean colour. Radius kept between 0 (no change) and kMaxRadius.
QImage oilPaint(const EngineJob& job, int radius);

} // namespace oil
