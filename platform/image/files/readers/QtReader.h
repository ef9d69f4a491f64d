#pragma once

#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>

// The formats read through Qt's own readers (BMP, GIF, PNG, TIFF), each by the reader for
// its type and no other (Qt's guessing by content is off). A PNG whose chunks claim more
// than its bytes hold is refused before libpng sees it, and its compressed text, which the
// program never shows, is left out before libpng inflates it. The memory the read takes is
// counted as Qt's reader takes it (its own format's bytes a pixel, the copy it turns, the
// working format's copy) and refused beyond the size limit before any is taken. Files that
// end before their pixel data does are refused next, since Qt's readers fill the rest up
// and report success.
// The decoding runs on the calling thread and reports its progress as the reader takes
// the bytes. Failures throw AppError with the end of a sentence about the file ("is
// damaged or incomplete"); what a progress report throws is thrown again.
namespace qtReader {

// The picture in the working format (Format_RGB32, transparency laid over white), turned
// upright by an orientation tag.
QImage read(const QByteArray& bytes, imageFiles::FileType type, const ReadHooks& hooks = {});

} // namespace qtReader
