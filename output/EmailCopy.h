#pragma once

#include <QSize>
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

    // The size of the copy of a photo of size `photo`: 640 or 480 wide, the height
    // following the aspect ratio; never larger than the photo on either side, and never
    // beyond what a JPEG picture can hold (a tall, narrow photo is made lower instead).
    static QSize copySize(QSize photo);

    // Puts the canvas picture on `picEmail`, resamples it to copySize and writes it as JPEG
    // to `folder` + kFileName, replacing the last copy. Returns the file's path. Throws
    // AppError when it cannot be written; an older copy then stays as it was.
    static QString write(const ImageSurface& canvas, ImageSurface& picEmail, const QString& folder);
};
