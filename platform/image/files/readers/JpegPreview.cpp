#include "platform/image/files/readers/JpegPreview.h"

#include "platform/image/files/readers/JpegReader.h"

namespace jpegPreview {
namespace {

// The largest reduction (8, 4, 2 or none) that still has three quarters of the pixels of
// the photo fitted into `bound` both ways. The canvas never fills the whole screen (bars
// and panels take their share), and a stand-in shown for a moment may be enlarged a
// little: each step down in reduction costs a fifth more decoding.
unsigned int reductionFor(QSize photo, QSize bound)
{
    if (bound.isEmpty())
        return 8;
    const QSize fitted = photo.scaled(bound, Qt::KeepAspectRatio).boundedTo(photo);
    for (unsigned int denominator : {8u, 4u, 2u})
        if (4 * (photo.width() / int(denominator)) >= 3 * fitted.width()
            && 4 * (photo.height() / int(denominator)) >= 3 * fitted.height())
            return denominator;
    return 1;
}

} // namespace

Preview read(const QByteArray& bytes, QSize bound, const ReadHooks& hooks)
{
    jpegReader::Decoding decoding;
    decoding.quickLook = true;
    decoding.reduction = [bound](QSize upright) { return reductionFor(upright, bound); };
    const jpegReader::Reading reading = jpegReader::read(bytes, decoding, hooks);
    return Preview{reading.picture, reading.photoSize};
}

} // namespace jpegPreview
