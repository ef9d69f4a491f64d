#pragma once

#include <QImage>
#include <QSize>

// Makes a picture buffer for the engine's results. Large buffers are asked of the system
// in huge pages where it offers them: touching a fresh 24-megapixel picture page by page
// otherwise costs more than most operations themselves. Returns a null image when the
// memory is not there (or the size is absurd), never throws.
QImage allocatePicture(QSize size, QImage::Format format);
