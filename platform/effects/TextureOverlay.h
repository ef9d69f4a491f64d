#pragma once

#include "platform/effects/EngineJob.h"

namespace texture {

// Lays the overlay's luminance over the picture: each channel moves by the overlay's
// deviation from its own mean luminance, times a strength that rises with amount (kept
// between 0 and 100; 0 still shows the texture clearly). Style 0 stretches the overlay
// over the whole picture (bilinear); any other style repeats it at its own size from the
// top-left corner. Returns a null image when memory is short.
QImage applyTexture(const EngineJob& job, const QImage& overlay, int amount, int style);

// The strength in 1/256 steps for an amount: 192 (0.75) at 0 up to 512 (2.0) at 100.
int strengthFor(int amount);

} // namespace texture
