#pragma once

#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// A quick look at a JPEG photo while the photo itself is still being decoded: libjpeg-turbo
// decodes at 1/8, 1/4 or 1/2 of the size faster than at full size (how much faster depends
// on the photo: its grain costs decoding at any scale). The smallest of those scales with
// three quarters of the pixels of the photo fitted into `bound` is taken. Upright by the
// camera's orientation tag, in Format_RGB32. Damage is refused as on the full read.
namespace jpegPreview {

struct Preview {
    QImage picture;  // null when the bytes cannot give one
    QSize photoSize; // the size of the photo itself, upright
};

// Throws AppError as jpegReader::read does; `hooks` hear the photo's size (upright) before
// any memory is taken.
Preview read(const QByteArray& bytes, QSize bound, const ReadHooks& hooks = {});

} // namespace jpegPreview
