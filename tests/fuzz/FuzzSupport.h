#pragma once

#include "platform/image/files/ReadHooks.h"

#include <QSize>

#include <stdexcept>

// Pictures beyond this are refused in the fuzz targets before decoding, as image fuzzers
// usually do: a real multi-megapixel decode per input would slow the search to a crawl
// without reaching any new code.
inline ReadHooks fuzzHooks()
{
    ReadHooks hooks;
    hooks.sizeKnown = [](QSize size) {
        if (qint64(size.width()) * size.height() > 4'000'000)
            throw std::runtime_error("larger than the fuzz targets decode");
    };
    hooks.progress = [](int percent) {
        if (percent < 0 || percent > 99)
            __builtin_trap(); // progress stays within 0 to 99
    };
    return hooks;
}
