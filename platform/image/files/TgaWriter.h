#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as an uncompressed 24-bit TGA file in memory: rows stored bottom to
// top (the format's usual origin, which every reader knows) and the TGA 2.0 footer, by
// which Qt's reader recognises the file.
namespace tgaWriter {

inline constexpr int kMaxSide = 65535; // the format stores sizes in 16 bits

// `picture` in Format_RGB32. Throws AppError when it is too large for the format.
QByteArray encode(const QImage& picture);

} // namespace tgaWriter
