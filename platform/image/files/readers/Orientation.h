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

// The picture turned upright (new memory from the picture allocator; the same picture for
// tag 1 or an unknown tag). Null when the memory is not there.
QImage upright(const QImage& picture, int tag);

} // namespace orientation
