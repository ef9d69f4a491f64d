#pragma once

#include <QImage>

// The pixel rows of the uncompressed 24-bit file types (BMP, TGA): blue, green, red bytes,
// the bottom row first, each row `rowStride` bytes apart (any padding left as it is).
namespace bgrRows {

// `picture` in Format_RGB32; `pixels` holds height * rowStride bytes. Runs on all cores.
void writeBottomUp(const QImage& picture, char* pixels, qsizetype rowStride);

} // namespace bgrRows
