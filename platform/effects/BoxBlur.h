#pragma once

#include "platform/effects/EngineJob.h"

namespace blur {

// Three box passes of width 2 radius + 1, across then down, on a picture whose edge
// pixels repeat beyond it: close to a Gaussian, and costing the same for any radius.
// The radius is kept between 0 (no change) and kMaxRadius.
inline constexpr int kMaxRadius = 100;
QImage boxBlur(const EngineJob& job, int radius);

} // namespace blur
