#pragma once

#include <QString>

class ImageSurface;

// The copy of the photo that goes with an e-mail: "LM_Photo.jpg", 640 pixels wide for a
// photo wider than high and 480 otherwise, in a temporary folder only this user can read.
// The e-mail road deletes it once the message has gone or was cancelled.
class EmailCopy {
public:
    static constexpr const char* kFileName = "LM_Photo.jpg";

    // The folder the copy goes to, ending in "/": this user's private temporary folder.
    // Throws AppError when there is none.
    static QString GetTempDir();

    // The width of the copy for a photo of this size.
    static int copyWidth(int photoWidth, int photoHeight) { return photoWidth > photoHeight ? 640 : 480; }

    // Puts the canvas picture on `picEmail`, resamples it (the height follows the aspect
    // ratio) and writes it as JPEG to `folder` + kFileName, replacing the last copy.
    // Returns the file's path. Throws AppError when it cannot be written; an older copy
    // then stays as it was.
    static QString write(const ImageSurface& canvas, ImageSurface& picEmail, const QString& folder);
};
