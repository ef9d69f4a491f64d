#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as an uncompressed 24-bit BMP file in memory, rows bottom to top as
// every reader expects. Next to a plain copy of the pixels it costs little, so the whole
// picture can be handed to another program at once.
namespace bmpWriter {

// `picture` in Format_RGB32. Throws AppError when it is too large for the format.
QByteArray encode(const QImage& picture);

} // namespace bmpWriter
