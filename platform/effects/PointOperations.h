#pragma once

#include "platform/effects/EngineJob.h"

// Operations that change each pixel on its own. Each returns the result picture, or a null
// image when its memory could not be had. The maths is written down in EngineMaths.md.
namespace point_ops {

QImage invert(const EngineJob& job, bool red, bool green, bool blue);
QImage blackWhite(const EngineJob& job, int threshold);
QImage greyscale(const EngineJob& job);
QImage sepia(const EngineJob& job);
QImage solarize(const EngineJob& job, int red, int green, int blue, bool invertAbove);
QImage colorize(const EngineJob& job, int red, int green, int blue);
QImage brightness(const EngineJob& job, int amount);
QImage contrast(const EngineJob& job, int amount);
QImage saturation(const EngineJob& job, int amount);

} // namespace point_ops
