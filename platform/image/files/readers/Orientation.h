#pragma once

#include <QImage>

#include <cstddef>

// The camera's orientation tag (1 to 8 as in Exif: 1 upright, 6 turned a quarter right,
// 8 a quarter left, 2/4/5/7 mirrored) and turning a picture upright by it.
namespace orientation {

// The orientation tag in the payload of an APP1 segment ("Exif\0\0" and a TIFF
// structure); 1 when there is none or it cannot be read.
int fromExif(const unsigned char* data, std::size_t size);

// Whether the picture's width and height swap when it is turned upright.
inline bool swapsSides(int tag) { return tag >= 5 && tag <= 8; }

// Rows `first` to `first + count - 1` of the camera's picture of `width` x `height` pixels
// (`rows` holds them, `rowStride` bytes apart, 4 bytes a pixel) written where they go in
// `upright`, the picture turned upright by `tag` (its sides swapped for a quarter turn).
// Rows are placed as they are decoded, so the turn takes no second picture's memory.
void placeRows(const uchar* rows, qsizetype rowStride, int first, int count, int width, int height, int tag,
               QImage& upright);

} // namespace orientation
