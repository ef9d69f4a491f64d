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
// the picture. Compressions without a known bound (fax, JPEG) pass.
bool tiffCanHoldPicture(const QByteArray& bytes);

} // namespace dataCoverage
