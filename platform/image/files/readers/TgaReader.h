#pragma once

#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>

// TGA files: true colour, 24 or 32 bits a pixel, uncompressed or run-length coded, rows
// from the bottom or from the top, with or without the TGA 2.0 footer. Any size within
// the program's own limit (Qt's reader stops at 8192 pixels a side, below what the
// program saves). A 32-bit file's alpha, where its header says it has one, is laid over
// white.
//
// A file too short for the pixels its header promises is refused before any picture
// memory is taken; run-length data that ends before the last pixel is refused too.
// Failures throw AppError with the end of a sentence about the file
// ("is damaged or incomplete").
namespace tgaReader {

// Whether the bytes look like a TGA file this reader takes: the footer's signature, or a
// header that makes sense as one.
bool looksLikeTga(const QByteArray& bytes);

QImage read(const QByteArray& bytes, const ReadHooks& hooks = {});

} // namespace tgaReader
