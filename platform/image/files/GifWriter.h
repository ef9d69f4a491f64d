#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>

// Encodes a picture as a GIF file in memory with giflib: a palette of up to 256 colours
// chosen for this picture and Floyd–Steinberg dithering onto it. The caller writes the
// bytes to disk itself (atomically, with the usual file mode; giflib's own file opening
// would create the file readable by its owner only).
namespace gifWriter {

inline constexpr int kMaxSide = 65535; // the format stores sizes in 16 bits

// `picture` in Format_RGB32. `progress` (when given) hears 0 to 99 while the work goes
// on. Throws AppError when the picture is too large for the format or giflib fails.
QByteArray encode(const QImage& picture, const std::function<void(int)>& progress = {});

} // namespace gifWriter
