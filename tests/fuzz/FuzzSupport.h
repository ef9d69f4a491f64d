#pragma once

#include "platform/image/files/ReadHooks.h"
#include "platform/image/memory/ImageLimits.h"

#include <QImage>
#include <QSize>

#include <stdexcept>

// Each picture target runs with the program's own limits, as the program sets them at its
// start (Qt's reader limit raised to the program's).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    imageLimits::configure();
    return 0;
}

// The size a read heard before it took pixel memory.
struct HeardSize {
    QSize size;
};

// Pictures beyond `mostPixels` are refused in the fuzz targets before decoding, as image
// fuzzers usually do: a real multi-megapixel decode per input would slow the search to a
// crawl without reaching any new code.
inline ReadHooks fuzzHooks(HeardSize* heard = nullptr, qint64 mostPixels = 4'000'000)
{
    ReadHooks hooks;
    hooks.sizeKnown = [heard, mostPixels](QSize size) {
        if (heard)
            heard->size = size;
        if (qint64(size.width()) * size.height() > mostPixels)
            throw std::runtime_error("larger than the fuzz targets decode");
    };
    hooks.progress = [](int percent) {
        if (percent < 0 || percent > 99)
            __builtin_trap(); // progress stays within 0 to 99
    };
    return hooks;
}

// A picture let in: in the working format, and no larger than the size heard before its
// memory was taken (the size check saw the picture that came).
inline void requireAdmitted(const QImage& picture, const HeardSize& heard)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        __builtin_trap();
    if (!heard.size.isValid() || picture.width() > heard.size.width() || picture.height() > heard.size.height())
        __builtin_trap();
}
