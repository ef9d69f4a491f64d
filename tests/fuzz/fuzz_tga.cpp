// The TGA reader on any bytes; what it reads must save and read back the same.
#include "FuzzSupport.h"
#include "platform/AppError.h"
#include "platform/image/files/readers/TgaReader.h"
#include "platform/image/files/TgaWriter.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // The signature check runs on the raw bytes by itself; its answer is not used.
    tgaReader::looksLikeTga(bytes);
    QImage picture;
    try {
        picture = tgaReader::read(bytes, fuzzHooks());
    } catch (const AppError&) {
        // A refusal ends this input; only a picture that was read goes on to the round trip.
        return 0;
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        __builtin_trap();
    // The saved copy is read back without the fuzz hooks and must equal the first picture pixel
    // for pixel.
    if (tgaReader::read(tgaWriter::encode(picture)) != picture)
        __builtin_trap();
    return 0;
}
