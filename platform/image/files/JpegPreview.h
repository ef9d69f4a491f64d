#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A quick look at a JPEG photo while the photo itself is still being decoded: libjpeg-turbo
// decodes at 1/8, 1/4 or 1/2 of the size faster than at full size (how much faster depends
// on the photo: its grain costs decoding at any scale). The smallest of those scales with
// three quarters of the pixels of the photo fitted into `bound` is taken. Upright by the
// camera's orientation tag, in Format_RGB32.
namespace jpegPreview {

struct Preview {
    QImage picture;  // null when the bytes cannot give one
    QSize photoSize; // the size of the photo itself, upright
};

// Never throws: a file that cannot be previewed gives a null picture, and the full read
// reports what is wrong with it.
Preview read(const QByteArray& bytes, QSize bound);
// The same straight from a file, read a few kilobytes at a time: no copy of the whole file
// in fresh memory holds up the first picture.
Preview readFile(const QString& path, QSize bound);

} // namespace jpegPreview
