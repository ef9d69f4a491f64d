#pragma once

#include "platform/effects/EngineJob.h"

#include <QRgb>

namespace geometry {

// Direction 1: the lower half becomes the mirror image of the upper half (a reflection in
// water); direction 0: the right half becomes the mirror image of the left half. With an
// odd height (width) the middle row (column) stays as it is.
QImage reflect(const EngineJob& job, bool downward);

// A quarter turn anticlockwise (the top-right corner goes to the top-left).
QImage rotateAnticlockwise(const EngineJob& job);
// A quarter turn clockwise (the top-left corner goes to the top-right).
QImage rotateClockwise(const EngineJob& job);
// A top-to-bottom mirror.
QImage flipVertical(const EngineJob& job);

// Keeps the size and maps the picture into a trapezoid: one vertical edge keeps the full
// height, the other is shortened to (1 - |angle| / 90) of it (|angle| kept at most 80),
// as if the picture were turned away from the viewer; a negative angle shortens the right
// edge, a positive one the left edge. Sampled bilinearly; the rest takes the background.
QImage perspective(const EngineJob& job, int angle, QRgb background);

} // namespace geometry
