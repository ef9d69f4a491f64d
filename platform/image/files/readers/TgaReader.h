#pragma once

#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>

// TGA files: colour-mapped (8- or 16-bit indices, entries of 15 to 32 bits), true colour of
// 15, 16, 24 or 32 bits a pixel, grey of 8 bits (or 16 with alpha); uncompressed or
// run-length coded; rows from the bottom or from the top, pixels from the left or from the
// right; with or without the TGA 2.0 footer. Any size within the program's own limit (Qt's
// reader stops at 8192 pixels a side, below what the program saves). Alpha is laid over
// white: a 32-bit map entry's fourth byte, and where the header says the pixels have alpha
// bits, a 32-bit pixel's fourth byte, a 16-bit pixel's top bit (clear: see-through) and a
// grey pixel's second byte. A 16-bit map entry's top bit says nothing.
//
// A file too short for the pixels its header promises is refused before any picture
// memory is taken; run-length data that ends before the last pixel is refused too, and so is
// a pixel whose index the colour map does not hold.
// Failures throw AppError with the end of a sentence about the file
// ("is damaged or incomplete").
namespace tgaReader {

// Whether the bytes look like a TGA file this reader takes: the footer's signature, or a
// header that makes sense as one.
bool looksLikeTga(const QByteArray& bytes);

QImage read(const QByteArray& bytes, const ReadHooks& hooks = {});

} // namespace tgaReader
