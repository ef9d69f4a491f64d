#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ImageFiles.h"
#include "platform/image/files/ReadHooks.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The one way a picture comes into the program, whatever brings it: a file opened (by a
// dialog, at start-up or by the slide show), the clipboard, a scanner. Every picture
// passes the same checks here:
// - only the program's own reader for its type (BMP, JPEG, GIF, PNG, TIFF, TGA) reads it,
//   and only when the bytes are of the type they claim;
// - the lengths the bytes give for their own parts are checked against the bytes that are
//   there before a library is asked to read them;
// - the picture's size is heard before any pixel memory is taken, and a picture beyond
//   the program's limit is refused;
// - data that cannot cover the picture is refused, also before the memory is taken;
// - a large picture reports its progress; it comes out upright as the camera recorded it,
//   in the working format (Format_RGB32, transparency laid over white), pixels the data
//   does not cover in a defined colour, with a resolution a printer could mean.
// Every refusal throws AppError with the end of a sentence about the picture ("is damaged
// or incomplete"); each road starts the sentence its own way.
//
// The readers themselves (platform/image/files/readers/, the library
// lumeno_picture_readers) are the gate's own: no code outside it includes them (the
// layer check refuses it), and what they read leaves the gate only as an AdmittedPicture.
namespace pictureGate {

// The type of picture the bytes hold, whatever a name says; nothing for bytes that are
// none of the types the program reads.
std::optional<imageFiles::FileType> typeOfContent(const QByteArray& bytes);

// The picture in `bytes`. `claimed` is the type the road was told the bytes hold (the
// clipboard's picture type); a file claims none, and is read by its content whatever its
// name says. `hooks`: the road's own size check, heard after the program's limit; its
// progress, reported only for a picture large enough to take a while; and its stop: a
// read asked to stop ends with ReadStopped at its next step, the one way a read is ended.
AdmittedPicture admit(const QByteArray& bytes, std::optional<imageFiles::FileType> claimed, const ReadHooks& hooks = {});

// The picture in the file at `path`: the same checks, after those of the file itself (it
// exists, is no folder, is not beyond the limit in bytes, can be read).
AdmittedPicture admitFile(const QString& path, const ReadHooks& hooks = {});

// Whether a picture of this size (upright) may come in at all. admit() asks it of the size
// the reader hears; a road that learns a size before it has any bytes (a scanner) asks it
// before it takes memory for them.
bool admitsSize(QSize size);

// A picture the program put together itself from a device's data (a scanner's lines),
// which no file reader reads: the size, format and resolution rules.
AdmittedPicture admitMade(QImage picture);

// A quick look at a JPEG photo while the photo itself is still being read: decoded at
// 1/8, 1/4 or 1/2 of its size (the smallest with three quarters of the pixels of the
// photo fitted into `bound`), upright, in Format_RGB32. The same checks as admitFile (the
// file's, the content's type, completeness, the size limit, data that can cover the
// picture, damage refused), so a photo the full read will refuse shows nothing first.
struct QuickLook {
    QImage picture;  // null when the file gives none: not a JPEG, or refused
    QSize photoSize; // the size of the photo itself, upright; empty with no picture
};
// Never throws: the full read says what is wrong with a file that gives no look.
QuickLook quickLook(const QString& path, QSize bound);

// The size (upright) of the picture in the file, as its own reader hears it from the
// header after the same checks as admitFile before that point; nothing when the file is
// refused before its size is heard. Never asks Qt to guess the type. Never throws.
std::optional<QSize> sizeOfFile(const QString& path);

} // namespace pictureGate
