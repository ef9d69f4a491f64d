/*
 * Serves the window system's clipboard as a PictureClipboard: one instance, made on the first call
 * and kept for the run, hands each call to clipboard::setImage and clipboard::image.
 */
#include "platform/clipboard/PictureClipboard.h"

#include "platform/clipboard/Clipboard.h"

namespace {

class SystemPictureClipboard final : public PictureClipboard {
public:
    void setImage(const QImage& picture) override { clipboard::setImage(picture); }
    AdmittedPicture image(const ReadHooks& hooks) override { return clipboard::image(hooks); }
};

} // namespace

PictureClipboard& PictureClipboard::system()
{
    static SystemPictureClipboard instance;
    return instance;
}
