#pragma once

#include <QByteArray>
#include <QImage>

#include <stop_token>

// Encodes a picture as a PNG file in memory, made for speed rather than the smallest
// file: 8-bit RGB, one cheap filter for every row, zlib's fastest level, and the rows
// compressed in bands on all cores (the bands joined into the one zlib stream a PNG
// holds). For handing a whole photo to another program while it waits; files are saved
// through imageFiles::write.
namespace pngWriter {

// `picture` in Format_RGB32 (any other format is converted first); its resolution goes
// along when it is one a printer could mean. Empty when `stop` was asked to stop while it
// ran. Throws AppError for an empty picture or when memory runs out.
QByteArray encode(const QImage& picture, const std::stop_token& stop = {});

} // namespace pngWriter
