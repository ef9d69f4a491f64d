// The open road for every file type the program reads (BMP, GIF, PNG and TIFF through Qt's
// readers, JPEG and TGA through our own), through the picture gate with its length, size,
// completeness and data checks: on any bytes, a picture in the working format no larger
// than the size heard first, or a refusal, nothing else.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/PictureGate.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    HeardSize heard;
    try {
        requireAdmitted(pictureGate::admit(bytes, std::nullopt, fuzzHooks(&heard)), heard);
    } catch (const AppError&) {
    } catch (const std::runtime_error&) {
    }
    return 0;
}
