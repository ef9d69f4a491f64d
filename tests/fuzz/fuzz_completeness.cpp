// The completeness checks walk untrusted bytes: BMP headers and run-length data, GIF blocks
// and LZW codes, JPEG segments.
#include "platform/image/files/readers/FileCompleteness.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    fileCompleteness::bmpIsComplete(bytes);
    fileCompleteness::gifIsComplete(bytes);
    fileCompleteness::jpegIsComplete(bytes);
    // The same bytes behind each format's signature reach past the first check.
    fileCompleteness::bmpIsComplete(QByteArray("BM") + bytes);
    fileCompleteness::gifIsComplete(QByteArray("GIF89a") + bytes);
    fileCompleteness::jpegIsComplete(QByteArray("\xFF\xD8", 2) + bytes);
    return 0;
}
