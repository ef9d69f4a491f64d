/*
 * Saves the box's picture to the path through imageFiles::write.
 */
#include "platform/image/files/ImageBox.h"

#include "platform/image/files/ImageFiles.h"

void ImageBox::SaveFile(const QString& path) const { imageFiles::write(PictureHandle(), path); }
