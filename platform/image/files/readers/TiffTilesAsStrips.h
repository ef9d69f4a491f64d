#pragma once

#include <QByteArray>

// libtiff 4.5.0 refuses every uncompressed tile whose size is not a whole number of KiB
// when a picture is read through its RGBA interface, as Qt's reader reads 8-bit colour:
// it compares the tile's size with its read buffer, which it rounds up to a KiB ("Invalid
// tile byte count for tile 0. Expected 768, got 1024"). Good files (ImageMagick's tiles
// of 16 x 16 colour pixels) failed to open. Strips do not meet that comparison.
namespace tiffTilesAsStrips {

// The bytes to hand Qt's TIFF reader: when the first picture lies in uncompressed tiles,
// the same file with those tiles laid out again as strips of one tile's height, appended
// after the bytes with a directory of their own that the header now names (every other
// value stays where it was); else `bytes` themselves. A file whose tiles do not lie whole
// inside the bytes is handed on as it is, for the reader to refuse.
QByteArray readable(const QByteArray& bytes);

} // namespace tiffTilesAsStrips
