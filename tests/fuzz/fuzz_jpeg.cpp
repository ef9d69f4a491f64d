// The JPEG reader (libjpeg-turbo with our error handling, the compressed-data bound and the
// orientation tag) on any bytes.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/readers/FileCompleteness.h"
#include "platform/image/files/readers/JpegReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    fileCompleteness::jpegIsComplete(bytes);
    try {
        const QImage picture = jpegReader::read(bytes, fuzzHooks());
        if (picture.isNull() || picture.format() != QImage::Format_RGB32)
            __builtin_trap();
    } catch (const AppError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
