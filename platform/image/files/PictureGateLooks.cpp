#include "platform/image/files/PictureGate.h"

#include "platform/image/files/PictureGateSteps.h"
#include "platform/image/files/readers/FileCompleteness.h"
#include "platform/image/files/readers/JpegPreview.h"

#include <exception>

// The gate's looks at a file that come before, or instead of, the picture itself: the
// quick look at a photo and the size of a picture. Each passes the same checks a picture
// does up to the point it stops at.
namespace pictureGate {
namespace {

// Thrown by the size hook once the reader has heard the size: nothing more is read.
struct SizeHeard {
    QSize size;
};

} // namespace

QuickLook quickLook(const QString& path, QSize bound)
{
    try {
        const QByteArray bytes = fileBytes(path, {});
        if (typeToRead(bytes, std::nullopt) != imageFiles::FileType::Jpeg || !fileCompleteness::jpegIsComplete(bytes))
            return {};
        ReadHooks hooks;
        hooks.sizeKnown = refuseBeyondLimit;
        const jpegPreview::Preview preview = jpegPreview::read(bytes, bound, hooks);
        if (preview.picture.isNull())
            return {};
        return QuickLook{preview.picture, preview.photoSize};
    } catch (const std::exception&) {
        // The full read says what is wrong with the file.
        return {};
    }
}

std::optional<QSize> sizeOfFile(const QString& path)
{
    try {
        const QByteArray bytes = fileBytes(path, {});
        ReadHooks hooks;
        hooks.sizeKnown = [](QSize size) { throw SizeHeard{size}; };
        readAs(typeToRead(bytes, std::nullopt), bytes, hooks);
    } catch (const SizeHeard& heard) {
        return heard.size;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace pictureGate
