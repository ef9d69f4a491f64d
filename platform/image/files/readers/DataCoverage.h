#pragma once

#include <QByteArray>

// Whether a PNG's or TIFF's stored pixel data is large enough to hold the picture its
// header promises. Qt's readers take (and fill) the whole picture's memory before they
// look at the data, so a file of a few dozen bytes promising 16000 x 16000 pixels would
// cost a gigabyte before being refused. These bounds are what the coders can squeeze at
// most, so no sound file is ever refused by them.
namespace dataCoverage {

// The IDAT chunks hold at least what deflate needs for the rows (it never squeezes more
// than about 1032 to 1).
bool pngCanHoldPicture(const QByteArray& bytes);

// The first directory's strips or tiles hold at least what their compression needs for
// the picture: a fax coder a bit a row, the others as far as each squeezes at most.
bool tiffCanHoldPicture(const QByteArray& bytes);

// The first directory's compression is one the program reads (none, fax, LZW, JPEG,
// deflate, PackBits, LZMA, zstd): each has a bound tiffCanHoldPicture holds it to. The
// rest (JBIG, WebP, LERC, the logarithmic and the rare old ones) are refused whole rather
// than read at any ratio. True for a file whose directory cannot be read: the other
// checks refuse it.
bool tiffCompressionIsRead(const QByteArray& bytes);

} // namespace dataCoverage
