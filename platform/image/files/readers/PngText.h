#pragma once

#include <QByteArray>

// The text a PNG carries beside its picture (a comment, the program that made it), which
// the program never shows. libpng inflates every compressed text chunk as it reads the
// chunks before the pixel data: a file of under a megabyte can hold a hundred chunks of
// 8 MB each, seconds of work for a picture of one pixel.
namespace pngText {

// The PNG's bytes without its compressed text chunks (zTXt, and iTXt, which may be
// compressed); the bytes themselves when it has none. Chunks are walked by their lengths,
// which must already have been found to fit (claimedLengths::pngChunksFit).
QByteArray withoutCompressedText(const QByteArray& bytes);

} // namespace pngText
