#pragma once

#include <QByteArray>

// Qt's readers fill a cut-off JPEG, GIF or BMP file up with grey or black and report
// success. These checks walk the file's own structure to tell a complete file from one
// that ends too early, so a damaged photo is refused instead of silently half-loaded.
namespace fileCompleteness {

// The JPEG's segments and its compressed data reach the end-of-image marker. Bytes after
// that marker (some cameras add their own) do not matter.
bool jpegIsComplete(const QByteArray& bytes);

// The first picture of the GIF, the one shown, has pixels and is there to its last data
// block, its codes covering all of it.
bool gifIsComplete(const QByteArray& bytes);

// A BMP holds all the rows its header promises: an uncompressed one has the bytes for
// them, a run-length coded one has runs down to its last row.
bool bmpIsComplete(const QByteArray& bytes);

} // namespace fileCompleteness
