#pragma once

#include "platform/image/files/AdmittedPicture.h"
#include "platform/image/files/ReadHooks.h"

#include <QImage>

// A clipboard as a picture's owner uses it: the whole picture in and out. A document is
// handed one (the window system's unless a test hands its own), so what it does with the
// clipboard can be tested without a window system.
class PictureClipboard {
public:
    virtual ~PictureClipboard() = default;

    // Puts the picture on the clipboard, replacing whatever was there. May throw AppError
    // (a picture too large for the type).
    virtual void setImage(const QImage& picture) = 0;
    // The whole picture on the clipboard; null when none is offered or none arrives. A
    // picture that arrives and is refused throws AppError, whose description is the end of
    // a sentence ("is damaged or incomplete"). `hooks` hear its size and progress. What
    // comes has passed the picture gate.
    virtual AdmittedPicture image(const ReadHooks& hooks) = 0;

    // The window system's clipboard (clipboard::setImage, clipboard::image), for the whole run.
    static PictureClipboard& system();
};
