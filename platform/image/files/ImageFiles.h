#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ReadHooks.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Reading and writing picture files. Reading goes by the file's content (BMP, JPEG, GIF,
// PNG, TIFF, and TGA as this program writes it); writing goes by the extension, in any
// case. Every failure throws AppError with a description that names the file and says
// what went wrong.
namespace imageFiles {

enum class FileType { Bmp, Jpeg, Gif, Png, Tiff, Tga };

// The longest side a JPEG picture can have (the format's 16 bits, less what its coders keep).
inline constexpr int kMaxJpegSide = 65500;

// The type a path's extension asks for; nothing for an extension we do not write.
std::optional<FileType> typeForPath(const QString& path);

// The picture in the file, through the picture gate (pictureGate::admitFile): in
// Format_RGB32 (transparency laid over white), turned upright as the camera recorded.
// Missing, unreadable, damaged, cut-off and too large files and files that hold no picture
// throw AppError with a sentence naming the file. Pictures of a few megapixels and more
// report their progress to `progress`, 0 to 99, on the calling thread.
AdmittedPicture read(const QString& path, const std::function<void(int)>& progress = {});
// The same with all the gate's hooks: its size check, its progress and its stop.
AdmittedPicture read(const QString& path, const ReadHooks& hooks);

// The same picture made just small enough to fit `bound` (never enlarged, proportions
// kept), smoothly scaled. The same checks, progress and errors as read().
AdmittedPicture readScaled(const QString& path, QSize bound, const std::function<void(int)>& progress = {});
AdmittedPicture readScaled(const QString& path, QSize bound, const ReadHooks& hooks);

// Encodes `picture` in the type given by the extension and replaces the file at once: the
// bytes go to a temporary file beside it, renamed over the old file only when all are on
// disk, so a failed save leaves the old file as it was. `progress` hears 0 to 99.
void write(const QImage& picture, const QString& path, const std::function<void(int)>& progress = {});

// The same encoding without the file, for the clipboard, e-mail attachments and tests.
QByteArray encode(const QImage& picture, FileType type, const std::function<void(int)>& progress = {});

// A picture of any format as Format_RGB32, transparency laid over white. Throws AppError
// (out of memory) when the copy cannot be made.
QImage toWorkingFormat(const QImage& picture);
// The same, laying a picture of 4 bytes a pixel over white in its own memory when nothing
// else shares it: a read's picture becomes the working one without a second copy.
QImage toWorkingFormat(QImage&& picture);

} // namespace imageFiles
