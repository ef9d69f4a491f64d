#pragma once

#include "platform/image/pixels/LassoMask.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <functional>

// The crop and the two cut-outs as pure work on scanlines: each takes a picture in the
// working format (32-bit RGB) and gives a new one, leaving the original alone. The rows run
// in bands on all cores; `progress` (when given) is called on the calling thread between
// rounds with the share done, 0 to 99. A picture that cannot be made throws AppError.
namespace cutOut {

// The part of `picture` inside `area`, clipped to the picture. An empty area throws.
QImage cropped(const QImage& picture, QRect area, const std::function<void(int percent)>& progress = {});

// The same picture with every pixel of `box` that lies inside the lasso painted `colour`.
// `box` is clipped to the picture; pixels outside it stay as they are.
QImage paintedInside(const QImage& picture, const LassoMask& lasso, QRect box, QRgb colour,
                     const std::function<void(int percent)>& progress = {});

// The part of `picture` inside `keep` (clipped to the picture), with every pixel of `box`
// that lies outside the lasso painted `colour`: what is left of a photo when everything
// round a lasso is deleted. An empty `keep` throws.
QImage keptInside(const QImage& picture, const LassoMask& lasso, QRect box, QRect keep, QRgb colour,
                  const std::function<void(int percent)>& progress = {});

} // namespace cutOut
