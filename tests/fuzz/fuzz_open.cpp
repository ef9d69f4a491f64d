// The open road for every file type the program reads (BMP, GIF, PNG and TIFF through Qt's
// readers, JPEG and TGA through our own), with its size, completeness and data checks: on
// any bytes, a picture in the working format or a refusal, nothing else.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/ImageFiles.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QImage picture = imageFiles::decode(bytes, fuzzHooks());
        if (picture.isNull() || picture.format() != QImage::Format_RGB32)
            __builtin_trap();
    } catch (const AppError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
