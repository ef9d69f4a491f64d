/*
 * Writes the box's picture to a path through imageFiles::write.
 */
#include "platform/image/ImageBox.h"

#include "platform/image/ImageFiles.h"

void ImageBox::SaveFile(const QString& path) const { imageFiles::write(PictureHandle(), path); }
