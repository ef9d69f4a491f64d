#pragma once

#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/ReadHooks.h"
#include "platform/image/memory/ImageLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <stop_token>

// The picture gate's own steps, shared by its files (PictureGate*.cpp) and by no one else:
// what they give has not passed every check yet. The layer check refuses an include of
// this header from anywhere else, as it does the readers'.
namespace pictureGate {

// The name a refusal gives the type ("is not the PNG picture it claims to be").
QString typeName(imageFiles::FileType type);
[[noreturn]] void refuse(int number, const QString& what);
// ReadStopped once the road no longer wants the picture.
void stopIfAsked(const std::stop_token& stop);
// The type the bytes are read as: the one they claim, when their content agrees; a file
// claims none and is read by its content.
imageFiles::FileType typeToRead(const QByteArray& bytes, std::optional<imageFiles::FileType> claimed);
// The picture as the program's own reader for the type reads it, after the checks that
// reader needs first (a JPEG's completeness).
QImage readAs(imageFiles::FileType type, const QByteArray& bytes, const ReadHooks& hooks);
// The whole file, after the checks of the file itself: it exists, is a regular file (no
// folder, device, FIFO or socket), is not beyond `byteLimit` in bytes (however many the
// file system says it holds), can be read. ReadStopped at any block once `stop` asks.
QByteArray fileBytes(const QString& path, const std::stop_token& stop, qint64 byteLimit = imageLimits::kMaxPictureBytes);
// Refuses a picture of a size beyond the program's limit (OutOfMemory, naming the size).
void refuseBeyondLimit(QSize size);

} // namespace pictureGate
