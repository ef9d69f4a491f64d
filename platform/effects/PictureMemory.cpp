#include "platform/effects/PictureMemory.h"

#include <cstdlib>
#include <limits>

#include <sys/mman.h>

namespace {

constexpr qsizetype kHugePage = qsizetype(2) << 20;
// Below this, ordinary allocation is as quick and wastes nothing on rounding.
constexpr qsizetype kHugePageThreshold = qsizetype(8) << 20;

void freeBuffer(void* buffer)
{
    std::free(buffer);
}

} // namespace

QImage allocatePicture(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return {};
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (depth <= 0)
        return {};
    // Rows 32-bit aligned, as QImage lays them out.
    const qsizetype width = size.width();
    const qsizetype height = size.height();
    const qsizetype maxBytes = std::numeric_limits<int>::max();
    if (width > (maxBytes * 8) / depth)
        return {};
    const qsizetype bytesPerLine = ((width * depth + 31) / 32) * 4;
    if (height > maxBytes / bytesPerLine)
        return {};
    const qsizetype bytes = bytesPerLine * height;
    if (bytes < kHugePageThreshold)
        return QImage(size, format); // null when the memory is not there

    const qsizetype rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    auto* data = static_cast<uchar*>(std::aligned_alloc(static_cast<size_t>(kHugePage), static_cast<size_t>(rounded)));
    if (data == nullptr)
        return {};
#ifdef MADV_HUGEPAGE
    madvise(data, static_cast<size_t>(rounded), MADV_HUGEPAGE); // a hint; failure is harmless
#endif
    QImage image(data, size.width(), size.height(), bytesPerLine, format, freeBuffer, data);
    if (image.isNull())
        std::free(data);
    return image;
}
